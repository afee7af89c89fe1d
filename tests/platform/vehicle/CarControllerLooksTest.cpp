// A car's own looks from the saved customisation, read through a stand-in for the game's
// reading: SetColor paints a garage display car with its arguments and any other car with the
// chosen car's paint (handing over its model's own paint for a chosen car never painted),
// SetTyres shows and moves the saved or the garage's wheel set on a car driven by the player, a
// car created in a level is dressed so before it drives, its logo is the chosen one, and an
// option the car does not have gives option 0 with a warning.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/Log.h"
#include "platform/racing/RaceStatistics.h"
#include "platform/vehicle/CarCustomisation.h"
#include "platform/vehicle/CarLogos.h"
#include "tests/platform/vehicle/CarTestKit.h"

namespace {

using cartest::CarController;
using cartest::SceneObject;
using engine::Color;
using engine::LogLevel;

class SavedLooks final : public vehicle::CarCustomisation {
 public:
  Paint ChosenPaint(engine::Engine& /*engine*/, const Paint& given) override {
    // Keeps what the car passed in, then answers with the saved paint. Each call overwrites
    // factory, so it tells only about the last car that asked.
    factory = given;
    return paint;
  }
  int ChosenWheels(engine::Engine& /*engine*/) override { return wheels; }
  int ChosenLogo(engine::Engine& /*engine*/) override { return logo; }
  int GarageWheels() override { return garageWheels; }

  Paint paint{{0.7f, 0.05f, 0.1f, 1.0f}, {0.0f, 0.4f, 1.0f, 1.0f}, 0.9f};
  // The saved set, the saved logo, the garage's set and the authored option 0 are all different
  // numbers, so a check on what is shown also tells where it came from.
  int wheels = 2;
  int logo = 3;
  int garageWheels = 1;
  Paint factory;  // as the last car that asked handed it over
};

struct PaintOnCar {
  Color main;
  Color emission;
  float gloss;

  bool operator==(const PaintOnCar&) const = default;
};

class CarControllerLooksTest : public cartest::CarTest {
 protected:
  // Installed before a test body creates its first car. The destructor withdraws the pointer while
  // saved still exists, since members are destroyed after the destructor's body has run.
  CarControllerLooksTest() { vehicle::CarCustomisation::Install(&saved); }
  ~CarControllerLooksTest() override { vehicle::CarCustomisation::Install(nullptr); }

  // A car copied under a hidden stand, so its roles can be set before it is created.
  SceneObject& CarOnStand(bool displayCar, bool drivenByPlayer = true) {
    SceneObject& stand = Engine().CreateObject("Stand");
    // The stand has to be hidden before the car is copied under it. Otherwise the car would dress
    // itself with the template's roles, before the ones asked for here are set.
    stand.SetActive(false);
    const engine::Template* source = Engine().Assets().LoadTemplate("Cars/PlayerCar0");
    SceneObject& placed = *Engine().Instantiate(*source, &stand);
    Roles(placed).isPlayerselection = displayCar;
    Roles(placed).isplayer = drivenByPlayer;
    stand.SetActive(true);
    return placed;
  }
  static racing::RaceStatistics& Roles(const SceneObject& placed) {
    return *placed.GetComponent<racing::RaceStatistics>();
  }
  static PaintOnCar Paint(const SceneObject& placed) {
    // Reads through MainMat, so it needs a car whose MainMat is set; the test that clears it looks
    // at the body's renderer instead.
    const engine::Material& paint = Roles(placed).MainMat->material;
    return {paint.GetColor("_Color"), paint.GetColor("_EmissionColor"),
            paint.GetFloat("_ReflectionGlossiness")};
  }
  static PaintOnCar Saved(const vehicle::CarCustomisation::Paint& paint) {
    return {paint.MainClolor, paint.EmmisionClolor, paint.Shiness};
  }
  static std::vector<bool> ShownSets(const SceneObject& placed) {
    const SceneObject& sets = *placed.FindChild("Wheel Models");
    std::vector<bool> shown;
    // One flag for each wheel set, in child order: with four sets, false, false, true, false means
    // that set 2 alone is shown.
    for (std::size_t i = 0; i < sets.ChildCount(); ++i) {
      shown.push_back(sets.Child(i)->ActiveSelf());
    }
    return shown;
  }
  static std::vector<std::string> LogoTextures(const SceneObject& placed) {
    std::vector<std::string> textures;
    for (const auto& decal : placed.GetComponent<vehicle::CarLogos>()->LogoMats) {
      textures.push_back(decal->material.MainTexture());
    }
    return textures;
  }
  static std::vector<std::string> OptionTextures(const SceneObject& placed, int option) {
    // The option must be one the car has, from 0 to 4 on PlayerCar0, because it is used directly
    // as an index.
    return placed.GetComponent<vehicle::CarLogos>()->Logos[static_cast<std::size_t>(option)].Logos;
  }

  SavedLooks saved;
};

TEST_F(CarControllerLooksTest, ACarCreatedInALevelWearsTheChosenPaintWheelsAndLogoAndDrivesOnThem) {
  Ground();
  CarController& controller = ReadyCar("Cars/PlayerCar0");
  EXPECT_EQ(Paint(*car), Saved(saved.paint));
  // The saved set is 2 and the garage's is 1, so a car in a level follows the saved choice.
  EXPECT_EQ(ShownSets(*car), std::vector<bool>({false, false, true, false}));
  EXPECT_EQ(controller.ShownWheelSet(), 2);
  EXPECT_EQ(controller.TyresParent.Get(), car->FindChild("Wheel Models"));
  EXPECT_EQ(LogoTextures(*car), OptionTextures(*car, 3));
  EXPECT_TRUE(controller.IsGrounded()) << "the vehicle is built on the saved set's wheels";
  controller.SetThrottle(1.0f);
  Seconds(2);
  EXPECT_GT(controller.SpeedKmh(), 15.0f);
}

TEST_F(CarControllerLooksTest, SetColorUsesItsArgumentsOnlyOnAGarageDisplayCar) {
  // Both colours and the gloss differ from the saved paint, so the checks can tell which of the
  // two a car wears.
  const PaintOnCar given{{0.2f, 0.9f, 0.3f, 1.0f}, {1.0f, 0.5f, 0.0f, 1.0f}, 0.15f};
  SceneObject& display = CarOnStand(true);
  display.GetComponent<CarController>()->SetColor(given.main, given.emission, given.gloss);
  EXPECT_EQ(Paint(display), given);

  SceneObject& driven = CarOnStand(false);
  driven.GetComponent<CarController>()->SetColor(given.main, given.emission, given.gloss);
  EXPECT_EQ(Paint(driven), Saved(saved.paint)) << "the chosen car's saved paint, not the arguments";
  driven.GetComponent<CarController>()->SetColor();
  EXPECT_EQ(Paint(driven), Saved(saved.paint));

  SceneObject& cold = Engine().CreateObject("Cold");
  // A copy under a parent that stays hidden is never dressed, so its material still holds the
  // model's own paint. The driven car has asked for its paint more than once by now, and must
  // still have handed over that original rather than the saved paint it was wearing.
  cold.SetActive(false);
  const engine::Template* source = Engine().Assets().LoadTemplate("Cars/PlayerCar0");
  EXPECT_EQ(Saved(saved.factory), Paint(*Engine().Instantiate(*source, &cold)))
      << "the factory paint a car hands over is its model's, not the paint laid over it";
}

TEST_F(CarControllerLooksTest, ACarWithoutRolesPaintOrASavedReadingKeepsItsAuthoredLooks) {
  SceneObject& cold = Engine().CreateObject("Cold");
  cold.SetActive(false);
  const engine::Template* source = Engine().Assets().LoadTemplate("Cars/PlayerCar0");
  const PaintOnCar authored = Paint(*Engine().Instantiate(*source, &cold));

  SceneObject& stand = Engine().CreateObject("Stand");
  stand.SetActive(false);
  SceneObject& unpainted = *Engine().Instantiate(*source, &stand);
  // Taken before MainMat is cleared, because afterwards the roles no longer lead to the renderer.
  const engine::MeshRenderer* body = Roles(unpainted).MainMat.Get();
  Roles(unpainted).MainMat = {};
  stand.SetActive(true);
  unpainted.GetComponent<CarController>()->SetColor();
  EXPECT_EQ(body->material.GetColor("_Color"), authored.main) << "no MainMat: nothing painted";
  EXPECT_EQ(ShownSets(unpainted), std::vector<bool>({false, false, true, false}))
      << "wheels are fitted without a paint";

  // With no reading installed the car falls back on what it was authored with: its own paint,
  // wheel set 0 and logo 0.
  vehicle::CarCustomisation::Install(nullptr);
  SceneObject& unread = CarOnStand(false);
  EXPECT_EQ(Paint(unread), authored);
  EXPECT_EQ(ShownSets(unread), std::vector<bool>({true, false, false, false}));
  EXPECT_EQ(LogoTextures(unread), OptionTextures(unread, 0));

  SceneObject& bare = Engine().CreateObject("Bare");
  CarController& controller = bare.AddComponent<CarController>();
  // The reading is put back first, so the missing race statistics alone must stop SetColor and
  // SetTyres.
  vehicle::CarCustomisation::Install(&saved);
  controller.SetColor();
  controller.SetTyres(false);
  EXPECT_FALSE(controller.TyresParent.IsSet()) << "no race statistics: nothing at all";
}

TEST_F(CarControllerLooksTest, SetTyresFitsTheGarageSetOnlyOnACarDrivenByThePlayer) {
  SceneObject& display = CarOnStand(true);
  CarController& shown = *display.GetComponent<CarController>();
  const PaintOnCar given{{0.2f, 0.9f, 0.3f, 1.0f}, {1.0f, 0.5f, 0.0f, 1.0f}, 0.15f};
  shown.SetColor(given.main, given.emission, given.gloss);
  // Passing false fits the garage's set 1 here, not the saved set 2. WheelModel must follow the
  // change, or the controller would go on moving the wheels of a hidden set.
  shown.SetTyres(false);
  EXPECT_EQ(ShownSets(display), std::vector<bool>({false, true, false, false}));
  EXPECT_EQ(shown.WheelModel(0), display.FindChild("Wheel Models")->Child(1)->Child(0));
  EXPECT_EQ(Paint(display), given) << "a display car keeps the paint it was given";

  // isplayer decides on wheels and logo, isPlayerselection on the paint. This car has neither
  // role, so it keeps set 0 and logo 0 but still takes the chosen paint.
  SceneObject& rival = CarOnStand(false, false);
  EXPECT_EQ(ShownSets(rival), std::vector<bool>({true, false, false, false}))
      << "a car not driven by the player keeps its authored set";
  EXPECT_EQ(LogoTextures(rival), OptionTextures(rival, 0));
  EXPECT_EQ(Paint(rival), Saved(saved.paint)) << "any car but a display car: the chosen paint";
}

TEST_F(CarControllerLooksTest, AWheelSetOrLogoTheCarDoesNotHaveGivesOptionZeroWithAWarning) {
  struct Case {
    int wheels;
    int logo;
    const char* warning;
  };
  // 4 and 5 lie one past the last wheel set and logo, and the negative numbers try the lower end.
  // Each case leaves the other option at a valid 0, so exactly one warning is expected.
  const Case cases[] = {
      {4, 0, "Car PlayerCar0: wheel set 4 is not one of its 4; it shows set 0"},
      {-1, 0, "Car PlayerCar0: wheel set -1 is not one of its 4; it shows set 0"},
      {0, 5, "Car PlayerCar0: logo 5 is not one of its 5; it shows logo 0"},
      {0, -2, "Car PlayerCar0: logo -2 is not one of its 5; it shows logo 0"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.warning);
    saved.wheels = c.wheels;
    saved.logo = c.logo;
    engine::ScopedLogCapture log;
    SceneObject& placed = CarOnStand(false);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, c.warning));
    EXPECT_EQ(log.Lines().size(), 1u);
    EXPECT_EQ(ShownSets(placed), std::vector<bool>({true, false, false, false}));
    EXPECT_EQ(placed.GetComponent<CarController>()->WheelModel(0),
              placed.FindChild("Wheel Models")->Child(0)->Child(0));
    EXPECT_EQ(LogoTextures(placed), OptionTextures(placed, 0));
  }
}

}  // namespace
