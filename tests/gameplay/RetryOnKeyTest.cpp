// The one-press retry and the Pause action in the shipped gameplay scene: Retry starts the level
// again from play, the pause menu and the won and lost panels, never from behind the briefing
// or another dialog or a full-screen advertisement; Pause opens the pause menu, but not over a
// dialog.
#include <gtest/gtest.h>

#include "core/GameManager.h"
#include "gameplay/Dunrik_GameController.h"
#include "gameplay/TaskManager.h"
#include "platform/engine/Engine.h"
#include "platform/engine/InputState.h"
#include "platform/engine/SceneObject.h"
#include "tests/fixtures/GameHarness.h"

namespace {

using engine::Key;

class RetryOnKeyTest : public ::testing::Test {
 protected:
  void Click(std::string_view path) { ASSERT_EQ(harness.Game().Click(path), "") << path; }
  // A tap of the action, as the window gives it: down for one frame, then up for one.
  void Tap(Key key) {
    harness.Engine().Input().SetKey(key, true);
    harness.Game().Frame();
    harness.Engine().Input().SetKey(key, false);
    harness.Game().Frame();
  }
  // Whether the level is on its way out, to load again, within a few frames of the press.
  bool Retrying() {
    const engine::Scene* old = harness.Engine().ActiveScene();
    if (!harness.IsShown("Canvas/LoadingScreen")) {
      return false;
    }
    for (int frames = 0; frames < 10 * 60; ++frames) {
      harness.Game().Frame();
      if (harness.Engine().ActiveScene() != old) {
        return harness.Engine().ActiveSceneName() == "GamePlay";
      }
    }
    return false;
  }

  GameHarness harness;
};

TEST_F(RetryOnKeyTest, RetryStartsTheLevelAgainFromPlayPauseAndTheResultPanels) {
  enum class From { Play, Pause, Won, Lost };
  for (const From from : {From::Play, From::Pause, From::Won, From::Lost}) {
    SCOPED_TRACE(static_cast<int>(from));
    harness.Relaunch();
    harness.OpenLevel("Default", 2);
    if (from == From::Pause) {
      Click("Canvas/HUD/Pause");
    } else if (from == From::Won) {
      TaskManager& tasks = *harness.Engine().FindByPath("TaskManager")->GetComponent<TaskManager>();
      while (harness.LevelController().IsPlaying()) {
        tasks.TaskComplete();
      }
      harness.Game().Wait(2.0);
      ASSERT_TRUE(harness.IsShown("Canvas/LevelComplete"));
    } else if (from == From::Lost) {
      GameManager::Instance().GameLoose(0);
      harness.Game().Wait(2.0);
      ASSERT_TRUE(harness.IsShown("Canvas/LevelFailed"));
    }
    Tap(Key::Retry);
    EXPECT_TRUE(Retrying());
    EXPECT_EQ(GameManager::Instance().CurrentLevel, 2);
    EXPECT_FALSE(GameManager::Instance().GameStatus().has_value()) << "afresh";
  }
}

TEST_F(RetryOnKeyTest, RetryIsIgnoredBehindTheBriefingAndAnyOtherDialog) {
  harness.OpenBriefing("Default", 2);
  harness.Game().Wait(2.0);
  Tap(Key::Retry);
  EXPECT_FALSE(harness.IsShown("Canvas/LoadingScreen")) << "behind the briefing";

  harness.DismissBriefing();
  Click("Canvas/HUD/Pause");
  for (const char* dialog : {"Canvas/PauseMenu/Quit", "Canvas/PauseMenu/Settings"}) {
    SCOPED_TRACE(dialog);
    Click(dialog);
    Tap(Key::Retry);
    EXPECT_FALSE(harness.IsShown("Canvas/LoadingScreen"));
    harness.PressBack();
  }
  EXPECT_TRUE(harness.IsShown("Canvas/PauseMenu"));

  // As a full-screen advertisement holds the game while it is up.
  harness.Engine().Time().SetHeld(true);
  Tap(Key::Retry);
  EXPECT_FALSE(harness.IsShown("Canvas/LoadingScreen")) << "behind an advertisement";
  harness.Engine().Time().SetHeld(false);
}

TEST_F(RetryOnKeyTest, PauseOpensThePauseMenuButNotOverADialog) {
  harness.OpenBriefing("Default", 2);
  harness.Game().Wait(2.0);
  Tap(Key::Pause);
  EXPECT_FALSE(harness.IsShown("Canvas/PauseMenu")) << "behind the briefing";

  harness.DismissBriefing();
  Tap(Key::Pause);
  EXPECT_TRUE(harness.IsShown("Canvas/PauseMenu"));
  EXPECT_EQ(harness.Engine().Time().TimeScale(), 0.0);
  Click("Canvas/PauseMenu/Resume");
  EXPECT_EQ(harness.Engine().Time().TimeScale(), 1.0);
}

}  // namespace
