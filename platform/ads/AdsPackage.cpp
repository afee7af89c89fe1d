/*
 * Keeps the player's consent and the state of the advertisements on screen. A full-screen request
 * passes the shared refusal checks, then raises its flag, restarts the clock and tells the
 * listener. Advance moves that clock while an advertisement is up, and otherwise counts play
 * towards the interstitial's frequency cap. Each kind leaves the screen through one method,
 * CloseInterstitial or FinishRewarded, whether Close or another caller ends it. Both flags are
 * never set together, because either one refuses a new show.
 */
#include "platform/ads/AdsPackage.h"

#include <algorithm>
#include <filesystem>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <utility>

#include "platform/engine/DataDirectory.h"
#include "platform/engine/Files.h"
#include "platform/engine/JsonText.h"
#include "platform/engine/Log.h"

namespace ads {
namespace {

// The file holds one short member; anything much larger is not ours.
constexpr std::size_t kMaxConsentFileBytes = 4096;
constexpr const char* kConsentKey = "consent";
constexpr const char* kAcceptedText = "Accepted";
constexpr const char* kDeniedText = "Denied";

// Holds the single instance in a pointer, so ResetInstance can destroy it and the next Instance
// call can build a fresh one.
std::unique_ptr<AdsPackage>& Current() {
  static std::unique_ptr<AdsPackage> current;
  return current;
}

// The recorded answer, or nullopt with why set when the text is not a consent file.
std::optional<Consent> ParseConsent(const std::string& text, std::string& why) {
  std::string failure;
  const nlohmann::json root = engine::ParseJsonText(text, failure);
  if (root.is_discarded()) {
    why = "is not valid JSON " + failure;
    return std::nullopt;
  }
  // The order matters: indexing a const object by an absent key is undefined, and get would throw
  // on a value that is not text.
  if (!root.is_object() || !root.contains(kConsentKey) || !root[kConsentKey].is_string()) {
    why = std::string("has no \"") + kConsentKey + "\" text member";
    return std::nullopt;
  }
  const std::string value = root[kConsentKey].get<std::string>();
  if (value == kAcceptedText) {
    return Consent::Accepted;
  }
  if (value == kDeniedText) {
    return Consent::Denied;
  }
  // The value is not quoted: it is the file's text.
  why = "holds an unknown consent";
  return std::nullopt;
}

}  // namespace

AdsPackage& AdsPackage::Instance() {
  if (!Current()) {
    // make_unique cannot reach the private constructor.
    Current().reset(new AdsPackage());
  }
  return *Current();
}

void AdsPackage::ResetInstance() {
  Current().reset();
}

AdsPackage::AdsPackage() {
  LoadConsent();
}

void AdsPackage::LoadConsent() {
  const std::filesystem::path path = engine::DataFilePath(kConsentFileName);
  const engine::FileRead read = engine::ReadWholeFile(path, kMaxConsentFileBytes);
  // No file simply means no answer yet, so consent stays NotSet and nothing is logged.
  if (read.outcome == engine::ReadOutcome::Missing) {
    return;
  }
  // Starts as the read's own error and is replaced when the read worked but the text was rejected.
  std::string problem = read.error;
  if (read.outcome == engine::ReadOutcome::Read) {
    std::string why;
    if (const std::optional<Consent> consent = ParseConsent(read.bytes, why)) {
      consent_ = *consent;
      return;
    }
    problem = path.string() + " " + why;
  }
  // Asking the player again is safer than guessing; the bad file is kept for inspection.
  std::string message = "Ads consent is not set: " + problem;
  // Once moved aside, the bad file no longer stands in the way of the next start, which finds none
  // and reports nothing.
  if (engine::FileExists(path)) {
    std::filesystem::path movedTo;
    const engine::FileStatus aside = engine::SetAside(path, "corrupt", movedTo);
    message += aside.Ok() ? "; the file was set aside as " + movedTo.string()
                          : "; it could not be set aside: " + aside.error;
  }
  engine::LogError(message);
}

void AdsPackage::RecordConsent(bool accept) {
  consent_ = accept ? Consent::Accepted : Consent::Denied;
  engine::FileStatus status = engine::EnsureDataDirectory();
  // The write is tried only once the directory is there, so status holds whichever step failed
  // first.
  if (status.Ok()) {
    nlohmann::json root;
    root[kConsentKey] = accept ? kAcceptedText : kDeniedText;
    status = engine::WriteFileAtomic(engine::DataFilePath(kConsentFileName), root.dump(2) + "\n");
  }
  if (!status.Ok()) {
    engine::LogError("Ads consent could not be saved (" + status.error +
                     "); it holds for this run only");
  }
}

void AdsPackage::ShowBanner(BannerPosition position, BannerKind kind) {
  if (!initialized_) {
    engine::LogWarning("Ads banner refused: the package is not initialised");
    return;
  }
  bannerShown_ = true;
  bannerPosition_ = position;
  bannerKind_ = kind;
}

// The order of the checks decides which reason is reported when several apply. The views point at
// string literals, so they stay valid after the return.
std::string_view AdsPackage::FullScreenRefusal(bool kindReady) const {
  if (!initialized_) {
    return "the package is not initialised";
  }
  if (interstitialOnScreen_ || rewardedOnScreen_) {
    return "another advertisement is on screen";
  }
  if (!kindReady) {
    return "none is ready";
  }
  return {};
}

std::string AdsPackage::InterstitialRefusal() const {
  const std::string_view refusal = FullScreenRefusal(interstitialReady_);
  if (!refusal.empty()) {
    return std::string(refusal);
  }
  // Empty until a first interstitial has closed. After 60 s of play the next is refused; at
  // exactly 90 s it is allowed.
  if (sinceInterstitial_ && *sinceInterstitial_ < kInterstitialInterval) {
    return "the last one left the screen less than " +
           std::to_string(static_cast<int>(kInterstitialInterval.value)) + " s of play ago";
  }
  return {};
}

void AdsPackage::ShowInterstitial() {
  const std::string refusal = InterstitialRefusal();
  if (!refusal.empty()) {
    engine::LogWarning("Ads interstitial refused: " + refusal);
    return;
  }
  interstitialOnScreen_ = true;
  ++interstitialsShown_;
  RestartFullScreenClock();
  TellFullScreen(true);
}

void AdsPackage::ShowRewarded(RewardedCallback onClosed) {
  const std::string_view refusal = FullScreenRefusal(rewardedReady_);
  if (!refusal.empty()) {
    engine::LogWarning("Ads rewarded video refused: " + std::string(refusal));
    if (onClosed) {
      onClosed(false, std::string(kAdvertiser));
    }
    return;
  }
  rewardedOnScreen_ = true;
  ++rewardedShown_;
  // Stored before the listener is told, so a listener that ends the video at once still gets the
  // callback run.
  rewardedCallback_ = std::move(onClosed);
  RestartFullScreenClock();
  TellFullScreen(true);
}

void AdsPackage::CloseInterstitial() {
  // Without this check a stray call would restart the frequency cap.
  if (!interstitialOnScreen_) {
    return;
  }
  interstitialOnScreen_ = false;
  sinceInterstitial_ = engine::RealSeconds{};
  TellFullScreen(false);
}

void AdsPackage::FinishRewarded(bool watchedToEnd) {
  if (!rewardedOnScreen_) {
    return;
  }
  // Cleared before the call: the callback may start the next video, or end this instance.
  rewardedOnScreen_ = false;
  // Moving the callback into a local leaves the member free for a video started from inside it,
  // and keeps the function alive while it runs.
  RewardedCallback onClosed = std::exchange(rewardedCallback_, nullptr);
  TellFullScreen(false);
  if (onClosed) {
    onClosed(watchedToEnd, std::string(kAdvertiser));
  }
}

void AdsPackage::TellFullScreen(bool onScreen) const {
  if (fullScreenListener_) {
    fullScreenListener_(onScreen);
  }
}

void AdsPackage::RestartFullScreenClock() {
  fullScreenStarted_ = false;
  fullScreenPlayed_ = {};
}

void AdsPackage::Advance(engine::RealSeconds frame) {
  if (!IsFullScreenShown()) {
    // Play counts only after an interstitial has closed, and a negative frame adds nothing.
    if (sinceInterstitial_) {
      sinceInterstitial_->value += std::max(frame.value, 0.0);
    }
    return;
  }
  // The first frame only starts the clock, since its time may reach back to before the
  // advertisement appeared.
  if (!fullScreenStarted_) {
    fullScreenStarted_ = true;
    return;
  }
  // A 2 s stall adds just 0.25 s, so a 5 s video needs at least 20 counted frames.
  fullScreenPlayed_.value += std::clamp(frame.value, 0.0, kLongestStep.value);
  if (rewardedOnScreen_ && fullScreenPlayed_ >= kRewardedLength) {
    FinishRewarded(true);
  }
}

engine::RealSeconds AdsPackage::FullScreenPlayed() const {
  return IsFullScreenShown() ? fullScreenPlayed_ : engine::RealSeconds{};
}

bool AdsPackage::CanClose() const {
  if (rewardedOnScreen_) {
    return true;
  }
  // The flag is tested too, because the clock keeps its last value after an advertisement has left
  // the screen.
  return interstitialOnScreen_ && fullScreenPlayed_ >= kInterstitialCountdown;
}

bool AdsPackage::Close() {
  if (!CanClose()) {
    return false;
  }
  // CanClose has passed, so if no rewarded video is up, an interstitial is.
  if (rewardedOnScreen_) {
    FinishRewarded(false);
  } else {
    CloseInterstitial();
  }
  return true;
}

}  // namespace ads
