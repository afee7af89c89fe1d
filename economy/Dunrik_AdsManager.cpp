#include "economy/Dunrik_AdsManager.h"

#include <string>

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
  engine::LogInfo("Init Ad:---- " + std::string(SceneName));
  if (package.IsInterstitialReady()) {
    package.ShowInterstitial();
  }
}

void Dunrik_AdsManager::ShowBanner(ads::BannerPosition position) {
  InitializedPackage().ShowBanner(position, ads::BannerKind::Smart);
}

void Dunrik_AdsManager::HideBanner() {
  ads::AdsPackage::Instance().HideBanner();
}
