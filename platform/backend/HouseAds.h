// The advertising package's house advertisements on screen: the banner strip while the
// package shows it, the full-screen interstitial that can be closed once its countdown has run
// out, and the rewarded video that plays for a few seconds and ends with FinishRewarded(true),
// or with FinishRewarded(false) when its close control is pressed first. A full-screen
// advertisement takes every pointer press; the banner takes those on it.
// Main thread; its clocks run on real time.
#pragma once

#include <imgui.h>
#include <glm/vec2.hpp>

#include "platform/backend/UiLayout.h"
#include "platform/backend/UiText.h"

namespace backend {

class HouseAds {
 public:
  static constexpr double kInterstitialCountdown = 3.0;  // seconds before it can be closed
  static constexpr double kRewardedLength = 5.0;         // seconds of "video"

  explicit HouseAds(UiText& text) : text_(text) {}

  // Follows the package: a newly shown advertisement starts its clock, and a rewarded video
  // watched to its end is finished as watched.
  void Update(double realSeconds);
  void Draw(ImDrawList& list, const UiFrame& frame);

  // True when an advertisement takes a pointer at this pixel (then the UI beneath does not).
  bool TakesPointer(const UiFrame& frame, const glm::vec2& pixel) const;
  void PointerDown(const UiFrame& frame, const glm::vec2& pixel);
  void PointerUp(const UiFrame& frame, const glm::vec2& pixel);

  // Navigation while a full-screen advertisement is shown: any move highlights its close
  // control; pressing works the highlighted close control. False when none is shown.
  bool Navigate();
  bool PressHighlighted();
  bool IsFullScreenShown() const;
  // Where the close control of a full-screen advertisement is drawn, in pixels.
  glm::vec2 ClosePixel(const UiFrame& frame) const;

 private:
  enum class Kind { None, Interstitial, Rewarded };

  Kind Shown() const;
  bool CloseAvailable() const;
  // The close control's centre and radius in reference units.
  glm::vec2 CloseCentre(const UiFrame& frame) const;
  bool OverClose(const UiFrame& frame, const glm::vec2& pixel) const;
  void Close();

  void DrawBanner(ImDrawList& list, const UiFrame& frame);
  void DrawInterstitial(ImDrawList& list, const UiFrame& frame);
  void DrawRewarded(ImDrawList& list, const UiFrame& frame);
  void DrawClose(ImDrawList& list, const UiFrame& frame, double secondsLeft);
  void DrawLabel(ImDrawList& list, const UiFrame& frame, const char* text, glm::vec2 min,
                 glm::vec2 max, ImU32 color, engine::TextAlignment alignment, float size = 0.0f);

  UiText& text_;
  int interstitialsSeen_ = 0;
  double interstitialAge_ = 0.0;
  bool rewardedPlaying_ = false;
  double rewardedAge_ = 0.0;
  double clock_ = 0.0;
  bool closeDown_ = false;
  bool closeHighlighted_ = false;
};

// The banner's strip in reference units (a smart banner spans the width); empty when hidden.
engine::UiRect BannerRect(const UiFrame& frame);

}  // namespace backend
