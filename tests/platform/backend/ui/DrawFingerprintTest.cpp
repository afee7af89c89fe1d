// The fingerprint a still screen is recognised by: the same drawing gives the same one, and any
// change a player could see (a place, a colour, a picture, a clip, one more shape) another.
// Dear ImGui lays out without a GPU, so this runs headless.
#include "platform/backend/ui/DrawFingerprint.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include <imgui.h>

namespace backend {
namespace {

// What one test frame shows; the defaults are the still screen, and each field is one thing a case
// can change by itself.
struct Drawing {
  ImVec2 low{100.0f, 100.0f};
  ImU32 color = IM_COL32(200, 40, 40, 255);
  std::uintptr_t picture = 7;
  ImVec2 clipHigh{1280.0f, 720.0f};
  bool extraShape = false;
};

class DrawFingerprintTest : public ::testing::Test {
 protected:
  DrawFingerprintTest() : context_(ImGui::CreateContext()) {
    // No window or renderer backend fills these in: layout needs a display size and a time step
    // above zero, and a null ini name keeps ImGui from reading or writing a settings file.
    ImGuiIO& io = ImGui::GetIO();
    io.IniFilename = nullptr;
    io.DisplaySize = ImVec2(1280.0f, 720.0f);
    io.DeltaTime = 1.0f / 60.0f;
    unsigned char* pixels = nullptr;
    int width = 0;
    int height = 0;
    // Fetching the pixels builds the font atlas, which text layout needs; the pixels themselves
    // are not used.
    io.Fonts->GetTexDataAsAlpha8(&pixels, &width, &height);
  }
  ~DrawFingerprintTest() override { ImGui::DestroyContext(context_); }

  // Lays out one whole frame in the fixture's context. The draw data holds only until the next
  // NewFrame, so it is reduced to its fingerprint before returning.
  static std::uint64_t Print(const Drawing& drawing) {
    ImGui::NewFrame();
    ImDrawList& list = *ImGui::GetBackgroundDrawList();
    list.PushClipRect(ImVec2(0.0f, 0.0f), drawing.clipHigh);
    list.AddRectFilled(drawing.low, ImVec2(drawing.low.x + 50.0f, drawing.low.y + 20.0f),
                       drawing.color, 4.0f);
    // The picture is only a number here: nothing renders the draw list, so no texture has to exist
    // behind it.
    list.AddImage(reinterpret_cast<ImTextureID>(drawing.picture), ImVec2(300.0f, 300.0f),
                  ImVec2(400.0f, 400.0f));
    if (drawing.extraShape) {
      list.AddCircleFilled(ImVec2(600.0f, 300.0f), 10.0f, IM_COL32_WHITE);
    }
    list.AddText(ImVec2(10.0f, 10.0f), IM_COL32_WHITE, "Play");
    list.PopClipRect();
    ImGui::Render();
    return DrawFingerprint(*ImGui::GetDrawData());
  }

 private:
  ImGuiContext* context_;
};

TEST_F(DrawFingerprintTest, TheSameDrawingGivesTheSameFingerprintAndEveryVisibleChangeAnother) {
  const std::uint64_t still = Print({});
  // ImGui's frame count and clock have moved on between the two calls, so neither may enter the
  // fingerprint.
  EXPECT_EQ(Print({}), still) << "a frame laid out again as before";

  struct Case {
    std::string change;
    std::function<void(Drawing&)> apply;
  };
  // Some changes leave every vertex as it was: all shapes end left of x = 1000, so the narrower
  // clip shows only in the draw commands' clip rectangles, as picture 8 shows only in a texture
  // id.
  const std::vector<Case> cases = {
      {"moved by a pixel", [](Drawing& d) { d.low.x += 1.0f; }},
      {"another colour", [](Drawing& d) { d.color = IM_COL32(200, 40, 41, 255); }},
      {"another picture", [](Drawing& d) { d.picture = 8; }},
      {"clipped otherwise", [](Drawing& d) { d.clipHigh.x = 1000.0f; }},
      {"one more shape", [](Drawing& d) { d.extraShape = true; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.change);
    // Starts from the defaults in each pass, so changes do not add up and a failure points to one
    // property.
    Drawing changed;
    c.apply(changed);
    EXPECT_NE(Print(changed), still);
  }
}

}  // namespace
}  // namespace backend
