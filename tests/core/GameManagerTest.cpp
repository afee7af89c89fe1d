// Start-up: the game state's first values and the one-time initialisation.
#include <gtest/gtest.h>

#include "core/Dunrik_InventoryManager.h"
#include "core/Dunrik_ModeManager.h"
#include "core/GameManager.h"
#include "core/LevelRun.h"
#include "platform/engine/Log.h"
#include "tests/fixtures/GameHarness.h"

namespace {

// A level as core sees it: its run, whose check records the reasons.
class RecordingLevel : public ActiveLevel {
 public:
  LevelRun& Run() override { return run; }
  void ShowAlertObject(int /*modeIndex*/) override {}

  // This must stay declared before the run. Members are built in declaration order, and the run's
  // callback captures this object to push into the vector. The capture also ties the run to this
  // address, so a copied level would still record its reasons in the first one.
  std::vector<int> checks;
  LevelRun run{[this](int reasonIndex) { checks.push_back(reasonIndex); }};
};

TEST(GameManagerTest, AFreshProcessStartsFromTheInitialValues) {
  GameHarness harness;
  const GameManager& game = GameManager::Instance();
  EXPECT_FALSE(game.Initialized);
  EXPECT_EQ(game.CurrentLevel, 1);
  EXPECT_EQ(game.CurrentMode, "Default");
  EXPECT_EQ(game.CurrentTyres, 0);
  EXPECT_FALSE(game.GameStatus().has_value());
  EXPECT_EQ(game.Objectives(), 0);
  EXPECT_FALSE(game.SessionAd);
  EXPECT_FALSE(game.EditorSession);
}

// Initialisation is asked for three times, twice directly and once through the splash screen. The
// pointers taken after the first call must still be the instances at the end.
TEST(GameManagerTest, StartUpRunsOnceAndCreatesEachManagerOnce) {
  GameHarness harness;
  // The capture has to open before the first initialisation, or the one load line expected below
  // would be missed.
  engine::ScopedLogCapture log;
  GameManager::Instance().InitializeGame(harness.Engine());
  Dunrik_ModeManager* modes = Dunrik_ModeManager::Instance();
  Dunrik_InventoryManager* inventory = Dunrik_InventoryManager::Instance();
  ASSERT_NE(modes, nullptr);
  ASSERT_NE(inventory, nullptr);
  GameManager::Instance().InitializeGame(harness.Engine());
  harness.Game().Start();  // the splash screen's start finds the game initialised
  harness.Game().Frame();

  // Either message counts as a load, so the total does not depend on whether a save was found. A
  // second run of the start-up would make it 2.
  int loads = 0;
  for (const auto& line : log.Lines()) {
    loads += line.text.starts_with("New Game Creation Successful --> ") ||
             line.text.starts_with("Game Load Successful --> ");
  }
  EXPECT_EQ(loads, 1);
  EXPECT_EQ(Dunrik_ModeManager::Instance(), modes);
  EXPECT_EQ(Dunrik_InventoryManager::Instance(), inventory);
  // Counts objects, not components: the "or" adds at most 1 per object. A total of 2 therefore
  // means the two managers sit on separate objects, with no duplicate in a loaded scene.
  int managers = 0;
  for (const engine::Scene* scene : harness.Engine().LoadedScenes()) {
    scene->ForEach([&](engine::SceneObject& o) {
      managers += o.GetComponent<Dunrik_ModeManager>() != nullptr ||
                  o.GetComponent<Dunrik_InventoryManager>() != nullptr;
    });
  }
  EXPECT_EQ(managers, 2);
  EXPECT_EQ(modes->Owner().OwningScene()->Name(), "DontDestroyOnLoad");
}

TEST(GameManagerTest, TheShippedModesStartWithOnlyTheDefaultModeOpen) {
  GameHarness harness;
  GameManager::Instance().InitializeGame(harness.Engine());
  const auto modes = harness.SaveFile()["modesData"];
  // Stops here on a wrong count, because the loop below indexes three entries.
  ASSERT_EQ(modes.size(), 3u);
  for (std::size_t i = 0; i < 3; ++i) {
    EXPECT_EQ(modes[i]["ModeName"],
              std::vector<std::string>({"Default", "Endless", "Simulator"})[i]);
    EXPECT_EQ(modes[i]["TotalLevels"], 10);
    EXPECT_EQ(modes[i]["unlockedLevels"], 1);
    // Index 0 expects false and indexes 1 and 2 expect true, so only the first mode is open.
    EXPECT_EQ(modes[i]["locked"], i != 0);
  }
}

TEST(GameManagerTest, TheRegisteredLevelTakesTheReportsAndBacksTheViews) {
  GameHarness harness;
  GameManager& game = GameManager::Instance();
  RecordingLevel level;
  level.run.Begin(2);
  // The manager hands back the address of this local object, so the level must be unregistered
  // before it goes out of scope.
  game.RegisterLevel(level);
  EXPECT_EQ(game.Level(), &level);
  EXPECT_EQ(game.Objectives(), 2);
  game.TaskComplete();
  EXPECT_EQ(game.Objectives(), 1);
  game.PauseTimer();
  EXPECT_TRUE(level.run.TimerPaused());
  game.ResumeTimer();
  EXPECT_FALSE(level.run.TimerPaused());
  game.GameLoose(3);
  EXPECT_EQ(game.GameStatus(), "Loose");
  // The completion gave reason 0 and the loss gave 3. Pausing and resuming in between ran no
  // check.
  EXPECT_EQ(level.checks, std::vector<int>({0, 3}));

  RecordingLevel other;
  game.UnregisterLevel(other);
  EXPECT_EQ(game.Level(), &level) << "only the registered level unregisters";
  game.UnregisterLevel(level);
  EXPECT_EQ(game.Level(), nullptr);
  EXPECT_EQ(game.Objectives(), 0);
  EXPECT_FALSE(game.GameStatus().has_value());
  engine::ScopedLogCapture log;
  game.TaskComplete();
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error,
                           "No level controller tagged \"GameController\" in the loaded scenes"));
  // Still the two checks from before, so the late completion did not reach the unregistered level.
  EXPECT_EQ(level.checks.size(), 2u);
}

}  // namespace
