/*
 * Runs a loading move as one routine: the optional interstitial, the wait, then a background load
 * polled once a frame.
 */
#include "flow/LevelStart.h"

#include "economy/Dunrik_AdsManager.h"
#include "platform/engine/Engine.h"

namespace {

void ShowProgress(const engine::ComponentRef<engine::Image>& bar, float progress) {
  if (bar) {
    bar->SetFillAmount(progress >= 0.9f ? 1.0f : progress);
  }
}

}  // namespace

// The settings come by value, so they live in the routine across its suspensions; the engine is a
// reference and must outlive it.
engine::Routine LevelStart(engine::Engine& engine, LevelStartSettings settings) {
  if (settings.showInterstitial) {
    Dunrik_AdsManager::ShowInterstitial("Loading Screen");
  }
  co_await engine::WaitForRealSeconds(settings.wait);
  const auto load = engine.LoadSceneInBackground(settings.sceneName);
  ShowProgress(settings.fillBar, load->Progress());
  while (!load->Done()) {
    co_await engine::NextFrame{};
    // Read again after the frame, so the bar also gets the reading of the frame in which the load
    // finishes.
    ShowProgress(settings.fillBar, load->Progress());
  }
}
