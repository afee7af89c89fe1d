// The advertising package: consent, initialisation, banner, interstitial and rewarded video,
// serving local "house" advertisements only; nothing goes to a network. It also keeps the house
// advertisements' timing on real time, so a window and a headless run follow the same rule;
// a window only draws what it reads here and passes the player's close presses on.
// Main thread only, no threads. The single instance lives until ResetInstance; consent is kept
// across runs in the data directory, everything else lasts one run.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "platform/engine/Time.h"

namespace ads {

enum class Consent { NotSet, Accepted, Denied };

enum class BannerPosition { Top, Bottom };

// Standard is a fixed-size strip; Smart spans the screen width.
enum class BannerKind { Standard, Smart };

// Called exactly once per show request: completed is true when the video was watched to the
// end; advertiser names the network that served it (always kAdvertiser here).
using RewardedCallback = std::function<void(bool completed, std::string advertiser)>;

// Told when a full-screen advertisement comes on screen (true) and when it leaves it (false),
// as a game that stands still behind its advertisements needs to know.
using FullScreenListener = std::function<void(bool onScreen)>;

class AdsPackage {
 public:
  static constexpr std::string_view kAdvertiser = "House";
  // The interstitial's close control works only once this much real time has passed.
  static constexpr engine::RealSeconds kInterstitialCountdown{3.0};
  // The rewarded "video" ends as watched after playing this long.
  static constexpr engine::RealSeconds kRewardedLength{5.0};
  // The frequency cap: after an interstitial has left the screen, the next one is refused until
  // this much real time of play has passed (Advance counts it; time under a full-screen
  // advertisement is not play). The first of a run is never held back.
  static constexpr engine::RealSeconds kInterstitialInterval{90.0};
  // A stalled frame (a debugger stop, a slow disk) plays at most this much of an advertisement,
  // so it cannot skip the video.
  static constexpr engine::RealSeconds kLongestStep{0.25};
  // The consent file in the data directory: {"consent": "Accepted"} or {"consent": "Denied"}.
  static constexpr std::string_view kConsentFileName = "AdsConsent.json";

  // Created on first access; creation reads the consent file once.
  static AdsPackage& Instance();
  // Ends the current instance, as the end of a run does: the next Instance() starts uninitialised
  // and reads consent again. A rewarded video still on screen is dropped without its callback.
  static void ResetInstance();

  AdsPackage(const AdsPackage&) = delete;
  AdsPackage& operator=(const AdsPackage&) = delete;

  // True when an answer was recorded in an earlier run or earlier in this one.
  bool IsConsentRecorded() const { return consent_ != Consent::NotSet; }
  Consent GetConsent() const { return consent_; }
  // Takes effect at once and is written through to the consent file. A failed write logs an
  // error and the answer is kept for this run only.
  void RecordConsent(bool accept);

  // Once per run; before it nothing is ready and every show request is refused.
  void Initialize() { initialized_ = true; }
  bool IsInitialized() const { return initialized_; }

  // The banner stays shown, across scene changes, until hidden; showing it again moves it.
  // Refused with a warning before Initialize.
  void ShowBanner(BannerPosition position, BannerKind kind);
  void HideBanner() { bannerShown_ = false; }
  // Readings for the renderer; position and kind are those of the last banner shown.
  bool IsBannerShown() const { return bannerShown_; }
  BannerPosition GetBannerPosition() const { return bannerPosition_; }
  BannerKind GetBannerKind() const { return bannerKind_; }

  // A full-screen advertisement can be shown while the package is initialised, its kind is
  // ready and no other full-screen advertisement is on screen; an interstitial also only once
  // the frequency cap lets it. House ads are ready by default.
  bool IsInterstitialReady() const { return InterstitialRefusal().empty(); }
  bool IsRewardedReady() const { return FullScreenRefusal(rewardedReady_).empty(); }
  void SetInterstitialReady(bool ready) { interstitialReady_ = ready; }
  void SetRewardedReady(bool ready) { rewardedReady_ = ready; }

  // Puts the interstitial on screen until it is closed; the caller does not wait for it.
  // Refused with a warning when it is not ready.
  void ShowInterstitial();
  // Takes the interstitial off screen at once, countdown or not (a run without a screen).
  void CloseInterstitial();
  bool IsInterstitialOnScreen() const { return interstitialOnScreen_; }
  int InterstitialsShown() const { return interstitialsShown_; }

  // Puts the rewarded video on screen until FinishRewarded. When it is not ready, the request is
  // refused with a warning and onClosed is called at once with completed false.
  void ShowRewarded(RewardedCallback onClosed);
  // Ends the video on screen and calls its callback with watchedToEnd; nothing on screen: no-op.
  // The callback may start another video.
  void FinishRewarded(bool watchedToEnd);
  bool IsRewardedOnScreen() const { return rewardedOnScreen_; }
  int RewardedShown() const { return rewardedShown_; }

  bool IsFullScreenShown() const { return interstitialOnScreen_ || rewardedOnScreen_; }
  // The one listener, replacing any earlier one; empty for none. It is told of every change
  // from now on: a rewarded video leaves the screen before its callback runs.
  void SetFullScreenListener(FullScreenListener listener) {
    fullScreenListener_ = std::move(listener);
  }
  // Plays the full-screen advertisement on screen for a frame of the given real time. Its clock
  // starts at the first frame after it was shown; a rewarded video that has played its length
  // is finished as watched. Called once per frame by whoever runs the frames.
  void Advance(engine::RealSeconds frame);
  // How long the full-screen advertisement on screen has played; 0 when none is.
  engine::RealSeconds FullScreenPlayed() const;
  // Whether its close control works now: the interstitial's once its countdown has run out,
  // the rewarded video's at any time. False when none is on screen.
  bool CanClose() const;
  // The close control pressed: closes the interstitial, or ends the rewarded video as not
  // watched. False, with nothing changed, while CanClose is false.
  bool Close();

 private:
  AdsPackage();

  void LoadConsent();
  void RestartFullScreenClock();
  void TellFullScreen(bool onScreen) const;
  // Why a full-screen advertisement cannot be shown now; empty when it can.
  std::string_view FullScreenRefusal(bool kindReady) const;
  std::string InterstitialRefusal() const;

  Consent consent_ = Consent::NotSet;
  bool initialized_ = false;
  bool bannerShown_ = false;
  BannerPosition bannerPosition_ = BannerPosition::Top;
  BannerKind bannerKind_ = BannerKind::Smart;
  bool interstitialReady_ = true;
  bool interstitialOnScreen_ = false;
  int interstitialsShown_ = 0;
  // Play since the last interstitial left the screen; none before the first.
  std::optional<engine::RealSeconds> sinceInterstitial_;
  bool rewardedReady_ = true;
  bool rewardedOnScreen_ = false;
  int rewardedShown_ = 0;
  RewardedCallback rewardedCallback_;
  FullScreenListener fullScreenListener_;
  // The clock of the full-screen advertisement on screen: started by the first Advance.
  bool fullScreenStarted_ = false;
  engine::RealSeconds fullScreenPlayed_;
};

}  // namespace ads
