// The part every screen composes: the scenes it leads back and forward to, its loading panel
// with the progress bar, the moves between them and the start of a screen. A screen holds one
// as its member `flow`, binds its fields flat (`.Part(&Self::flow)`, so a scene authors them as
// the screen's own) and forwards its named operations here. Each screen uses the moves it has:
// the splash screen only NextScene, the main menu no back move. Lives as long as its screen.
#pragma once

#include <string>

#include "core/Scenes.h"
#include "flow/LevelStart.h"
#include "platform/engine/AuthoredValue.h"
#include "platform/engine/Image.h"
#include "platform/engine/ObjectRef.h"
#include "platform/engine/Routine.h"
#include "platform/engine/Time.h"

namespace engine {
class Engine;
}

// Whether a forward move asks for an interstitial before it waits ("Loading Screen").
enum class LoadingAd { None, Interstitial };

struct ScreenFlow {
  // The real-time wait before a forward move's load, on every screen but the main menu.
  static constexpr engine::RealSeconds kLoadingWait{3.0};

  // Authored. Every member has an initialiser, so a screen names only the scenes it sets.
  Scenes PreviousScene = Scenes::MainMenu;  // the back control and the back key, at once
  Scenes NextScene = Scenes::MainMenu;
  engine::ObjectRef LoadingScreen{};
  engine::ComponentRef<engine::Image> FillBar{};  // the bar inside LoadingScreen

  static const engine::RecordFields<ScreenFlow>& Fields();

  // The start of every screen, once per scene: the game initialised (once per process, so the
  // first screen opened starts the game), the game clock at normal speed and the sound playing
  // (a level left from its pause panel stops both).
  static void StartScreen(engine::Engine& engine);
  // An empty bar and a hidden loading panel, so a screen re-entered after a load shows neither.
  void HideLoading() const;

  // Loads the scene at once by name: no loading panel, no bar, no advertisement.
  static void LoadAtOnce(engine::Engine& engine, Scenes scene);
  // Leaves for PreviousScene at once.
  void Back(engine::Engine& engine) const;
  // Every frame: a press of the back key that reached the screen leaves for PreviousScene at
  // once.
  void BackOnKey(engine::Engine& engine) const;
  // The back key was pressed in this frame and neither a full-screen advertisement nor a shown
  // dialog took the press (engine::BackKey): the screen behind them acts on it.
  static bool BackPressed(engine::Engine& engine);
  // Shows LoadingScreen and returns the loading routine to target, filling FillBar. The screen
  // starts it as its own routine, so it ends with the screen's scene.
  engine::Routine Forward(engine::Engine& engine, Scenes target, LoadingAd ad,
                          engine::RealSeconds wait) const;
  // An interstitial for the placement (Dunrik_AdsManager's ShowInterstitial).
  static void ShowAds(const std::string& SceneName);
};
