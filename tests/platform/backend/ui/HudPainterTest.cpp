// The HUD's drawn widgets as a player sees them, rendered off screen and read back: the
// minimap's roads turned with the view's heading and its objective kept on the edge, and the
// direction arrow pointing at its angle. Needs a display with OpenGL 3.3 (skipped without,
// unless MD_REQUIRE_DISPLAY is set).
#include "platform/backend/ui/HudPainter.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "platform/backend/ui/UiRenderer.h"
#include "platform/backend/window/OffscreenSurface.h"
#include "platform/engine/DirectionArrow.h"
#include "platform/engine/Minimap.h"
#include "platform/engine/RectTransform.h"
#include "tests/fixtures/GameHarness.h"
#include "tests/fixtures/OffscreenDisplay.h"

namespace backend {
namespace {

constexpr FrameSize kSize{1280, 720};
const engine::Color kRed{1.0f, 0.0f, 0.0f, 1.0f};
const engine::Color kGreen{0.0f, 1.0f, 0.0f, 1.0f};
const engine::Color kBlue{0.0f, 0.0f, 1.0f, 1.0f};

class HudPainterTest : public ::testing::Test {
 protected:
  void SetUp() override {
    OpenOffscreenOrSkip(surface, kSize);
    if (IsSkipped() || HasFatalFailure()) {
      return;
    }
    std::string error;
    ASSERT_TRUE(ui.Init(harness.Engine(), error)) << error;
    harness.Game().Start("MainMenu");
    harness.Game().Frames(2);
    // Nothing of the menu behind the widgets.
    harness.Engine().FindByPath("Canvas")->SetActive(false);
  }

  // A widget 200 by 200 reference units on a screen of its own, its centre at the pixel
  // (centre.x, 720 - centre.y).
  template <typename T>
  T& Add(glm::vec2 centre) {
    engine::SceneObject& object = harness.Engine().CreateObject("Probe");
    auto& rect = object.AddComponent<engine::RectTransform>();
    rect.anchorMin = rect.anchorMax = {0.0f, 0.0f};
    rect.anchoredPosition = centre;
    rect.sizeDelta = {200.0f, 200.0f};
    return object.AddComponent<T>();
  }
  void Draw() {
    surface.Clear(0.0f, 0.0f, 0.0f);
    ui.Render(harness.Engine(), kSize, 1.0 / 60.0);
    pixels = surface.ReadPixels();
  }
  // The colour at the pixel, as the strongest of its channels: 'r', 'g', 'b' or '-' when dim.
  char ColourAt(float x, float y) const {
    const std::size_t i =
        (static_cast<std::size_t>(y) * kSize.width + static_cast<std::size_t>(x)) * 4;
    const int r = pixels[i];
    const int g = pixels[i + 1];
    const int b = pixels[i + 2];
    if (std::max({r, g, b}) < 160) {
      return '-';
    }
    return r >= g && r >= b ? 'r' : (g >= b ? 'g' : 'b');
  }

  GameHarness harness;
  OffscreenSurface surface;
  UiRenderer ui;
  std::vector<std::uint8_t> pixels;
};

TEST_F(HudPainterTest, TheMinimapTurnsItsRoadsWithTheHeadingAndPinsTheObjectiveToItsEdge) {
  // 200 m across 200 units: a metre per pixel. One road, north to south through the middle.
  auto& map = Add<engine::Minimap>({300.0f, 300.0f});
  map.span = 200.0f;
  map.groundColor = {0.0f, 0.0f, 0.3f, 1.0f};
  map.roadColor = kRed;
  map.objectiveColor = kGreen;
  map.roads = {{{0.0f, -100.0f}, {0.0f, 100.0f}, 20.0f}};
  map.markers = {{engine::MinimapMarkerKind::Objective, {0.0f, 400.0f}, true}};
  const float x = 300.0f;
  const float y = 420.0f;

  Draw();
  EXPECT_EQ(ColourAt(x, y + 50.0f), 'r') << "the road runs up the map";
  EXPECT_EQ(ColourAt(x + 50.0f, y), '-') << "the ground beside it";
  EXPECT_EQ(ColourAt(x, y - 90.0f), 'g') << "the objective far north, on the top edge";

  map.headingDegrees = 90.0f;  // facing east: north lies to the left
  Draw();
  EXPECT_EQ(ColourAt(x + 50.0f, y), 'r') << "the road runs across the map";
  EXPECT_EQ(ColourAt(x, y + 50.0f), '-');
  EXPECT_EQ(ColourAt(x - 90.0f, y), 'g') << "the objective on the left edge";
}

// Drawn small, the plan's picture holds only the coarse levels a small map samples; drawn
// large afterwards, the map is as sharp as one drawn large from the start.
TEST_F(HudPainterTest, AMinimapDrawnLargerAfterSmallIsAsSharpAsOneDrawnLargeAtOnce) {
  auto& map = Add<engine::Minimap>({300.0f, 300.0f});
  map.span = 200.0f;
  map.groundColor = {0.0f, 0.0f, 0.3f, 1.0f};
  map.roadColor = kRed;
  // Narrow roads, which a coarse level would blur.
  map.roads = {{{0.0f, -100.0f}, {0.0f, 100.0f}, 1.5f}, {{-100.0f, 20.0f}, {100.0f, 20.0f}, 1.5f}};
  auto& rect = *map.Owner().GetComponent<engine::RectTransform>();
  const auto mapPixels = [&](UiRenderer& renderer) {
    surface.Clear(0.0f, 0.0f, 0.0f);
    renderer.Render(harness.Engine(), kSize, 1.0 / 60.0);
    const std::vector<std::uint8_t> frame = surface.ReadPixels();
    std::vector<std::uint8_t> inside;
    for (int y = 300; y <= 540; ++y) {
      const std::size_t row = static_cast<std::size_t>(y) * kSize.width;
      inside.insert(inside.end(), frame.begin() + (row + 180) * 4, frame.begin() + (row + 420) * 4);
    }
    return inside;
  };
  const std::vector<std::uint8_t> large = mapPixels(ui);

  UiRenderer fresh;
  std::string error;
  ASSERT_TRUE(fresh.Init(harness.Engine(), error)) << error;
  rect.sizeDelta = {40.0f, 40.0f};
  mapPixels(fresh);
  rect.sizeDelta = {200.0f, 200.0f};
  EXPECT_EQ(mapPixels(fresh), large);
}

TEST_F(HudPainterTest, TheDirectionArrowPointsAtItsAngle) {
  auto& arrow = Add<engine::DirectionArrow>({700.0f, 300.0f});
  arrow.color = kBlue;
  const float x = 700.0f;
  const float y = 420.0f;
  struct Case {
    float angle;
    glm::vec2 tip;
  };
  for (const Case& c : {Case{0.0f, {0, -70}}, Case{90.0f, {70, 0}}, Case{180.0f, {0, 70}},
                        Case{-90.0f, {-70, 0}}}) {
    SCOPED_TRACE(c.angle);
    arrow.angleDegrees = c.angle;
    Draw();
    EXPECT_EQ(ColourAt(x + c.tip.x, y + c.tip.y), 'b') << "towards the tip";
    EXPECT_EQ(ColourAt(x - c.tip.x, y - c.tip.y), '-') << "nothing behind";
  }
}

}  // namespace
}  // namespace backend
