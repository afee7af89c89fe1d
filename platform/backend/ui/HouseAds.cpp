/*
 * Draws the banner, interstitial and rewarded advertisements and passes pointer and navigation
 * input to their close control. The AdsPackage singleton knows what is on screen, how long it has
 * played and whether it may close; this class adds only the state of the close control and the
 * show counts it last saw. Layout is in reference units with the origin at the bottom left, turned
 * into pixels through the UiFrame. A pointer closes an advertisement in two steps, PointerDown and
 * then PointerUp on the control, while navigation uses Navigate and then PressHighlighted.
 */
#include "platform/backend/ui/HouseAds.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/ads/AdsPackage.h"
#include "platform/backend/ui/HouseAdArt.h"

namespace backend {
namespace {

// Reference units.
constexpr float kSmartBannerHeight = 64.0f;
constexpr glm::vec2 kStandardBanner{468.0f, 60.0f};
constexpr float kCloseRadius = 28.0f;
constexpr float kCloseMargin = 24.0f;

constexpr float kPi = 3.14159265f;

// The colour with its alpha at 0: where a shade fades out.
ImU32 Clear(ImU32 color) {
  // Red, green and blue stay, so a gradient to this colour changes only in opacity and does not
  // drift towards black on the way.
  return color & ~IM_COL32_A_MASK;
}

ImVec2 Pixel(const UiFrame& frame, glm::vec2 point) {
  const glm::vec2 p = frame.ToPixels(point);
  return {p.x, p.y};
}

// A reference rectangle (origin bottom left) as pixel corners (origin top left).
void PixelBox(const UiFrame& frame, glm::vec2 min, glm::vec2 max, ImVec2& topLeft,
              ImVec2& bottomRight) {
  // The y values swap over: the highest reference y is the smallest pixel y.
  topLeft = Pixel(frame, {min.x, max.y});
  bottomRight = Pixel(frame, {max.x, min.y});
}

}  // namespace

engine::UiRect BannerRect(const UiFrame& frame) {
  const ads::AdsPackage& ads = ads::AdsPackage::Instance();
  if (!ads.IsBannerShown()) {
    // An empty rectangle stands for no banner; DrawBanner tests for its zero width.
    return {};
  }
  const glm::vec2 size = ads.GetBannerKind() == ads::BannerKind::Smart
                             ? glm::vec2(frame.reference.x, kSmartBannerHeight)
                             : kStandardBanner;
  // Centred across: on a reference width of 1280 the standard banner starts at (1280 - 468) / 2 =
  // 406, while the smart one fills the width and starts at 0.
  const float left = (frame.reference.x - size.x) * 0.5f;
  const float bottom =
      ads.GetBannerPosition() == ads::BannerPosition::Top ? frame.reference.y - size.y : 0.0f;
  return {{left, bottom}, {left + size.x, bottom + size.y}};
}

HouseAds::Kind HouseAds::Shown() const {
  const ads::AdsPackage& ads = ads::AdsPackage::Instance();
  // Checked first, so a rewarded video wins if the package reports both.
  if (ads.IsRewardedOnScreen()) {
    return Kind::Rewarded;
  }
  return ads.IsInterstitialOnScreen() ? Kind::Interstitial : Kind::None;
}

bool HouseAds::IsFullScreenShown() const {
  return ads::AdsPackage::Instance().IsFullScreenShown();
}

void HouseAds::FollowPackage() {
  const ads::AdsPackage& ads = ads::AdsPackage::Instance();
  // A changed count means that another advertisement has started, even if the previous one closed
  // between two calls, so the old highlight must not carry over to it.
  if (ads.InterstitialsShown() != interstitialsSeen_ || ads.RewardedShown() != rewardedSeen_) {
    interstitialsSeen_ = ads.InterstitialsShown();
    rewardedSeen_ = ads.RewardedShown();
    closeHighlighted_ = false;
  }
}

glm::vec2 HouseAds::CloseCentre(const UiFrame& frame) const {
  // With the margin of 24 and the radius of 28, the centre lies 52 units in from the right and top
  // edges.
  return {frame.reference.x - kCloseMargin - kCloseRadius,
          frame.reference.y - kCloseMargin - kCloseRadius};
}

glm::vec2 HouseAds::ClosePixel(const UiFrame& frame) const {
  return frame.ToPixels(CloseCentre(frame));
}

bool HouseAds::OverClose(const UiFrame& frame, const glm::vec2& pixel) const {
  // Measured in reference units, so the target grows and shrinks with the window just as the drawn
  // circle does.
  const glm::vec2 offset = frame.ToReference(pixel) - CloseCentre(frame);
  // A little more than the drawn circle: it is a small target.
  const float reach = kCloseRadius * 1.3f;
  // Compares squares, which spares a square root; the reach is 28 * 1.3 = 36.4 units.
  return offset.x * offset.x + offset.y * offset.y <= reach * reach;
}

void HouseAds::Close() {
  // Neither the highlight nor a held press may outlive the advertisement they belong to.
  closeHighlighted_ = false;
  closeDown_ = false;
  ads::AdsPackage::Instance().Close();
}

bool HouseAds::TakesPointer(const UiFrame& frame, const glm::vec2& pixel, bool underDialog) const {
  // A full-screen advertisement takes the pointer everywhere, even with underDialog set. A banner
  // takes it only inside its rectangle, and not under a dialog.
  return IsFullScreenShown() ||
         (!underDialog && BannerRect(frame).Contains(frame.ToReference(pixel)));
}

void HouseAds::PointerDown(const UiFrame& frame, const glm::vec2& pixel) {
  // A press made before closing is allowed does not count, even if the pointer is released after
  // the wait is over.
  closeDown_ = ads::AdsPackage::Instance().CanClose() && OverClose(frame, pixel);
}

void HouseAds::PointerUp(const UiFrame& frame, const glm::vec2& pixel) {
  // Both ends of the press must be on the control, so sliding off before the release cancels it.
  const bool close =
      closeDown_ && ads::AdsPackage::Instance().CanClose() && OverClose(frame, pixel);
  // Reset whether or not the press closes anything, so that a later release cannot reuse it.
  closeDown_ = false;
  if (close) {
    Close();
  }
}

bool HouseAds::Navigate() {
  FollowPackage();
  if (!IsFullScreenShown()) {
    return false;
  }
  // Until closing is allowed the highlight stays off, yet the input still counts as taken, so that
  // it does not move the UI behind the advertisement.
  closeHighlighted_ = ads::AdsPackage::Instance().CanClose();
  return true;
}

bool HouseAds::PressHighlighted() {
  // Comes first, so a highlight left from an earlier advertisement cannot close this one.
  FollowPackage();
  if (!IsFullScreenShown()) {
    return false;
  }
  // The interstitial has nothing else to press; the video must not be lost by a stray press.
  if (ads::AdsPackage::Instance().CanClose() &&
      (closeHighlighted_ || Shown() == Kind::Interstitial)) {
    Close();
  }
  // True even when nothing closed: the press belongs to the advertisement while it covers the
  // screen.
  return true;
}

void HouseAds::DrawFullScreen(ImDrawList& list, const UiFrame& frame, double seconds) {
  // Brings the highlight up to date before DrawClose reads it, also when no input has arrived
  // since the advertisement changed.
  FollowPackage();
  if (Shown() == Kind::Interstitial) {
    DrawInterstitial(list, frame, seconds);
  } else if (Shown() == Kind::Rewarded) {
    DrawRewarded(list, frame, seconds);
  }
}

void HouseAds::DrawLabel(ImDrawList& list, const UiFrame& frame, const std::string& text,
                         glm::vec2 min, glm::vec2 max, ImU32 color, engine::TextAlignment alignment,
                         float size) {
  TextBox box;
  // The box arrives in reference units and the text is drawn in pixels, so the corners are
  // converted here and the font sizes below are multiplied by the scale.
  PixelBox(frame, min, max, box.min, box.max);
  TextStyle style;
  style.authoredSize = size * frame.scale;
  style.maxFittedSize = 96.0f * frame.scale;
  style.alignment = alignment;
  text_.Draw(list, text, box, style, color);
}

void HouseAds::DrawBanner(ImDrawList& list, const UiFrame& frame) {
  const engine::UiRect rect = BannerRect(frame);
  if (rect.Size().x <= 0.0f) {
    return;
  }
  ImVec2 min;
  ImVec2 max;
  PixelBox(frame, rect.min, rect.max, min, max);
  const float s = frame.scale;
  const BannerContent& banner = content_.banner;
  DrawGradient(list, min, max, banner.top.rgba, banner.bottom.rgba);
  list.AddRectFilled(ImVec2(min.x, max.y - 3 * s), max, banner.edge.rgba);
  const float h = max.y - min.y;
  // On a wide banner the content starts 560 units left of the centre; on a narrower one it starts
  // at the left edge. The standard banner reaches only 234 units from the centre, so it uses its
  // edge.
  const float x0 = std::max(min.x, (min.x + max.x) * 0.5f - 560.0f * s);
  // A square icon with a side of 0.76 of the banner's height, which leaves 0.12 above and below.
  DrawGameIcon(list, content_.carPark, ImVec2(x0 + 10 * s, min.y + h * 0.12f),
               ImVec2(x0 + 10 * s + h * 0.76f, max.y - h * 0.12f));
  // Converted back to reference units because DrawLabel expects them; the text begins 10 units
  // after the icon.
  const glm::vec2 textMin = frame.ToReference({x0 + 20 * s + h * 0.76f, max.y});
  // Keeps the pill within 1100 units of the text's start, so the content does not spread over a
  // very wide banner.
  const float right = std::min(rect.max.x, textMin.x + 1100.0f);
  DrawLabel(list, frame, content_.game, {textMin.x, rect.min.y + rect.Size().y * 0.45f},
            {textMin.x + 360.0f, rect.max.y - 4.0f}, banner.title.rgba,
            engine::TextAlignment::Left);
  // Ends 20 units before the pill, which starts 180 units left of right.
  DrawLabel(list, frame, banner.tagline, {textMin.x, rect.min.y + 6.0f},
            {right - 200.0f, rect.min.y + rect.Size().y * 0.48f}, banner.text.rgba,
            engine::TextAlignment::Left);
  // The "free" pill and the small advertisement mark on the right.
  const glm::vec2 pillMin{right - 180.0f, rect.min.y + 12.0f};
  const glm::vec2 pillMax{right - 40.0f, rect.max.y - 12.0f};
  ImVec2 pMin;
  ImVec2 pMax;
  PixelBox(frame, pillMin, pillMax, pMin, pMax);
  // A rounding of half the height gives fully round ends.
  list.AddRectFilled(pMin, pMax, banner.pill.rgba, (pMax.y - pMin.y) * 0.5f);
  DrawLabel(list, frame, banner.play, pillMin, pillMax, banner.pillText.rgba,
            engine::TextAlignment::Center);
  DrawLabel(list, frame, banner.mark, {right - 34.0f, rect.max.y - 22.0f},
            {right - 6.0f, rect.max.y - 4.0f}, banner.markText.rgba, engine::TextAlignment::Center);
}

void HouseAds::DrawInterstitial(ImDrawList& list, const UiFrame& frame, double seconds) {
  const glm::vec2 ref = frame.reference;
  const ImVec2 screenMax = Pixel(frame, {ref.x, 0.0f});
  const InterstitialContent& ad = content_.interstitial;
  DrawGradient(list, ImVec2(0, 0), screenMax, ad.top.rgba, ad.bottom.rgba);
  // A column beginning 600 units left of the centre, but at least 48 from the edge: a reference
  // width of 1280 gives max(48, 40) = 48, and 1600 gives 200.
  const float left = std::max(48.0f, ref.x * 0.5f - 600.0f);
  DrawLabel(list, frame, ad.headline, {left, 560.0f}, {left + 520.0f, 596.0f}, ad.headlineText.rgba,
            engine::TextAlignment::Left);
  DrawLabel(list, frame, content_.game, {left, 450.0f}, {left + 560.0f, 560.0f}, ad.title.rgba,
            engine::TextAlignment::Left);
  DrawLabel(list, frame, ad.description, {left, 300.0f}, {left + 520.0f, 440.0f}, ad.text.rgba,
            engine::TextAlignment::Left, 26.0f);
  ImVec2 pMin;
  ImVec2 pMax;
  PixelBox(frame, {left, 170.0f}, {left + 300.0f, 250.0f}, pMin, pMax);
  // The shadow is the button's own shape 6 units lower, drawn first so that only its lower rim
  // shows.
  list.AddRectFilled(ImVec2(pMin.x, pMin.y + 6 * frame.scale),
                     ImVec2(pMax.x, pMax.y + 6 * frame.scale), ad.buttonShadow.rgba,
                     (pMax.y - pMin.y) * 0.5f);
  list.AddRectFilled(pMin, pMax, ad.button.rgba, (pMax.y - pMin.y) * 0.5f);
  DrawLabel(list, frame, ad.play, {left, 170.0f}, {left + 300.0f, 250.0f}, ad.buttonText.rgba,
            engine::TextAlignment::Center);
  ImVec2 artMin;
  ImVec2 artMax;
  // Keeps the picture clear of the text column and right of the centre. At a width of 1280 it
  // starts at max(608, 660) = 660 and ends at min(1232, 1300) = 1232.
  const float artLeft = std::max(left + 560.0f, ref.x * 0.5f + 20.0f);
  PixelBox(frame, {artLeft, 110.0f}, {std::min(ref.x - 48.0f, artLeft + 640.0f), 560.0f}, artMin,
           artMax);
  // A filled box 8 units larger on each side; the picture painted over it leaves a border.
  list.AddRectFilled(ImVec2(artMin.x - 8 * frame.scale, artMin.y - 8 * frame.scale),
                     ImVec2(artMax.x + 8 * frame.scale, artMax.y + 8 * frame.scale), ad.frame.rgba,
                     22 * frame.scale);
  // Holds the car park's shapes inside the picture. The clip must be popped before the mark is
  // drawn, as that lies to the left of it.
  list.PushClipRect(artMin, artMax, true);
  // The drive repeats every four seconds: at 10 seconds fmod(2.5, 1) = 0.5, half of the way. The
  // running time is passed as well, so the glow and the arrow do not restart with each round.
  DrawCarPark(list, content_.carPark, artMin, artMax,
              static_cast<float>(std::fmod(seconds / 4.0, 1.0)), seconds);
  list.PopClipRect();
  DrawLabel(list, frame, ad.mark, {24.0f, ref.y - 52.0f}, {72.0f, ref.y - 20.0f}, ad.markText.rgba,
            engine::TextAlignment::Left);
  // Goes to zero or below once the wait is over, which DrawClose takes as the sign to show the
  // cross.
  DrawClose(list, frame,
            ads::AdsPackage::kInterstitialCountdown.value -
                ads::AdsPackage::Instance().FullScreenPlayed().value);
}

void HouseAds::DrawRewarded(ImDrawList& list, const UiFrame& frame, double seconds) {
  const glm::vec2 ref = frame.reference;
  const ImVec2 screenMax = Pixel(frame, {ref.x, 0.0f});
  const double length = ads::AdsPackage::kRewardedLength.value;
  const double played = ads::AdsPackage::Instance().FullScreenPlayed().value;
  // Unlike the interstitial's loop, the drive is spread over the whole video and happens once. The
  // same share fills the playback bar, so both finish together.
  const float progress = static_cast<float>(std::clamp(played / length, 0.0, 1.0));
  DrawCarPark(list, content_.carPark, ImVec2(0, 0), screenMax, progress, seconds);
  const RewardedContent& ad = content_.rewarded;
  const float s = frame.scale;
  // The shades lie over the picture and under the texts, each strongest at its own screen edge.
  DrawGradient(list, ImVec2(0, 0), ImVec2(screenMax.x, 110 * s), ad.topShade.rgba,
               Clear(ad.topShade.rgba));
  DrawGradient(list, ImVec2(0, screenMax.y - 130 * s), screenMax, Clear(ad.bottomShade.rgba),
               ad.bottomShade.rgba);
  // Rounded up, so 0.2 seconds left still reads 1 and 0 appears only at the end; max keeps an
  // overrun from going negative.
  const int secondsLeft = static_cast<int>(std::ceil(std::max(0.0, length - played)));
  DrawLabel(list, frame, WithSeconds(ad.countdown, secondsLeft), {28.0f, ref.y - 70.0f},
            {420.0f, ref.y - 26.0f}, ad.text.rgba, engine::TextAlignment::Left);
  DrawLabel(list, frame, ad.footer, {28.0f, 40.0f}, {ref.x - 28.0f, 84.0f}, ad.text.rgba,
            engine::TextAlignment::Left);
  // The playback bar along the bottom edge.
  ImVec2 barMin;
  ImVec2 barMax;
  PixelBox(frame, {28.0f, 18.0f}, {ref.x - 28.0f, 28.0f}, barMin, barMax);
  list.AddRectFilled(barMin, barMax, ad.bar.rgba, 5 * s);
  list.AddRectFilled(barMin, ImVec2(barMin.x + (barMax.x - barMin.x) * progress, barMax.y),
                     ad.barFill.rgba, 5 * s);
  DrawLabel(list, frame, ad.warning, {ref.x - 520.0f, ref.y - 66.0f},
            {ref.x - 100.0f, ref.y - 38.0f}, ad.warningText.rgba, engine::TextAlignment::Right);
  // No countdown is passed, so the cross shows from the start; whether a press works is still up
  // to CanClose.
  DrawClose(list, frame, 0.0);
}

void HouseAds::DrawClose(ImDrawList& list, const UiFrame& frame, double secondsLeft) {
  const ImVec2 centre = Pixel(frame, CloseCentre(frame));
  const float radius = kCloseRadius * frame.scale;
  // Darker while a press that began on the control is held.
  list.AddCircleFilled(centre, radius, IM_COL32(0, 0, 0, closeDown_ ? 200 : 140));
  if (secondsLeft > 0.0) {
    // The countdown ring empties as the wait runs out.
    const float share =
        static_cast<float>(secondsLeft / ads::AdsPackage::kInterstitialCountdown.value);
    // Starts at the top, and angles grow clockwise because pixel y points down. A share of 1 is
    // the full circle and 0.5 ends at the bottom, so the end of the arc runs back towards the top.
    list.PathArcTo(centre, radius - 3 * frame.scale, -kPi * 0.5f, -kPi * 0.5f + 2.0f * kPi * share);
    list.PathStroke(IM_COL32(255, 255, 255, 220), 0, 3 * frame.scale);
    // Rounded up like the video's countdown: 2.1 seconds shows 3.
    const std::string count = std::to_string(static_cast<int>(std::ceil(secondsLeft)));
    const glm::vec2 c = CloseCentre(frame);
    DrawLabel(list, frame, count, c - glm::vec2(kCloseRadius), c + glm::vec2(kCloseRadius),
              IM_COL32(255, 255, 255, 255), engine::TextAlignment::Center, 26.0f);
    // While the ring counts down, neither the cross nor the highlight is drawn.
    return;
  }
  // The cross reaches 0.4 of the radius along each axis, which keeps it inside the circle.
  const float arm = radius * 0.4f;
  const ImU32 white = IM_COL32(255, 255, 255, 255);
  list.AddLine(ImVec2(centre.x - arm, centre.y - arm), ImVec2(centre.x + arm, centre.y + arm),
               white, 4 * frame.scale);
  list.AddLine(ImVec2(centre.x + arm, centre.y - arm), ImVec2(centre.x - arm, centre.y + arm),
               white, 4 * frame.scale);
  if (closeHighlighted_) {
    // Drawn 5 units outside the circle, so the highlight surrounds the control without covering
    // it.
    list.AddCircle(centre, radius + 5 * frame.scale, IM_COL32(255, 236, 140, 255), 0,
                   4 * frame.scale);
  }
}

}  // namespace backend
