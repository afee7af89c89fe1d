// Draws every screen of the game's UI off screen and writes each as a PNG, for looking at the
// menus, panels and house advertisements without playing: md_ui_screenshots OUTPUT_FOLDER.
// The 3D world is not drawn; a sky colour stands behind the UI. Needs a display (Xvfb will do).
#include <filesystem>
#include <functional>
#include <iostream>
#include <string>

#include "app/HeadlessGame.h"
#include "core/GameManager.h"
#include "platform/ads/AdsPackage.h"
#include "platform/backend/ui/UiRenderer.h"
#include "platform/engine/Engine.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Text.h"
#include "screens/Dunrik_LevelSelection.h"
#include "tools/OffscreenShots.h"

namespace {

// Drives the game and photographs its UI. Shoot draws and advances the advertisements but runs no
// game frame, while the waits run game frames and draw nothing, so whatever the game itself must
// do has to be waited for before the shot. The surface, renderer and game are held by reference
// and must outlive the shooter.
class Shooter {
 public:
  Shooter(OffscreenShots& shots, backend::UiRenderer& ui, HeadlessGame& game)
      : shots_(shots), ui_(ui), game_(game) {}

  // Draws a few frames (animations settle) and writes the last one.
  bool Shoot(const std::string& name, int frames = 4) {
    for (int i = 0; i < frames; ++i) {
      // Cleared on every pass, or the UI would be drawn over the previous frame's picture.
      shots_.Surface().Clear(0.55f, 0.76f, 0.93f);
      // The advertisements play on, as in a window; no game frame runs.
      ads::AdsPackage::Instance().Advance(engine::RealSeconds{HeadlessGame::kFrameSeconds});
      // The UI is handed its own time step, so its animations move on although the game stands
      // still.
      ui_.Render(game_.Engine(), kShotSize, HeadlessGame::kFrameSeconds);
    }
    return shots_.Write(name, kShotSize.width, kShotSize.height, shots_.Surface().ReadPixels());
  }

  // A click that fails is printed and the run goes on, so the remaining screens are still
  // attempted.
  void Click(const std::string& path) {
    const std::string problem = game_.Click(path);
    if (!problem.empty()) {
      std::cerr << "click " << path << ": " << problem << "\n";
    }
  }

  // Switches an object on or off directly, without pressing the button that would normally do it.
  void Show(const std::string& path, bool shown) {
    if (engine::SceneObject* object = game_.Engine().FindByPath(path)) {
      object->SetActive(shown);
    } else {
      std::cerr << "no object " << path << "\n";
    }
  }

  // Frames until the object at the path is shown, for at most the seconds.
  void WaitUntilShown(const std::string& path, double seconds) {
    // Sixty frames are counted to a second, so 10.0 allows 600. The check comes before the frame,
    // so an object already shown costs none.
    for (int i = 0; i < static_cast<int>(seconds * 60); ++i) {
      const engine::SceneObject* object = game_.Engine().FindByPath(path);
      if (object != nullptr && object->ActiveInHierarchy()) {
        return;
      }
      game_.Frame();
    }
    std::cerr << path << " did not show\n";
  }

  // Waits at most 1800 frames for the scene to become the active one, then runs two more. It
  // returns in the same way when the scene never came, and a scene already active costs only those
  // two frames.
  void WaitFor(const std::string& scene) {
    for (int i = 0; i < 60 * 30 && game_.Engine().ActiveSceneName() != scene; ++i) {
      game_.Frame();
    }
    game_.Frames(2);
  }

 private:
  OffscreenShots& shots_;
  backend::UiRenderer& ui_;
  HeadlessGame& game_;
};

// Walks from the first start to the level list. The order matters, as each click needs the screen
// that the step before it left open.
void ShootMenus(Shooter& shot, HeadlessGame& game) {
  game.Start();
  game.Frames(2);
  shot.Shoot("01_splash_consent");
  shot.Click("Canvas/ConsentPanel/Accept");
  game.Frames(2);
  shot.Shoot("02_splash_privacy");
  shot.Click("Canvas/PrivacyPanel/Continue");
  shot.WaitFor("MainMenu");
  shot.Shoot("03_main_menu", 30);
  shot.Click("Canvas/Exit");
  shot.Shoot("04_main_menu_exit");
  // The dialogue is hidden by hand so that the menu is clear for the next click and shot.
  shot.Show("Canvas/ExitDialogue", false);
  shot.Click("Canvas/Help");
  shot.Shoot("05_main_menu_help");
  shot.Show("Canvas/HelpScreen", false);
  shot.Click("Canvas/Store");
  game.Frames(2);
  shot.Shoot("05b_main_menu_store");
  shot.Click("Canvas/StorePanel/Close");
  shot.Click("Canvas/Play");
  shot.WaitFor("ModeSelection");
  shot.Shoot("06_mode_selection", 30);
  shot.Click("Canvas/ListPanel/ModesList/Default");
  game.Frames(30);
  shot.Shoot("07_loading");
  shot.WaitFor("LevelSelection");
  // The level pictures pop up one after another.
  game.Wait(6.0);
  shot.Shoot("08_level_selection_list");
}

// Must follow ShootMenus, as it begins with the level selection's Back button. Leaving and coming
// in again gives a new screen whose style can still be changed.
void ShootSingleLevelSelection(Shooter& shot, HeadlessGame& game) {
  shot.Click("Canvas/Back");
  shot.WaitFor("ModeSelection");
  shot.Click("Canvas/ListPanel/ModesList/Default");
  // Not WaitFor, whose two extra frames would let the screen start before its style is set below.
  for (int i = 0; i < 60 * 30 && game.Engine().ActiveSceneName() != "LevelSelection"; ++i) {
    game.Frame();
  }
  // The display style is authored; set it before the screen starts.
  if (engine::SceneObject* controller = game.Engine().FindByPath("LevelSelectionController")) {
    controller->GetComponent<Dunrik_LevelSelection>()->selectedType = ShowType::single;
  }
  game.Wait(1.0);
  shot.Shoot("09_level_selection_single");
  // The message is filled in and shown by hand, so the popup can be drawn without a real request
  // for a video.
  if (engine::SceneObject* message = game.Engine().FindByPath("Canvas/MessagePopup/Message")) {
    message->GetComponent<engine::Text>()->SetText("No video is ready yet. Please try again soon.");
  }
  shot.Show("Canvas/MessagePopup", true);
  shot.Shoot("09b_message_popup");
  shot.Show("Canvas/MessagePopup", false);
}

void ShootGameplay(Shooter& shot, HeadlessGame& game) {
  engine::Engine& engine = game.Engine();
  // Level 2 runs against the clock, so its HUD shows the countdown.
  GameManager::Instance().CurrentLevel = 2;
  engine.LoadScene("GamePlay");
  shot.WaitUntilShown("Canvas/HUD/ObjectivePanel/Ok", 10.0);
  shot.Shoot("10_gameplay_objective");
  shot.Click("Canvas/HUD/ObjectivePanel/Ok");
  game.Wait(1.0);
  shot.Shoot("11_gameplay_hud");
  shot.Click("Canvas/HUD/Pause");
  shot.Shoot("12_pause_menu");
  shot.Click("Canvas/PauseMenu/Resume");
  game.Frames(2);
  // Loses the level at once instead of waiting for the countdown to run out.
  GameManager::Instance().GameLoose(1);
  shot.WaitUntilShown("Canvas/LevelFailed", 10.0);
  game.Wait(1.0);
  shot.Shoot("13_level_failed");
  // Set before Retry is pressed, so that 1 is the current level when play begins again.
  GameManager::Instance().CurrentLevel = 1;
  shot.Click("Canvas/LevelFailed/Retry");
  // The scene left behind has this same name, so this wait may end at once; the wait for the
  // objective panel is the one that counts.
  shot.WaitFor("GamePlay");
  shot.WaitUntilShown("Canvas/HUD/ObjectivePanel/Ok", 10.0);
  shot.Click("Canvas/HUD/ObjectivePanel/Ok");
  // Completes the objectives one by one with two frames for the game to follow each. The limit of
  // 20 keeps a count that does not fall from holding the tool forever.
  for (int i = 0; i < 20 && GameManager::Instance().Objectives() > 0; ++i) {
    GameManager::Instance().TaskComplete();
    game.Frames(2);
  }
  shot.WaitUntilShown("Canvas/LevelComplete", 10.0);
  game.Wait(2.0);
  shot.Shoot("14_level_complete");
}

// Calls the advertisement package directly over the main menu. Each advertisement is put away
// before the next is shown, so that no two share a shot.
void ShootAds(Shooter& shot, HeadlessGame& game) {
  game.Engine().LoadScene("MainMenu");
  game.Frames(2);
  ads::AdsPackage& ads = ads::AdsPackage::Instance();
  ads.Initialize();
  ads.ShowBanner(ads::BannerPosition::Top, ads::BannerKind::Smart);
  shot.Shoot("15_banner");
  ads.HideBanner();
  ads.ShowInterstitial();
  shot.Shoot("16_interstitial_countdown", 30);
  // Shoot moves the advertisement's clock on, so this picture comes 230 frames after the opening:
  // the 30 of the shot before and 200 more.
  shot.Shoot("17_interstitial_closable", 200);
  ads.CloseInterstitial();
  ads.ShowRewarded([](bool, std::string) {});
  shot.Shoot("18_rewarded_video", 120);
  ads.FinishRewarded(false);
}

}  // namespace

// The four parts run in this order because each starts from where the last one left the game. The
// renderer is declared after the shots, so it is destroyed while their surface still exists.
int main(int argc, char** argv) {
  OffscreenShots shots("md_ui_screenshots", argc, argv);
  if (shots.ExitCode() != 0) {
    return shots.ExitCode();
  }
  HeadlessGame& game = shots.Game();
  backend::UiRenderer ui;
  std::string error;
  if (!ui.Init(game.Engine(), error)) {
    std::cerr << error << "\n";
    return 1;
  }
  Shooter shot(shots, ui, game);
  ShootMenus(shot, game);
  ShootSingleLevelSelection(shot, game);
  ShootGameplay(shot, game);
  ShootAds(shot, game);
  return 0;
}
