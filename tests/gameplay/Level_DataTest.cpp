// A level names its spawn container and its route: the racing kit gets the ones named, wherever
// they sit, and a level without them fails the gameplay scene's load, naming the scene, the
// object and the field, instead of failing in play.
#include <filesystem>
#include <fstream>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "app/HeadlessGame.h"
#include "platform/engine/Log.h"
#include "platform/engine/SceneObject.h"
#include "platform/racing/RaceManager.h"
#include "tests/fixtures/TempDataDir.h"
#include "tests/gameplay/GameplayFixture.h"

namespace {

// Level 2 is pointed at level 3's objects, so a kit that chose them by the number of the level
// played would be caught.
TEST(Level_DataTest, TheKitGetsTheSpawnContainerAndTheRouteTheLevelNames) {
  GameplayFixture fixture;
  fixture.Load("Default", 2);
  // A reference into the loaded level data: the changes have to be made before the frame below,
  // after which the kit is expected to hold its car and route.
  Level_Data& level = fixture.AuthoredLevel(GameplayFixture::kDefault, 2);
  level.SpawnContainer = fixture.Engine().FindByPath("Default/SpawnPoints/Level3")->Ref();
  level.Route = fixture.Engine().FindByPath("Default/Levels/Level3/Route")->Ref();
  fixture.Frame();

  racing::RaceManager& races = fixture.Races();
  ASSERT_NE(races.PlayerCar(), nullptr);
  EXPECT_EQ(races.PlayerCar()->Position(),
            fixture.Engine().FindByPath("Default/SpawnPoints/Level3/Start")->Position());
  const engine::SceneObject& route = *level.Route.Get();
  // The size comes first, as an assertion, because front() on an empty route would be undefined.
  ASSERT_EQ(races.RoutePoints().size(), route.ChildCount());
  EXPECT_EQ(races.RoutePoints().front(), route.Child(0)->Position());
  EXPECT_TRUE(fixture.IsShown("Default/Levels/Level2")) << "the level played is still level 2";
}

TEST(Level_DataTest, ALevelWithoutItsSpawnContainerOrRouteFailsTheScenesLoad) {
  struct Case {
    int mode;
    int level;  // 0-based, as the message counts
    const char* field;
    nlohmann::json value;  // discarded: the field is left out
    std::string error;     // after the controller's place
  };
  // Stands for a field that is absent, as opposed to the null of the second case, which is written
  // into the scene. Both must give the same "needs" message, while a path that leads to no object
  // gets a message of its own.
  const nlohmann::json leftOut(nlohmann::json::value_t::discarded);
  const Case cases[] = {
      {0, 2, "SpawnContainer", leftOut, "field 'gameModes[0].levels[2]': needs \"SpawnContainer\""},
      {1, 4, "Route", nullptr, "field 'gameModes[1].levels[4]': needs \"Route\""},
      {0, 0, "Route", "Default/Levels/Level1/Road",
       "field 'gameModes[0].levels[0].Route': no object at 'Default/Levels/Level1/Road'"},
  };
  std::ifstream in(std::filesystem::path(MD_FIXTURES_DIR) / "scenes" / "GameplayLevels.json");
  // Parsed once and copied for each case, so one case's damage never reaches the next.
  const nlohmann::json authored = nlohmann::json::parse(in);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.error);
    TempDataDir assets;
    std::filesystem::create_directories(assets.Home() / "scenes");
    // The resources are linked, not copied; only the scenes folder is the test's own.
    std::filesystem::create_directory_symlink(std::filesystem::path(MD_ASSETS_DIR) / "resources",
                                              assets.Home() / "resources");
    nlohmann::json scene = authored;
    // Relies on the controller being the first component of the first object. On a non-const
    // array, an index past the end adds nulls instead of failing, which the contains check below
    // turns into a failed test.
    nlohmann::json& level =
        scene["objects"][0]["components"][0]["gameModes"][c.mode]["levels"][c.level];
    ASSERT_TRUE(level.contains(c.field));
    if (c.value.is_discarded()) {
      level.erase(c.field);
    } else {
      level[c.field] = c.value;
    }
    // The stream is a temporary, closed at the end of this statement, so the file is complete
    // before the game reads it.
    std::ofstream(assets.Home() / "scenes" / "Broken.json") << scene.dump();
    HeadlessGame game(assets.Home());
    // Starts after the game is built, so its start-up lines stay out of the comparison, which
    // expects the one error and nothing else.
    engine::ScopedLogCapture log;
    EXPECT_EQ(game.Engine().BuildScene("Broken"), nullptr);
    EXPECT_EQ(log.Lines(), (std::vector<engine::LogLine>{
                               {engine::LogLevel::Error,
                                "Cannot load scene 'Broken', object 'GameController', component "
                                "'Dunrik_GameController', " +
                                    c.error}}));
  }
}

}  // namespace
