// The advertising package's house advertisements on screen: the banner strip while the
// package shows it, the full-screen interstitial with its close countdown, and the rewarded
// video with its playback, in their authored texts and colours. Their timing is the
// package's; this draws what the package reports and hands it the presses of the close
// control. A full-screen advertisement takes every pointer press; the banner takes those on it
// unless a dialog is drawn over it.
// Main thread.
#pragma once

#include <imgui.h>
#include <glm/vec2.hpp>

#include <string>

#include "platform/backend/ui/HouseAdContent.h"
#include "platform/backend/ui/UiLayout.h"
#include "platform/backend/ui/UiText.h"

namespace backend {

class HouseAds {
 public:
  // The content is read later, when the UI starts; it must outlive this.
  HouseAds(UiText& text, const HouseAdContent& content) : text_(text), content_(content) {}

  // The banner strip, where the package shows it. The UI draws it over the screen and beneath
  // the dialogs shown over the screen, which dim it with the rest.
  void DrawBanner(ImDrawList& list, const UiFrame& frame);
  // The full-screen advertisement on screen, over everything; seconds is the UI's real-time
  // clock, which moves the pictures.
  void DrawFullScreen(ImDrawList& list, const UiFrame& frame, double seconds);

  // True when an advertisement takes a pointer at this pixel (then the UI beneath does not): a
  // full-screen one everywhere, the banner on its strip unless a dialog is drawn over it.
  bool TakesPointer(const UiFrame& frame, const glm::vec2& pixel, bool underDialog) const;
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
  // A newly shown advertisement starts without the highlight of the one before.
  void FollowPackage();
  // The close control's centre in reference units.
  glm::vec2 CloseCentre(const UiFrame& frame) const;
  bool OverClose(const UiFrame& frame, const glm::vec2& pixel) const;
  void Close();

  void DrawInterstitial(ImDrawList& list, const UiFrame& frame, double seconds);
  void DrawRewarded(ImDrawList& list, const UiFrame& frame, double seconds);
  void DrawClose(ImDrawList& list, const UiFrame& frame, double secondsLeft);
  void DrawLabel(ImDrawList& list, const UiFrame& frame, const std::string& text, glm::vec2 min,
                 glm::vec2 max, ImU32 color, engine::TextAlignment alignment, float size = 0.0f);

  UiText& text_;
  const HouseAdContent& content_;
  int interstitialsSeen_ = 0;
  int rewardedSeen_ = 0;
  bool closeDown_ = false;
  bool closeHighlighted_ = false;
};

// The banner's strip in reference units (a smart banner spans the width); empty when hidden.
engine::UiRect BannerRect(const UiFrame& frame);

}  // namespace backend
