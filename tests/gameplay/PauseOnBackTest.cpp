// The back key in the shipped gameplay scene: it dismisses the briefing, pauses the level,
// closes the help and the leave-level dialog over the pause menu one at a time and then
// resumes; losing the window's focus pauses too; an ended level keeps its end panel, and a
// level being left keeps its loading panel.
#include <gtest/gtest.h>

#include "gameplay/Dunrik_GameController.h"
#include "gameplay/TaskManager.h"
#include "platform/engine/SceneObject.h"
#include "tests/fixtures/GameHarness.h"

namespace {

constexpr std::string_view kBriefing = "Canvas/HUD/ObjectivePanel";
constexpr std::string_view kPauseMenu = "Canvas/PauseMenu";

class PauseOnBackTest : public ::testing::Test {
 protected:
  // Level 2 of the Default mode (1:30), its briefing typed out to its OK.
  PauseOnBackTest() {
    harness.OpenBriefing("Default", 2);
    for (int frames = 0; frames < 600 && !harness.IsShown("Canvas/HUD/ObjectivePanel/Ok");
         ++frames) {
      harness.Game().Frame();
    }
  }

  void Click(std::string_view path) { ASSERT_EQ(harness.Game().Click(path), "") << path; }
  bool Paused() {
    return harness.IsShown(kPauseMenu) && harness.Engine().Time().TimeScale() == 0.0 &&
           harness.Engine().Audio().IsPaused();
  }
  bool Running() {
    return !harness.IsShown(kPauseMenu) && harness.Engine().Time().TimeScale() == 1.0 &&
           !harness.Engine().Audio().IsPaused();
  }

  GameHarness harness;
};

TEST_F(PauseOnBackTest, TheKeyClosesEachDialogInTurnThenPausesAndResumes) {
  ASSERT_TRUE(harness.IsShown(kBriefing));
  harness.PressBack();
  EXPECT_FALSE(harness.IsShown(kBriefing)) << "the briefing's OK, pressed by the key";
  EXPECT_TRUE(Running()) << "and nothing more";

  harness.PressBack();
  EXPECT_TRUE(Paused());
  harness.PressBack();
  EXPECT_TRUE(Running()) << "the key on the pause menu resumes";

  harness.PressBack();
  Click("Canvas/PauseMenu/Help");
  harness.PressBack();
  EXPECT_FALSE(harness.IsShown("Canvas/HelpScreen"));
  EXPECT_TRUE(Paused()) << "the help closes, the pause menu stays";

  Click("Canvas/PauseMenu/Quit");
  harness.PressBack();
  EXPECT_FALSE(harness.IsShown("Canvas/GameExit"));
  EXPECT_TRUE(Paused()) << "the leave-level dialog closes, the level stays";
  EXPECT_EQ(harness.Engine().ActiveSceneName(), "GamePlay");

  harness.PressBack();
  EXPECT_TRUE(Running());
}

TEST_F(PauseOnBackTest, LosingTheFocusPausesAndAnEndedLevelKeepsItsPanel) {
  Click("Canvas/HUD/ObjectivePanel/Ok");
  harness.Engine().App().SetFocused(false);
  harness.Game().Frame();
  EXPECT_TRUE(Paused());
  harness.Engine().App().SetFocused(true);
  harness.PressBack();
  EXPECT_TRUE(Running());

  TaskManager& tasks = *harness.Engine().FindByPath("TaskManager")->GetComponent<TaskManager>();
  while (harness.LevelController().IsPlaying()) {
    tasks.TaskComplete();
  }
  harness.Game().Wait(3.0);
  ASSERT_TRUE(harness.IsShown("Canvas/LevelComplete"));
  harness.PressBack();
  EXPECT_TRUE(Running()) << "no pause menu over the end panel";
  EXPECT_TRUE(harness.IsShown("Canvas/LevelComplete"));
}

TEST_F(PauseOnBackTest, WhileTheLevelIsLeftTheKeyChangesNothing) {
  harness.PressBack();
  harness.PressBack();
  ASSERT_TRUE(Paused());
  Click("Canvas/PauseMenu/MainMenu");
  harness.PressBack();
  EXPECT_TRUE(harness.IsShown("Canvas/LoadingScreen"));
  EXPECT_TRUE(Paused()) << "the level behind the loading panel does not resume";
}

}  // namespace
