// The house advertisements' texts and colours, authored in the resource "Ads/HouseAds": the
// game they advertise, its pitch on the banner, the interstitial and the rewarded video, and
// the palette of its pictures. Read once, when the UI starts. A missing or faulty resource is
// named in error lines, and what cannot be read keeps a plain look (white, no text), so the
// advertisements still show, play and close.
#pragma once

#include <imgui.h>

#include <string>
#include <string_view>
#include <vector>

namespace engine {
class Engine;
}

namespace backend {

// A colour authored as "#RRGGBB" or "#RRGGBBAA".
struct AdColour {
  ImU32 rgba = IM_COL32_WHITE;
};

struct BannerContent {
  std::string tagline;
  std::string play;  // the text of its "play" pill
  std::string mark;  // the small advertisement mark
  AdColour top;      // the strip's gradient
  AdColour bottom;
  AdColour edge;
  AdColour title;
  AdColour text;
  AdColour pill;
  AdColour pillText;
  AdColour markText;
};

struct InterstitialContent {
  std::string headline;
  std::string description;
  std::string play;
  std::string mark;
  AdColour top;  // the screen's gradient
  AdColour bottom;
  AdColour headlineText;
  AdColour title;
  AdColour text;
  AdColour buttonShadow;
  AdColour button;
  AdColour buttonText;
  AdColour frame;  // around the picture
  AdColour markText;
};

struct RewardedContent {
  std::string countdown;  // "{seconds}" stands for the whole seconds left
  std::string footer;
  std::string warning;  // beside the close control
  AdColour topShade;    // fades to clear towards the middle
  AdColour bottomShade;
  AdColour text;
  AdColour bar;
  AdColour barFill;
  AdColour warningText;
};

struct CarParkPalette {
  AdColour grass;
  AdColour asphalt;
  AdColour paint;
  AdColour laneDash;
  AdColour glass;
  AdColour tyre;
  AdColour shadow;
  AdColour shine;  // on a car's roof
  AdColour playerCar;
  AdColour bayGlow;
  AdColour iconTile;
  std::vector<AdColour> parkedCars{AdColour{}};  // never empty
};

struct HouseAdContent {
  static constexpr std::string_view kResource = "Ads/HouseAds";

  std::string game;  // the advertised game's name
  BannerContent banner;
  InterstitialContent interstitial;
  RewardedContent rewarded;
  CarParkPalette carPark;

  // Reads the resource through the engine's resources (error lines as above).
  static HouseAdContent Load(engine::Engine& engine);
};

// The text with "{seconds}" replaced by the number.
std::string WithSeconds(std::string_view text, int seconds);

}  // namespace backend
