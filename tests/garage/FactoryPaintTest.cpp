// A car never painted wears the paint its model leaves the factory with wherever it is first
// met, a level or the garage, never the save record's first, almost black paint; the record takes
// that paint and keeps it, and a car the player painted keeps its own paint in both.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "core/Dunrik_PlayerManager.h"
#include "core/Dunrik_SaveLoad.h"
#include "core/GameManager.h"
#include "core/SaveData.h"
#include "platform/engine/Engine.h"
#include "platform/racing/RaceManager.h"
#include "platform/racing/RaceStatistics.h"
#include "tests/fixtures/GameHarness.h"

namespace {

using engine::Color;

struct Paint {
  Color main;
  Color glow;
  float gloss = 0.0f;

  bool operator==(const Paint&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Paint& paint) {
  const auto colour = [&out](const Color& c) {
    out << "(" << c.r << " " << c.g << " " << c.b << " " << c.a << ")";
  };
  colour(paint.main);
  out << " glow ";
  colour(paint.glow);
  return out << " gloss " << paint.gloss;
}

Paint PaintOf(const engine::SceneObject& car) {
  const engine::Material& paint = car.GetComponent<racing::RaceStatistics>()->MainMat->material;
  return {paint.GetColor("_Color"), paint.GetColor("_EmissionColor"),
          paint.GetFloat("_ReflectionGlossiness")};
}

Paint PaintOf(const PlayerCarSettings& record) {
  return {record.MainClolor, record.EmmisionClolor, record.Shiness};
}

// The car's model as its template authors it, copied under a hidden stand so nothing dresses it.
Paint FactoryPaint(engine::Engine& engine, int car) {
  engine::SceneObject& stand = engine.CreateObject("Stand");
  stand.SetActive(false);
  const engine::Template* model =
      engine.Assets().LoadTemplate("Cars/PlayerCar" + std::to_string(car));
  const Paint paint = PaintOf(*engine.Instantiate(*model, &stand));
  engine.Remove(stand);
  return paint;
}

// A player who owns the car and has chosen it, as buying it in the garage would leave them.
void Choose(GameHarness& game, int car) {
  engine::Engine& engine = game.Engine();
  GameManager::Instance().InitializeGame(engine);
  Dunrik_PlayerManager::Instance(engine).UnlockPlayer(car);
  engine.Settings().SetInt("CurrentPlayer", car);
}

const PlayerCarSettings& Record(int car) {
  return SaveData::Instance().PlayerCarsettings->at(static_cast<std::size_t>(car));
}

Paint InLevel(GameHarness& game) {
  game.OpenLevel("Default", 1);
  const engine::SceneObject* car =
      game.Engine().FindByPath("RaceKitObject")->GetComponent<racing::RaceManager>()->PlayerCar();
  EXPECT_NE(car, nullptr);
  return car != nullptr ? PaintOf(*car) : Paint{};
}

Paint InGarage(GameHarness& game, int car) {
  game.Game().Start("PlayerSelection");
  game.Game().Frame();
  const engine::SceneObject* holder =
      game.Engine().FindByPath("Showroom/Turntable/Cars/Car" + std::to_string(car));
  return PaintOf(*holder->Child(0));
}

TEST(FactoryPaintTest, ANewPlayersFirstLevelShowsEachCarInItsFactoryPaint) {
  for (int car = 0; car < 5; ++car) {
    SCOPED_TRACE("car " + std::to_string(car));
    GameHarness game;
    const Paint factory = FactoryPaint(game.Engine(), car);
    ASSERT_GT(std::max({factory.main.r, factory.main.g, factory.main.b}), 0.2f) << "not black";
    Choose(game, car);
    EXPECT_EQ(InLevel(game), factory) << "never shown in the garage";
    EXPECT_EQ(PaintOf(Record(car)), factory) << "the record took it";

    game.Relaunch();
    EXPECT_EQ(InGarage(game, car), factory) << "the garage shows what the level did";
    EXPECT_EQ(InLevel(game), factory) << "and so does the next level, after a relaunch";
  }
}

TEST(FactoryPaintTest, APaintedCarKeepsItsPaintInALevelAndInTheGarage) {
  const Paint painted{{0.1f, 0.6f, 0.2f, 1.0f}, {0.0f, 0.0f, 0.0f, 1.0f}, 0.5f};
  // The record's first colours with another gloss are a paint job too, if an unlikely one.
  const Paint firstColours{PaintOf(PlayerCarSettings{}).main, PaintOf(PlayerCarSettings{}).glow,
                           0.8f};
  for (const Paint& saved : {painted, firstColours}) {
    SCOPED_TRACE(::testing::PrintToString(saved));
    GameHarness game;
    Choose(game, 2);
    PlayerCarSettings& record = SaveData::Instance().PlayerCarsettings->at(2);
    record.MainClolor = saved.main;
    record.EmmisionClolor = saved.glow;
    record.Shiness = saved.gloss;
    Dunrik_SaveLoad::SaveProgress();
    EXPECT_EQ(InLevel(game), saved);
    EXPECT_EQ(InGarage(game, 2), saved);
    EXPECT_EQ(PaintOf(Record(2)), saved);
  }
}

}  // namespace
