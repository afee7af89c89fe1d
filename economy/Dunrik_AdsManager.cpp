/*
 * Forwards the game's advertising calls to the single ads package and ties its full-screen state
 * to the engine's clock and sound. Showing an interstitial or a banner initialises the package
 * first when needed; the other calls go straight to it and leave that step to the caller.
 * HoldGameDuringFullScreen installs a listener that goes on working after it returns.
 */
#include "economy/Dunrik_AdsManager.h"

#include <string>
#include <utility>

#include "platform/ads/AdsPackage.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"

namespace {

// The splash screen initialises the package, but any screen may be opened first.
ads::AdsPackage& InitializedPackage() {
  ads::AdsPackage& package = ads::AdsPackage::Instance();
  if (!package.IsInitialized()) {
    package.Initialize();
  }
  return package;
}

}  // namespace

void Dunrik_AdsManager::ShowInterstitial(std::string_view SceneName) {
  ads::AdsPackage& package = InitializedPackage();
  // Written before the readiness test, so the log shows the request even when no interstitial
  // appears.
  engine::LogInfo("Init Ad:---- " + std::string(SceneName));
  if (package.IsInterstitialReady()) {
    package.ShowInterstitial();
  }
}

void Dunrik_AdsManager::ShowBanner(BannerPosition position) {
  const ads::BannerPosition at =
      position == BannerPosition::Top ? ads::BannerPosition::Top : ads::BannerPosition::Bottom;
  InitializedPackage().ShowBanner(at, ads::BannerKind::Smart);
}

void Dunrik_AdsManager::HideBanner() {
  ads::AdsPackage::Instance().HideBanner();
}

bool Dunrik_AdsManager::IsConsentRecorded() {
  return ads::AdsPackage::Instance().IsConsentRecorded();
}

bool Dunrik_AdsManager::IsConsentAccepted() {
  return ads::AdsPackage::Instance().GetConsent() == ads::Consent::Accepted;
}

void Dunrik_AdsManager::RecordConsent(bool accept) {
  ads::AdsPackage::Instance().RecordConsent(accept);
}

void Dunrik_AdsManager::Initialize() {
  ads::AdsPackage::Instance().Initialize();
}

bool Dunrik_AdsManager::IsInitialized() {
  return ads::AdsPackage::Instance().IsInitialized();
}

bool Dunrik_AdsManager::IsRewardedReady() {
  return ads::AdsPackage::Instance().IsRewardedReady();
}

void Dunrik_AdsManager::ShowRewarded(RewardedCallback onClosed) {
  ads::AdsPackage::Instance().ShowRewarded(std::move(onClosed));
}

bool Dunrik_AdsManager::IsRewardedOnScreen() {
  return ads::AdsPackage::Instance().IsRewardedOnScreen();
}

// The listener keeps a reference to the engine, so the engine must still exist whenever the
// package reports a change. Time and audio are held and released together, both here and in the
// listener, so neither runs on without the other.
void Dunrik_AdsManager::HoldGameDuringFullScreen(engine::Engine& engine) {
  ads::AdsPackage& package = ads::AdsPackage::Instance();
  package.SetFullScreenListener([&engine](bool onScreen) {
    engine.Time().SetHeld(onScreen);
    engine.Audio().SetHeld(onScreen);
  });
  // An advertisement already up holds the game at once.
  engine.Time().SetHeld(package.IsFullScreenShown());
  engine.Audio().SetHeld(package.IsFullScreenShown());
}
