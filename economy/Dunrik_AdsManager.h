// The game's one door to the advertising package: interstitial and banner, initialising the
// package on demand, the consent and rewarded-video operations that screens use, passed
// through as the package states them, and the game standing still behind a full-screen
// advertisement. No state of its own; main thread only.
#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace engine {
class Engine;
}

// The package stays behind this door: the layers above economy cannot include platform/ads, so
// the values they exchange with it are the door's own.
class Dunrik_AdsManager {
 public:
  enum class BannerPosition { Top, Bottom };
  // Called once when a rewarded video closes: completed when it was watched to the end;
  // advertiser names the network that served it, for log lines.
  using RewardedCallback = std::function<void(bool completed, std::string advertiser)>;

  Dunrik_AdsManager() = delete;

  // Logs "Init Ad:---- " followed by SceneName (the placement), then shows an interstitial
  // only if one is ready at this moment; otherwise nothing more happens.
  static void ShowInterstitial(std::string_view SceneName);
  // Shows the smart banner at position; it stays up across scene changes until hidden.
  static void ShowBanner(BannerPosition position);
  // Hides the banner; does not initialise the package.
  static void HideBanner();

  // The player's advertising consent, kept by the package across runs. Recording it takes
  // effect at once; a failed write keeps it for this run only (the package logs why).
  static bool IsConsentRecorded();
  // The consent last recorded is "accepted" (not set and denied are not).
  static bool IsConsentAccepted();
  static void RecordConsent(bool accept);
  // Initialises the package whether or not it already is; the splash screen does so once the
  // consent step is over.
  static void Initialize();
  // True once the package was initialised in this run.
  static bool IsInitialized();

  // A rewarded video: ready now (never before initialisation), and shown with onClosed called
  // exactly once when it closes. Not ready: refused with a warning, onClosed called at once
  // with completed false.
  static bool IsRewardedReady();
  static void ShowRewarded(RewardedCallback onClosed);
  // A rewarded video is on screen now (shown and not yet closed).
  static bool IsRewardedOnScreen();

  // From now on, on every screen, the engine's game time and audio are held while a full-screen
  // advertisement is on screen (time scale 0, audio paused), and the game's own time scale and
  // pause apply again when it closes, including any the game set meanwhile (a screen that
  // started behind it). Once per run, by whoever runs the frames; the package's instance must
  // not outlive the engine (a new run ends both).
  static void HoldGameDuringFullScreen(engine::Engine& engine);
};
