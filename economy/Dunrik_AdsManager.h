// The game's static advertising calls: interstitial and banner, initialising the package on
// demand. No state of its own; main thread only.
#pragma once

#include <string_view>

#include "platform/ads/AdsPackage.h"

class Dunrik_AdsManager {
 public:
  Dunrik_AdsManager() = delete;

  // Logs "Init Ad:---- " followed by SceneName (the placement), then shows an interstitial
  // only if one is ready at this moment; otherwise nothing more happens.
  static void ShowInterstitial(std::string_view SceneName);
  // Shows the smart banner at position; it stays up across scene changes until hidden.
  static void ShowBanner(ads::BannerPosition position);
  // Hides the banner; does not initialise the package.
  static void HideBanner();
};
