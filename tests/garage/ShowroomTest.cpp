// The shipped showroom: every car stands on its tyres on the platform, which turns on game time
// and further with the pointer's drag over the room and the right stick; a car that comes on show
// slides in while the car before it has gone, so there is always a car in view; and the scene
// holds every control the garage names, with a price for every option of every car; its panels
// are opaque and each side window hides the column it opens over.
#include <gtest/gtest.h>

#include <cmath>

#include <glm/gtc/quaternion.hpp>

#include "garage/CarTurntable.h"
#include "platform/engine/AudioSource.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Image.h"
#include "platform/engine/RectTransform.h"
#include "platform/engine/Rigidbody.h"
#include "platform/racing/RaceStatistics.h"
#include "platform/vehicle/CarController.h"
#include "platform/vehicle/CarLogos.h"
#include "tests/garage/GarageFixture.h"

namespace {

class ShowroomTest : public GarageTest {
 protected:
  CarTurntable& Turntable() { return *Screen().Turntable.Get(); }
  // How far the car on show stands from the platform's axis, metres.
  float FromAxis(int car) {
    const glm::vec3 at = DisplayCar(car).Position();
    const glm::vec3 axis = harness.Engine().FindByPath("Showroom/Turntable")->Position();
    // Only the horizontal distance counts, so a car's height above the platform plays no part: 3 m
    // along x and 4 m along z give 5 m.
    return std::hypot(at.x - axis.x, at.z - axis.z);
  }
};

TEST_F(ShowroomTest, EveryCarIsADisplayCarStandingOnItsTyresOnThePlatform) {
  Open();
  // The height of the first car's holder is taken as the platform's top for all five cars.
  const float platformTop =
      harness.Engine().FindByPath("Showroom/Turntable/Cars/Car0")->Position().y;
  for (int car = 0; car < 5; ++car) {
    SCOPED_TRACE(car);
    engine::SceneObject& display = DisplayCar(car);
    EXPECT_TRUE(display.GetComponent<engine::Rigidbody>()->isKinematic);
    EXPECT_TRUE(display.GetComponent<racing::RaceStatistics>()->isPlayerselection);
    EXPECT_FALSE(display.GetComponent<engine::AudioSource>()->playOnAwake) << "silent";
    const vehicle::CarController& controller = Controller(car);
    // The tyres are measured on the first wheel set, which must hold at least four wheels as its
    // first children.
    const engine::SceneObject& set = *display.FindChild("Wheel Models")->Child(0);
    float lowest = 1e9f;
    for (std::size_t wheel = 0; wheel < 4; ++wheel) {
      // A wheel's position is its centre, so the tyre's lowest point is one radius down: a centre
      // 0.35 m above the platform with a radius of 0.35 m just touches it. The large starting
      // value gives way to the first wheel.
      lowest = std::min(lowest, set.Child(wheel)->Position().y - controller.wheelRadius);
    }
    EXPECT_NEAR(lowest, platformTop, 0.005f) << "the lowest tyre touches the platform";
    // The screen keeps its own list of logo materials for each car; it must be as long as the
    // car's own, or a logo would be missing on a part.
    EXPECT_EQ(Screen().Players[static_cast<std::size_t>(car)].LogoMats.size(),
              display.GetComponent<vehicle::CarLogos>()->LogoMats.size());
    EXPECT_TRUE(Screen().Players[static_cast<std::size_t>(car)].PaintMat);
  }
}

TEST_F(ShowroomTest, ThePlatformTurnsOnGameTimeAndWithTheDragAndTheStick) {
  Open();
  CarTurntable& table = Turntable();
  const float start = table.Angle();
  harness.Game().Wait(1.0);
  EXPECT_NEAR(table.Angle() - start, table.degreesPerSecond, 0.5f) << "its own slow turn";
  const glm::quat before = DisplayCar(0).Rotation();
  // The drag is put in between frames, so the next frame is the one that takes it up.
  harness.Engine().Input().AddWorldDrag(100.0f);
  harness.Game().Frame();
  const float dragged = table.Angle();
  // 61 frames of 1/60 s have passed since the start, 60 in the wait and one with the drag, so the
  // platform's own turn is counted for 61/60 s and the drag's 100 units are added on top.
  EXPECT_NEAR(dragged - start,
              table.degreesPerSecond * (61.0f / 60.0f) + 100.0f * table.dragDegrees, 0.5f);
  EXPECT_NE(DisplayCar(0).Rotation(), before) << "the car turns with it";
  harness.Game().Frame();
  // A frame without new drag adds only 1/60 of a second's own turn, which shows that the drag was
  // used up by the frame before.
  EXPECT_NEAR(table.Angle() - dragged, table.degreesPerSecond / 60.0f, 0.01f) << "a drag is once";
  harness.Engine().Input().SetAxis(engine::Axis::Look, -1.0f);
  const float stick = table.Angle();
  harness.Game().Wait(0.5);
  // The stick is a rate held over time, unlike the drag: at -1 for half a second it takes half of
  // stickDegreesPerSecond away from the platform's own turn.
  EXPECT_NEAR(table.Angle() - stick, 0.5f * (table.degreesPerSecond - table.stickDegreesPerSecond),
              1.0f);
  // The stick is released first, so that the frozen clock is tested without any input that could
  // turn the platform.
  harness.Engine().Input().SetAxis(engine::Axis::Look, 0.0f);
  harness.Engine().Time().SetTimeScale(0.0);
  harness.Game().Frame();
  // The angle is read only after one frame at time scale zero, so the wait that follows starts
  // with the clock already stopped.
  const float frozen = table.Angle();
  harness.Game().Wait(1.0);
  EXPECT_FLOAT_EQ(table.Angle(), frozen) << "a frozen clock holds the platform";
}

TEST_F(ShowroomTest, ACarComingOnShowSlidesInAndThereIsAlwaysACarInView) {
  Open();
  EXPECT_NEAR(FromAxis(0), 0.0f, 0.01f);
  Press("Canvas/NextBtn");
  // No frame has run since the press: the switch itself must hide the old car and show the new
  // one, already more than 4 m out to the side.
  EXPECT_TRUE(Turntable().IsSwitching());
  EXPECT_FALSE(Shown("Showroom/Turntable/Cars/Car0"));
  EXPECT_TRUE(Shown("Showroom/Turntable/Cars/Car1")) << "in view from the first frame";
  float last = FromAxis(1);
  EXPECT_GT(last, 4.0f) << "from the side";
  // 36 frames are 0.6 s, by which time the slide must be over.
  for (int frame = 0; frame < 36; ++frame) {
    harness.Game().Frame();
    const float now = FromAxis(1);
    // The small allowance takes up rounding, and equal distances pass too, as the car stands still
    // once it has arrived.
    EXPECT_LE(now, last + 1e-4f) << "always coming closer";
    last = now;
  }
  EXPECT_FALSE(Turntable().IsSwitching());
  EXPECT_NEAR(FromAxis(1), 0.0f, 0.01f) << "on the platform after switchSeconds";
  Press("Canvas/PrevBtn");
  harness.Game().Frame();
  const glm::vec3 offset =
      DisplayCar(0).Position() - harness.Engine().FindByPath("Showroom/Turntable")->Position();
  // A negative dot product means the car lies on the side opposite to slideFrom: with slideFrom at
  // (5, 0, 0) and the car at (-4, 0, 0) it is -20. One frame has run, so the car is still well off
  // the axis.
  EXPECT_LT(glm::dot(offset, Turntable().slideFrom), 0.0f) << "the previous car, from the left";
}

TEST_F(ShowroomTest, TheSceneHoldsEveryNamedControlAndAPriceForEveryOption) {
  Open();
  for (const char* path : {"Canvas/Back",
                           "Canvas/PrevBtn",
                           "Canvas/NextBtn",
                           "Canvas/PlayBtn",
                           "Canvas/Drive",
                           "Canvas/BuyButton",
                           "Canvas/ConfirmationPanel/Confirm",
                           "Canvas/ConfirmationPanel/Cancel",
                           "Canvas/BuyMessagePanel/Close",
                           "Canvas/PaintButton",
                           "Canvas/WheelsButton",
                           "Canvas/LogoButton",
                           "Canvas/InfoText",
                           "Canvas/CoinBalance/TotalCoins",
                           "Canvas/GemBalance/TotalGems",
                           "Canvas/PriceBadge/currencyRequired",
                           "Canvas/ConfirmationPanel/ConfirmationAmount",
                           "Canvas/BuyMessagePanel/BuyMessage",
                           "Canvas/WheelsWindow/WheelsPanel",
                           "Canvas/WheelsWindow/BuyWheelsButton",
                           "Canvas/WheelsWindow/EquipWheels",
                           "Canvas/TextureWindow/TexturePanel",
                           "Canvas/TextureWindow/BuyTextureButton",
                           "Canvas/TextureWindow/EquipLogo",
                           "Canvas/PaintWindow/MainColorPicker",
                           "Canvas/PaintWindow/EmmisionColorPicker",
                           "Canvas/PaintWindow/GlossSlider",
                           "Canvas/PaintWindow/ApplyPaint",
                           "Canvas/PaintWindow/CancelPaint",
                           "Canvas/ItemsButton",
                           "Canvas/ItemsWindow/CloseItems"}) {
    // A missing path does not stop the loop, so one run names every control that the scene lacks.
    EXPECT_NE(harness.Engine().FindByPath(path), nullptr) << path;
  }
  const Dunrik_PlayerSelection& screen = Screen();
  for (int car = 0; car < 5; ++car) {
    SCOPED_TRACE(car);
    const int sets = Controller(car).WheelSetCount();
    EXPECT_GE(sets, 4);
    // The panel list is the same one for all five cars and is not rebuilt in this loop, so every
    // car must have the same number of wheel sets. The logo panels below follow the same rule.
    EXPECT_EQ(screen.WheelsPanel->PanelCount(), sets) << "a panel per wheel set";
    // The price list may be longer than the number of sets but not shorter, or the last sets would
    // have no price.
    EXPECT_GE(static_cast<int>(screen.WheelsPrices.size()), sets);
    const auto logos = static_cast<int>(screen.Players[static_cast<std::size_t>(car)].Logos.size());
    EXPECT_GE(logos, 4);
    EXPECT_EQ(screen.TexturePanel->PanelCount(), logos) << "a panel per logo";
    EXPECT_GE(static_cast<int>(screen.TexturesPrices.size()), logos);
  }
  // The first wheel set and the first logo cost nothing.
  EXPECT_EQ(screen.WheelsPrices.front(), 0);
  EXPECT_EQ(screen.TexturesPrices.front(), 0);
}

TEST_F(ShowroomTest, ThePanelsAreOpaqueApartAndEachSideWindowHidesTheColumnBehindIt) {
  Open();
  const auto opaque = [this](const std::string& path) {
    const engine::SceneObject* panel = harness.Engine().FindByPath(path);
    const auto* image = panel != nullptr ? panel->GetComponent<engine::Image>() : nullptr;
    // A missing panel or one without an image counts as not opaque, so a wrong path fails the
    // check instead of crashing it.
    return image != nullptr && image->color.a == 1.0f;
  };
  const auto rect = [this](const std::string& path) {
    const engine::SceneObject* object = harness.Engine().FindByPath(path);
    return object != nullptr ? engine::ScreenRectOf(*object, {1280.0f, 720.0f}) : engine::UiRect{};
  };
  for (const char* panel :
       {"Canvas/InfoPanel", "Canvas/CoinBalance", "Canvas/GemBalance", "Canvas/PriceBadge"}) {
    EXPECT_TRUE(opaque(panel)) << panel;
  }
  // The requirements of a locked car stand between the info panel and the price badge.
  EXPECT_LE(rect("Canvas/InfoText").max.y, rect("Canvas/InfoPanel").min.y);
  // Heights grow upwards here: the text's top edge is no higher than the panel's bottom edge, and
  // its bottom edge no lower than the badge's top. Touching edges are allowed.
  EXPECT_GE(rect("Canvas/InfoText").min.y, rect("Canvas/PriceBadge").max.y);
  // A button is drawn on a lip this far below its rectangle.
  constexpr float kLip = 6.0f;
  for (const char* window :
       {"WheelsWindow", "TextureWindow", "PaintWindow", "TryColoursWindow", "ItemsWindow"}) {
    SCOPED_TRACE(window);
    const std::string frame = std::string("Canvas/") + window + "/Frame";
    EXPECT_TRUE(opaque(frame));
    const engine::UiRect cover = rect(frame);
    for (const char* behind : {"Canvas/InfoPanel", "Canvas/PlayBtn", "Canvas/Drive"}) {
      const engine::UiRect hidden = rect(behind);
      // A missing object gives a default rectangle, so the width is checked first; without it the
      // cover test could pass for something that is not there.
      EXPECT_GT(hidden.Size().x, 0.0f) << behind;
      // A rectangle that contains two opposite corners contains all of the other one. The lower
      // corner is moved down by the lip, so a button whose bottom is at 100 must be covered down
      // to 94.
      EXPECT_TRUE(cover.Contains(hidden.max) && cover.Contains({hidden.min.x, hidden.min.y - kLip}))
          << behind;
    }
  }
}

}  // namespace
