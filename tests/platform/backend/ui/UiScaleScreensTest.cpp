// Every shipped screen at UI scales of 150% and 75%, laid out as a 1280x720 window lays it out:
// each shown control and text lies on the screen, and no two texts of a screen or of one dialog
// come to overlap that do not at 100% (a text shrinks to fit its rectangle, so a text on screen
// and clear of the others is not cut off). The main menu with its help, store and daily reward,
// mode and level selection, the garage, and a level's briefing, HUD, pause menu and result
// panels.
#include <gtest/gtest.h>

#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "core/GameManager.h"
#include "platform/backend/ui/UiLayout.h"
#include "platform/engine/Dialog.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Text.h"
#include "tests/fixtures/GameHarness.h"

namespace backend {
namespace {

constexpr FrameSize kWindow{1280, 720};
// Reference units an edge may stand past the screen's: rounding.
constexpr float kEdge = 1.0f;

std::string PathOf(const engine::SceneObject& object) {
  std::string path = object.Name();
  for (const engine::SceneObject* up = object.Parent(); up != nullptr; up = up->Parent()) {
    path = up->Name() + "/" + path;
  }
  return path;
}

// The dialog an object lies in, nullptr for the screen beneath the dialogs.
const engine::SceneObject* DialogOf(const engine::SceneObject* object) {
  for (; object != nullptr; object = object->Parent()) {
    if (object->GetComponent<engine::Dialog>() != nullptr) {
      return object;
    }
  }
  return nullptr;
}

bool Overlap(const engine::UiRect& a, const engine::UiRect& b) {
  return a.min.x < b.max.x - kEdge && b.min.x < a.max.x - kEdge && a.min.y < b.max.y - kEdge &&
         b.min.y < a.max.y - kEdge;
}

bool OnScreen(const engine::UiRect& rect, const glm::vec2& reference) {
  return rect.min.x >= -kEdge && rect.min.y >= -kEdge && rect.max.x <= reference.x + kEdge &&
         rect.max.y <= reference.y + kEdge;
}

bool HasText(const UiItem& item) {
  return item.text != nullptr && !item.text->text.empty();
}

// What a player must be able to see and reach: shown texts and controls, outside scroll lists,
// whose panels slide out of sight by design.
std::map<const engine::SceneObject*, UiItem> Seen(const std::vector<UiItem>& items) {
  std::map<const engine::SceneObject*, UiItem> seen;
  for (const UiItem& item : items) {
    if (!item.clipped && (HasText(item) || item.control == item.object)) {
      seen.emplace(item.object, item);
    }
  }
  return seen;
}

class UiScaleScreensTest : public ::testing::Test {
 protected:
  // The faults of the screen now shown at the UI scale, one a line.
  std::string Faults(float uiScale) {
    const UiFrame authored = UiFrame::For(kWindow);
    const UiFrame frame = UiFrame::For(kWindow, uiScale);
    const auto before = Seen(CollectUiItems(harness.Engine(), authored.reference));
    const auto after = Seen(CollectUiItems(harness.Engine(), frame.reference, uiScale));
    std::ostringstream faults;
    for (const auto& [object, item] : after) {
      const auto was = before.find(object);
      if (was != before.end() && OnScreen(was->second.rect, authored.reference) &&
          !OnScreen(item.rect, frame.reference)) {
        faults << PathOf(*object) << " is off the screen\n";
      }
    }
    for (auto a = after.begin(); a != after.end(); ++a) {
      for (auto b = std::next(a); b != after.end(); ++b) {
        if (!HasText(a->second) || !HasText(b->second) ||
            DialogOf(a->first) != DialogOf(b->first) || !Overlap(a->second.rect, b->second.rect)) {
          continue;
        }
        const auto wasA = before.find(a->first);
        const auto wasB = before.find(b->first);
        if (wasA != before.end() && wasB != before.end() &&
            !Overlap(wasA->second.rect, wasB->second.rect)) {
          faults << PathOf(*a->first) << " comes over " << PathOf(*b->first) << "\n";
        }
      }
    }
    return faults.str();
  }
  void Check(const std::string& stop) {
    for (const float uiScale : {1.5f, 0.75f}) {
      EXPECT_EQ(Faults(uiScale), "") << stop << " at " << uiScale * 100 << "%";
    }
  }
  void Click(const std::string& path) {
    ASSERT_EQ(harness.Game().Click(path), "") << path;
    harness.Game().Frames(2);
  }
  // Frames until the object at the path is shown, for at most ten seconds.
  bool WaitUntilShown(const char* path) {
    for (int i = 0; i < 600 && !harness.IsShown(path); ++i) {
      harness.Game().Frame();
    }
    return harness.IsShown(path);
  }
  void Open(const char* scene) {
    harness.Engine().LoadScene(scene);
    harness.Game().Wait(3.0);
  }

  GameHarness harness;
};

TEST_F(UiScaleScreensTest, TheMenusAndTheirPanelsFitAtEveryScale) {
  harness.Game().Start("MainMenu");
  harness.Game().Wait(1.0);
  Check("main menu");
  Click("Canvas/Help");
  Check("help");
  Click("Canvas/HelpScreen/Close");
  Click("Canvas/Store");
  Check("store");
  Click("Canvas/StorePanel/Close");
  Click("Canvas/DailyReward");
  Check("daily reward");
  Open("ModeSelection");
  Check("mode selection");
  GameManager::Instance().CurrentMode = "Default";
  Open("LevelSelection");
  harness.Game().Wait(5.0);
  Check("level selection");
  Open("PlayerSelection");
  Check("garage");
}

TEST_F(UiScaleScreensTest, ALevelsPanelsAndHudFitAtEveryScale) {
  harness.OpenBriefing("Default", 2);
  Check("briefing");
  harness.DismissBriefing();
  harness.Game().Wait(1.0);
  Check("HUD");
  Click("Canvas/HUD/Pause");
  Check("pause menu");
  Click("Canvas/PauseMenu/Resume");
  GameManager::Instance().GameLoose(0);
  ASSERT_TRUE(WaitUntilShown("Canvas/LevelFailed"));
  harness.Game().Wait(1.0);
  Check("level failed");
  harness.OpenLevel("Default", 1);
  for (int i = 0; i < 20 && GameManager::Instance().Objectives() > 0; ++i) {
    GameManager::Instance().TaskComplete();
    harness.Game().Frames(2);
  }
  ASSERT_TRUE(WaitUntilShown("Canvas/LevelComplete"));
  harness.Game().Wait(2.0);
  Check("level complete");
}

}  // namespace
}  // namespace backend
