/*
 * Gives screens their common start, their immediate moves and their loading move. Back and the
 * back key end in LoadAtOnce, while Forward shows the loading panel and leaves the advertisement,
 * the wait, the load and the bar to LevelStart.
 */
#include "flow/ScreenFlow.h"

#include "core/GameManager.h"
#include "economy/Dunrik_AdsManager.h"
#include "platform/engine/Engine.h"
#include "platform/engine/EnumNames.h"
#include "platform/engine/InputState.h"
#include "platform/engine/SceneObject.h"

const engine::RecordFields<ScreenFlow>& ScreenFlow::Fields() {
  static const auto fields = engine::RecordFields<ScreenFlow>()
                                 .Field("PreviousScene", &ScreenFlow::PreviousScene)
                                 .Field("NextScene", &ScreenFlow::NextScene)
                                 .Field("LoadingScreen", &ScreenFlow::LoadingScreen)
                                 .Field("FillBar", &ScreenFlow::FillBar);
  return fields;
}

void ScreenFlow::StartScreen(engine::Engine& engine) {
  GameManager::Instance().InitializeGame(engine);
  engine.Time().SetTimeScale(1.0);
  engine.Audio().SetPaused(false);
}

// A screen without a bar still gets its panel hidden.
void ScreenFlow::HideLoading() const {
  if (FillBar) {
    FillBar->SetFillAmount(0.0f);
  }
  engine::SetShown(LoadingScreen, false);
}

void ScreenFlow::LoadAtOnce(engine::Engine& engine, Scenes scene) {
  // The enumerator's name is the scene's name, so renaming one means renaming the other.
  engine.LoadScene(engine::NameOf(scene));
}

void ScreenFlow::Back(engine::Engine& engine) const {
  LoadAtOnce(engine, PreviousScene);
}

void ScreenFlow::BackOnKey(engine::Engine& engine) const {
  if (BackPressed(engine)) {
    Back(engine);
  }
}

bool ScreenFlow::BackPressed(engine::Engine& engine) {
  return engine.Input().WasPressed(engine::Key::Back);
}

// A plain function, not a coroutine: the panel is already shown when the caller receives the
// routine. The target's name and the bar reference are copied into the settings, so the routine
// does not read this ScreenFlow later.
engine::Routine ScreenFlow::Forward(engine::Engine& engine, Scenes target, LoadingAd ad,
                                    engine::RealSeconds wait) const {
  engine::SetShown(LoadingScreen, true);
  return LevelStart(engine, LevelStartSettings{ad == LoadingAd::Interstitial, wait,
                                               engine::NameOf(target), FillBar});
}

void ScreenFlow::ShowAds(const std::string& SceneName) {
  Dunrik_AdsManager::ShowInterstitial(SceneName);
}
