// A scroll-snap list and a colour picker in a real window, worked with mouse events pushed into
// SDL's queue as the desktop delivers them: a drag turns the list's page, drawn cut to the list,
// and a press and drag on the picker's hue bar and square picks the colour, reported as the
// pointer moves. The frames are read back from screenshots. Needs a display with OpenGL 3.3.
#include <SDL.h>

#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "platform/backend/ui/ColorPickerView.h"
#include "platform/backend/ui/UiLayout.h"
#include "platform/engine/ColorPicker.h"
#include "platform/engine/Image.h"
#include "platform/engine/ScrollSnapList.h"
#include "tests/fixtures/FixtureAssets.h"
#include "tests/fixtures/ScreenshotPicture.h"
#include "tests/fixtures/WindowEvents.h"
#include "tests/fixtures/WindowFixture.h"

namespace {

struct Rgb {
  int r = 0;
  int g = 0;
  int b = 0;
};

std::ostream& operator<<(std::ostream& out, const Rgb& c) {
  return out << "(" << c.r << ", " << c.g << ", " << c.b << ")";
}

bool Near(const Rgb& pixel, const engine::Color& color, int tolerance = 12) {
  return std::abs(pixel.r - static_cast<int>(color.r * 255.0f + 0.5f)) <= tolerance &&
         std::abs(pixel.g - static_cast<int>(color.g * 255.0f + 0.5f)) <= tolerance &&
         std::abs(pixel.b - static_cast<int>(color.b * 255.0f + 0.5f)) <= tolerance;
}

// The mouse event at the pixel, as the window sees it: in whole pixels.
void PushMouse(Uint32 type, glm::vec2 pixel) {
  ::PushMouse(type, static_cast<int>(pixel.x), static_cast<int>(pixel.y));
}

void PushPad(SDL_GameControllerButton button) {
  for (const bool down : {true, false}) {
    SDL_Event event{};
    event.type = down ? SDL_CONTROLLERBUTTONDOWN : SDL_CONTROLLERBUTTONUP;
    event.cbutton.button = static_cast<Uint8>(button);
    event.cbutton.state = down ? SDL_PRESSED : SDL_RELEASED;
    SDL_PushEvent(&event);
  }
}

class ValueControlsWindowTest : public WindowFixture {
 protected:
  ValueControlsWindowTest() {
    assetsDir_ = LinkFixtureAssets(dir_.Home());
    firstScene_ = "ValueControls";
  }

  void SetUp() override {
    WindowFixture::SetUp();
    if (IsSkipped() || HasFatalFailure()) {
      return;
    }
    Window().Frames(2);
    int width = 0;
    int height = 0;
    SDL_GL_GetDrawableSize(SDL_GL_GetCurrentWindow(), &width, &height);
    frame_ = backend::UiFrame::For({width, height});
  }

  // The pixel of a point given in reference units within the object's rectangle, from its
  // bottom left corner as a share of its size.
  glm::vec2 PixelIn(std::string_view path, glm::vec2 share) {
    const engine::UiRect rect = RectOf(path);
    return frame_.ToPixels(rect.min + share * rect.Size());
  }
  engine::UiRect RectOf(std::string_view path) {
    const engine::SceneObject* object = Engine().FindByPath(path);
    EXPECT_NE(object, nullptr) << path;
    return object != nullptr ? engine::ScreenRectOf(*object, frame_.reference) : engine::UiRect{};
  }
  // A press, a drag through the points, one frame per point, and the release at the last.
  void Drag(const std::vector<glm::vec2>& points) {
    PushMouse(SDL_MOUSEBUTTONDOWN, points.front());
    Window().Frame();
    for (const glm::vec2& point : points) {
      PushMouse(SDL_MOUSEMOTION, point);
      Window().Frame();
    }
    PushMouse(SDL_MOUSEBUTTONUP, points.back());
    Window().Frame();
  }
  Rgb ShotAt(glm::vec2 pixel) {
    const std::filesystem::path file = dir_.Home() / "shot.png";
    EXPECT_EQ(Window().Screenshot(file.string()), "");
    const ScreenshotPicture picture = LoadScreenshot(file);
    if (picture.rgb.empty()) {
      ADD_FAILURE() << "no screenshot";
      return {};
    }
    const unsigned char* p = picture.At(static_cast<int>(pixel.x), static_cast<int>(pixel.y));
    return {p[0], p[1], p[2]};
  }
  template <typename T>
  T& Get(std::string_view path) {
    return *Engine().FindByPath(path)->GetComponent<T>();
  }

  backend::UiFrame frame_;
};

TEST_F(ValueControlsWindowTest, AMouseDragTurnsTheListsPageWhichIsDrawnCutToTheList) {
  auto& list = Get<engine::ScrollSnapList>("Canvas/WheelsWindow/List");
  std::vector<std::pair<int, int>> reports;
  list.onPanelSettled.AddAction(
      [&list, &reports] { reports.emplace_back(list.CurrentPanel(), list.SettledFrom()); });
  ASSERT_EQ(list.CurrentPanel(), 1) << "the authored starting panel";

  // Two thirds of a panel span to the left, in small steps, as a hand drags.
  const glm::vec2 start = PixelIn("Canvas/WheelsWindow/List", {0.5f, 0.5f});
  std::vector<glm::vec2> path;
  for (int i = 1; i <= 8; ++i) {
    path.push_back(start - glm::vec2(160.0f * frame_.scale * static_cast<float>(i) / 8.0f, 0.0f));
  }
  Drag(path);
  EXPECT_TRUE(reports.empty()) << "it reports when it settles, not when let go";
  Window().Wait(0.5);
  EXPECT_EQ(reports, (std::vector<std::pair<int, int>>{{2, 1}}));
  EXPECT_TRUE(list.IsSettled());

  const auto& panel2 = Get<engine::Image>("Canvas/WheelsWindow/List/Panel2");
  const auto& panel3 = Get<engine::Image>("Canvas/WheelsWindow/List/Panel3");
  const auto& window = Get<engine::Image>("Canvas/WheelsWindow");
  EXPECT_TRUE(Near(ShotAt(start), panel2.color)) << "panel 2 is centred: " << ShotAt(start);
  // Panel 3 stands one span (240 units) to the right and 200 wide: its inner part shows in the
  // list, its outer part, beyond the list's right edge at 260 (the window's is at 290), is cut
  // off.
  const glm::vec2 inside = start + glm::vec2(150.0f * frame_.scale, 0.0f);
  const glm::vec2 beyond = start + glm::vec2(275.0f * frame_.scale, 0.0f);
  EXPECT_TRUE(Near(ShotAt(inside), panel3.color)) << ShotAt(inside);
  EXPECT_TRUE(Near(ShotAt(beyond), window.color)) << "cut to the list: " << ShotAt(beyond);
}

TEST_F(ValueControlsWindowTest, TheDpadStepsTheHighlightedListAndLeavesItUpOrDown) {
  auto& list = Get<engine::ScrollSnapList>("Canvas/WheelsWindow/List");
  std::vector<std::pair<int, int>> reports;
  list.onPanelSettled.AddAction(
      [&list, &reports] { reports.emplace_back(list.CurrentPanel(), list.SettledFrom()); });
  // The first press shows the highlight on the largest control: the list.
  PushPad(SDL_CONTROLLER_BUTTON_A);
  Window().Frame();
  PushPad(SDL_CONTROLLER_BUTTON_DPAD_RIGHT);
  Window().Wait(0.5);
  PushPad(SDL_CONTROLLER_BUTTON_DPAD_LEFT);
  PushPad(SDL_CONTROLLER_BUTTON_DPAD_LEFT);
  Window().Wait(0.5);
  EXPECT_EQ(reports, (std::vector<std::pair<int, int>>{{2, 1}, {0, 2}}))
      << "a quick second step goes on from the panel the list is heading to";
  // Down leaves the list for the arrow buttons beneath (the left one: both are as near, and it
  // comes first); right moves on to the next-panel arrow, whose press steps the list too.
  PushPad(SDL_CONTROLLER_BUTTON_DPAD_DOWN);
  PushPad(SDL_CONTROLLER_BUTTON_DPAD_RIGHT);
  PushPad(SDL_CONTROLLER_BUTTON_A);
  Window().Wait(0.5);
  EXPECT_EQ(list.CurrentPanel(), 1) << "the arrow to the next panel was pressed";
}

TEST_F(ValueControlsWindowTest, APressAndDragOnThePickerPicksTheColourAsThePointerMoves) {
  auto& picker = Get<engine::ColorPicker>("Canvas/PaintWindow/Picker");
  int reports = 0;
  picker.onColorChanged.AddAction([&reports] { ++reports; });
  const backend::PickerParts parts = backend::PickerPartsOf(RectOf("Canvas/PaintWindow/Picker"));
  const auto at = [this](const engine::UiRect& rect, glm::vec2 share) {
    return frame_.ToPixels(rect.min + share * rect.Size());
  };

  // Down the hue bar from red to a third of the way (green), then into the square's top right
  // corner and beyond it (full saturation and value).
  Drag({at(parts.hueBar, {0.5f, 0.95f}), at(parts.hueBar, {0.5f, 0.8f}),
        at(parts.hueBar, {0.5f, 2.0f / 3.0f})});
  const int afterHue = reports;
  Drag({at(parts.square, {0.5f, 0.5f}), at(parts.square, {0.9f, 0.9f}),
        at(parts.square, {1.2f, 1.3f})});

  const engine::Color color = picker.CurrentColor();
  EXPECT_LT(color.r, 0.05f);
  EXPECT_GT(color.g, 0.99f);
  EXPECT_LT(color.b, 0.05f);
  EXPECT_GE(afterHue, 3) << "every move of the hue is reported";
  EXPECT_GE(reports - afterHue, 3) << "and every move on the square";
  const auto& swatch = Get<engine::Image>("Canvas/PaintWindow/Swatch");
  EXPECT_EQ(swatch.color, color) << "the authored listener took the reported colour";
  EXPECT_TRUE(Near(ShotAt(PixelIn("Canvas/PaintWindow/Swatch", {0.5f, 0.5f})), color));
}

}  // namespace
