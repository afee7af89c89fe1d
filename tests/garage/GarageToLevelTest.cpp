// A new player's customised car, done through the garage's own controls, is exactly so in a
// level and again in the garage and in a level after a relaunch: the car bought and chosen, its
// paint, its wheel set and its logo.
#include <gtest/gtest.h>

#include "platform/engine/ColorPicker.h"
#include "platform/engine/Engine.h"
#include "platform/engine/ScrollSnapList.h"
#include "platform/engine/Slider.h"
#include "platform/racing/RaceManager.h"
#include "platform/racing/RaceStatistics.h"
#include "platform/vehicle/CarController.h"
#include "platform/vehicle/CarLogos.h"
#include "tests/garage/GarageFixture.h"

namespace {

// Paint and glow differ in red, green and blue, so a mix-up of the two material properties would
// show in the comparison.
const engine::Color kBlue{0.08f, 0.3f, 0.95f, 1.0f};
const engine::Color kGlow{0.0f, 0.35f, 0.8f, 1.0f};

// What a player can change on a car, compared field by field with no tolerance for the gloss. A
// default value has no wheel set (-1) and an empty car name, so it never equals a customised car.
struct Looks {
  std::string car;
  engine::Color paint;
  engine::Color glow;
  float gloss = 0.0f;
  int wheels = -1;
  std::string logo;

  bool operator==(const Looks&) const = default;
};

// Display cars and level cars are read by this same function, so their looks compare directly. The
// car needs all three components and at least one logo material, as front() on an empty list is
// undefined.
Looks Of(engine::SceneObject& car) {
  const engine::Material& paint = car.GetComponent<racing::RaceStatistics>()->MainMat->material;
  return {car.Name(),
          paint.GetColor("_Color"),
          paint.GetColor("_EmissionColor"),
          paint.GetFloat("_ReflectionGlossiness"),
          car.GetComponent<vehicle::CarController>()->ShownWheelSet(),
          car.GetComponent<vehicle::CarLogos>()->LogoMats.front()->material.MainTexture()};
}

class GarageToLevelTest : public GarageTest {
 protected:
  template <typename T>
  T& At(std::string_view path) {
    return *harness.Engine().FindByPath(path)->GetComponent<T>();
  }
  void Settle(std::string_view list, int panel) {
    At<engine::ScrollSnapList>(list).GoToPanel(panel);
    harness.Game().Wait(0.5);
  }
  Looks InLevel() {
    harness.OpenLevel("Default", 1);
    engine::SceneObject* car = At<racing::RaceManager>("RaceKitObject").PlayerCar();
    EXPECT_NE(car, nullptr);
    // The expectation above does not stop the test, so a missing car gives empty looks, which then
    // fail the caller's comparison too.
    return car != nullptr ? Of(*car) : Looks{};
  }
};

TEST_F(GarageToLevelTest, TheCarBoughtAndCustomisedInTheGarageIsSoInALevelAndAfterARelaunch) {
  // The coins must cover every purchase below. By the amounts in GarageItemsTest the car takes
  // 2500 and the paint at most 3300, which leaves at least 3200 for the wheels and the logo.
  SetCoins(9000);
  Open();
  Press("Canvas/NextBtn");
  Press("Canvas/BuyButton");
  Press("Canvas/ConfirmationPanel/Confirm");
  Press("Canvas/BuyMessagePanel/Close");
  // Chooses the car just bought; the garage is expected to open on it after the relaunch.
  Press("Canvas/PlayBtn");
  Press("Canvas/PaintButton");
  At<engine::ColorPicker>("Canvas/PaintWindow/MainColorPicker").SetColor(kBlue);
  At<engine::ColorPicker>("Canvas/PaintWindow/EmmisionColorPicker").SetColor(kGlow);
  At<engine::Slider>("Canvas/PaintWindow/GlossSlider").SetValue(0.9f);
  Press("Canvas/PaintWindow/ApplyPaint");
  Press("Canvas/BuyMessagePanel/Close");
  Press("Canvas/WheelsButton");
  Settle("Canvas/WheelsWindow/WheelsPanel", 3);
  Press("Canvas/WheelsWindow/BuyWheelsButton");
  Press("Canvas/BuyMessagePanel/Close");
  Press("Canvas/LogoButton");
  Settle("Canvas/TextureWindow/TexturePanel", 3);
  Press("Canvas/TextureWindow/BuyTextureButton");
  Press("Canvas/BuyMessagePanel/Close");

  const Looks customised{"PlayerCar1", kBlue, kGlow, 0.9f, 3, "textures/logos/checker.png"};
  // The display car is read before InLevel opens a level, because DisplayCar looks it up by its
  // path in the garage scene.
  EXPECT_EQ(Of(DisplayCar(1)), customised) << "on show in the garage";
  EXPECT_EQ(InLevel(), customised) << "in level 1";

  // No control is pressed after this point, so the looks read below can only come from what the
  // purchases saved.
  harness.Relaunch();
  Open();
  EXPECT_EQ(Screen().current, 1) << "the garage opens on the chosen car";
  EXPECT_EQ(Of(DisplayCar(1)), customised) << "in the garage after a relaunch";
  EXPECT_EQ(InLevel(), customised) << "in a level after a relaunch";
}

}  // namespace
