// The chosen car in the shipped levels: a bought car with its saved paint, wheel set and logo is
// exactly so in a level and again after a relaunch over the same save file, and a saved wheel
// set or logo that is not bought, or that the car does not have, gives option 0 with a warning
// while the save file and the settings keep what they hold.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/Dunrik_PlayerManager.h"
#include "core/Dunrik_SaveLoad.h"
#include "core/SaveData.h"
#include "platform/engine/Log.h"
#include "platform/engine/SceneObject.h"
#include "platform/racing/RaceManager.h"
#include "platform/racing/RaceStatistics.h"
#include "platform/vehicle/CarController.h"
#include "platform/vehicle/CarLogos.h"
#include "tests/fixtures/GameHarness.h"

namespace {

using engine::Color;
using engine::LogLevel;

constexpr int kCar = 2;  // the pickup

// A snapshot of everything the tests compare about a car. The defaulted equality takes in each
// field, so a new field is compared at once but has to be added to the printing below by hand.
// Floats are compared exactly: paint and gloss must come through the save file unchanged.
struct CarLooks {
  std::string name;
  Color main;
  Color emission;
  float gloss = 0.0f;
  int wheelSet = -1;
  std::vector<std::string> logo;

  bool operator==(const CarLooks&) const = default;
};

// GoogleTest finds this operator and prints both sides with it when a comparison of looks fails.
std::ostream& operator<<(std::ostream& out, const CarLooks& looks) {
  const auto colour = [&out](const Color& c) {
    out << "(" << c.r << " " << c.g << " " << c.b << " " << c.a << ")";
  };
  out << looks.name << " paint ";
  colour(looks.main);
  out << " glow ";
  colour(looks.emission);
  out << " gloss " << looks.gloss << " wheels " << looks.wheelSet << " logo";
  for (const std::string& texture : looks.logo) {
    out << " " << texture;
  }
  return out;
}

// What the player sees of the car the level placed.
CarLooks LooksInLevel(GameHarness& game) {
  // The looks are read from the placed car's own material and components, not from the save data,
  // so they show what was really applied.
  engine::SceneObject* car =
      game.Engine().FindByPath("RaceKitObject")->GetComponent<racing::RaceManager>()->PlayerCar();
  // A fatal assertion cannot be used in a function that returns a value, so the failure is
  // recorded and empty looks go back, which match no expected car.
  if (car == nullptr) {
    ADD_FAILURE() << "no player's car";
    return {};
  }
  const engine::Material& paint = car->GetComponent<racing::RaceStatistics>()->MainMat->material;
  CarLooks looks{car->Name(),
                 paint.GetColor("_Color"),
                 paint.GetColor("_EmissionColor"),
                 paint.GetFloat("_ReflectionGlossiness"),
                 car->GetComponent<vehicle::CarController>()->ShownWheelSet(),
                 {}};
  for (const auto& decal : car->GetComponent<vehicle::CarLogos>()->LogoMats) {
    looks.logo.push_back(decal->material.MainTexture());
  }
  return looks;
}

// The expected textures come from the car template itself, so the tests name an option number and
// no texture files.
std::vector<std::string> LogoOf(GameHarness& game, int option) {
  const engine::Template* source = game.Engine().Assets().LoadTemplate("Cars/PlayerCar2");
  engine::SceneObject& stand = game.Engine().CreateObject("Stand");
  // The stand is inactive before the car is created under it, so this extra car is not active in
  // the scene.
  stand.SetActive(false);
  engine::SceneObject* car = game.Engine().Instantiate(*source, &stand);
  // The list is copied out, because the car it belongs to hangs under the stand that is removed
  // next.
  std::vector<std::string> logo =
      car->GetComponent<vehicle::CarLogos>()->Logos[static_cast<std::size_t>(option)].Logos;
  game.Engine().Remove(stand);
  return logo;
}

// The pickup bought and chosen, with the given record and chosen logo, written as the garage
// writes them.
void Customise(GameHarness& game, const PlayerCarSettings& record, int logo) {
  engine::Engine& engine = game.Engine();
  Dunrik_PlayerManager::Instance(engine).UnlockPlayer(kCar);
  engine.Settings().SetInt("CurrentPlayer", kCar);
  engine.Settings().SetInt("CurrentLogo" + std::to_string(kCar), logo);
  // The whole record is replaced, so this comes after the unlocking, and saving comes last so that
  // the file holds this record. The chosen car and logo are not part of the record: they live in
  // the settings, the logo under a key per car, here CurrentLogo2.
  SaveData::Instance().PlayerCarsettings->at(kCar) = record;
  Dunrik_SaveLoad::SaveProgress();
}

// Wheel set 3 and logo 4 are both owned and both differ from the fallback 0. Set 3 stands at index
// 1 of the owned list, so mixing up an index and a set number would show.
PlayerCarSettings Customised() {
  PlayerCarSettings record;
  record.UnlockedWheels = {0, 3, 1};
  record.UnlockedTextures = {0, 4};
  record.Wheels = 3;
  record.Shiness = 0.85f;
  record.MainClolor = {0.05f, 0.3f, 0.75f, 1.0f};
  record.EmmisionClolor = {0.9f, 0.35f, 0.0f, 1.0f};
  return record;
}

TEST(PlayerCarCustomisationTest, TheChosenCarIsInTheLevelAsCustomisedAndAgainAfterARelaunch) {
  GameHarness game;
  const PlayerCarSettings record = Customised();
  Customise(game, record, 4);
  const CarLooks expected{"PlayerCar2",   record.MainClolor, record.EmmisionClolor,
                          record.Shiness, record.Wheels,     LogoOf(game, 4)};
  // The capture starts after the setup and spans both openings of the level, before and after the
  // relaunch.
  engine::ScopedLogCapture log;
  game.OpenLevel("Default", 1);
  EXPECT_EQ(LooksInLevel(game), expected);

  game.Relaunch();
  game.OpenLevel("Default", 1);
  EXPECT_EQ(LooksInLevel(game), expected) << "as the save file and settings hold it";
  // Both kinds of correction warning begin with this prefix, as the cases of the next test show.
  EXPECT_FALSE(log.Contains(LogLevel::Warning, "Car ")) << "nothing to correct";
  EXPECT_EQ(SaveData::Instance().PlayerCarsettings->at(kCar), record);
}

TEST(PlayerCarCustomisationTest, AWheelSetOrLogoNotBoughtOrNotOnTheCarGivesOptionZero) {
  struct Case {
    int wheels;
    std::vector<int> ownedWheels;
    int logo;
    std::vector<int> ownedLogos;
    const char* warning;
  };
  // The first two rows choose an option that the car has but the player does not own. The last two
  // own the number, so only the car's own range can reject it: 4 wheel sets end at 3, and 5 logos
  // end at 4. The other choice in each row is 0, so all rows share the checks below.
  const Case cases[] = {
      {2, {0, 3}, 0, {}, "Car 2: wheel set 2 is not bought; it shows wheel set 0"},
      {0, {}, 3, {0, 4}, "Car 2: logo 3 is not bought; it shows logo 0"},
      {7, {0, 7}, 0, {}, "Car PlayerCar2: wheel set 7 is not one of its 4; it shows set 0"},
      {0, {}, 9, {9}, "Car PlayerCar2: logo 9 is not one of its 5; it shows logo 0"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.warning);
    GameHarness game;
    PlayerCarSettings record = Customised();
    record.Wheels = c.wheels;
    record.UnlockedWheels = c.ownedWheels;
    record.UnlockedTextures = c.ownedLogos;
    Customise(game, record, c.logo);
    engine::ScopedLogCapture log;
    game.OpenLevel("Default", 1);
    const CarLooks looks = LooksInLevel(game);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, c.warning));
    EXPECT_EQ(looks.wheelSet, 0);
    EXPECT_EQ(looks.logo, LogoOf(game, 0));
    EXPECT_EQ(looks.main, record.MainClolor) << "the paint is still the saved one";
    EXPECT_EQ(SaveData::Instance().PlayerCarsettings->at(kCar), record) << "nothing lost";
    // The default of -1 makes a missing key fail too, since no case chooses logo -1.
    EXPECT_EQ(game.Engine().Settings().GetInt("CurrentLogo2", -1), c.logo);
  }
}

}  // namespace
