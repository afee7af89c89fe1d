/*
 * Reads the advertisements' texts and colours from authored JSON into plain structs, and fills the
 * seconds into a text. Each AuthoredReader specialisation handles one struct: the colour reader
 * parses a string, and the others hand a table of keys and members to RecordFields.
 * HouseAdContent::Load starts the outermost reader, gathers the errors in one LoadContext and logs
 * them at the end. It returns content even when reading fails, so callers need no error path, only
 * the rule that parkedCars has an entry.
 */
#include "platform/backend/ui/HouseAdContent.h"

#include <charconv>
#include <string>

#include "platform/engine/AuthoredValue.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"

namespace engine {

// A value of the wrong form is reported to the context and leaves out as it was, so a colour that
// starts as the default stays white. This reader stands before the record readers because C++
// wants a specialisation declared before anything that would instantiate it.
template <>
struct AuthoredReader<backend::AdColour> {
  static void Read(const Json& json, backend::AdColour& out, LoadContext& context) {
    // The type is checked first because get_ref throws on a value that is not a string. The
    // pointer refers into json, so nothing is copied.
    const std::string* text = json.is_string() ? &json.get_ref<const std::string&>() : nullptr;
    unsigned value = 0;
    // The length test comes before front(), which needs a non-empty string. from_chars stops at
    // the first character that is not a hex digit, so it must end exactly at the string's end:
    // "#12G456" stops at the G and is refused. Eight digits are the most let through, and they fit
    // in 32 bits.
    const bool hex =
        text != nullptr && (text->size() == 7 || text->size() == 9) && text->front() == '#' &&
        std::from_chars(text->data() + 1, text->data() + text->size(), value, 16).ptr ==
            text->data() + text->size();
    if (!hex) {
      context.Fail("expected a colour \"#RRGGBB\" or \"#RRGGBBAA\"");
      return;
    }
    // Six digits carry no alpha, so an opaque one is appended: "#FF8000" goes from 0xFF8000 to
    // 0xFF8000FF.
    if (text->size() == 7) {
      value = (value << 8) | 0xFFu;
    }
    // The value now reads RRGGBBAA from the top byte down, whereas ImU32 has its own channel
    // order, so the bytes go through IM_COL32 one at a time.
    out.rgba = IM_COL32(value >> 24, (value >> 16) & 0xFFu, (value >> 8) & 0xFFu, value & 0xFFu);
  }
};

template <>
struct AuthoredReader<backend::BannerContent> {
  static void Read(const Json& json, backend::BannerContent& out, LoadContext& context) {
    using C = backend::BannerContent;
    // Built on the first call and reused by later ones. The strings are the keys authors write, so
    // renaming a member leaves resources valid, while changing a string does not.
    static const auto fields = RecordFields<C>()
                                   .Field("tagline", &C::tagline)
                                   .Field("play", &C::play)
                                   .Field("mark", &C::mark)
                                   .Field("top", &C::top)
                                   .Field("bottom", &C::bottom)
                                   .Field("edge", &C::edge)
                                   .Field("title", &C::title)
                                   .Field("text", &C::text)
                                   .Field("pill", &C::pill)
                                   .Field("pillText", &C::pillText)
                                   .Field("markText", &C::markText);
    fields.Read(json, out, context);
  }
};

template <>
struct AuthoredReader<backend::InterstitialContent> {
  static void Read(const Json& json, backend::InterstitialContent& out, LoadContext& context) {
    using C = backend::InterstitialContent;
    // Some keys, such as "play", "mark" and "top", also occur in the banner's table; they belong
    // to separate objects and set separate members.
    static const auto fields = RecordFields<C>()
                                   .Field("headline", &C::headline)
                                   .Field("description", &C::description)
                                   .Field("play", &C::play)
                                   .Field("mark", &C::mark)
                                   .Field("top", &C::top)
                                   .Field("bottom", &C::bottom)
                                   .Field("headlineText", &C::headlineText)
                                   .Field("title", &C::title)
                                   .Field("text", &C::text)
                                   .Field("buttonShadow", &C::buttonShadow)
                                   .Field("button", &C::button)
                                   .Field("buttonText", &C::buttonText)
                                   .Field("frame", &C::frame)
                                   .Field("markText", &C::markText);
    fields.Read(json, out, context);
  }
};

template <>
struct AuthoredReader<backend::RewardedContent> {
  static void Read(const Json& json, backend::RewardedContent& out, LoadContext& context) {
    using C = backend::RewardedContent;
    // The countdown text is kept with its "{seconds}" field; HouseAds fills that in for each frame
    // through WithSeconds.
    static const auto fields = RecordFields<C>()
                                   .Field("countdown", &C::countdown)
                                   .Field("footer", &C::footer)
                                   .Field("warning", &C::warning)
                                   .Field("topShade", &C::topShade)
                                   .Field("bottomShade", &C::bottomShade)
                                   .Field("text", &C::text)
                                   .Field("bar", &C::bar)
                                   .Field("barFill", &C::barFill)
                                   .Field("warningText", &C::warningText);
    fields.Read(json, out, context);
  }
};

template <>
struct AuthoredReader<backend::CarParkPalette> {
  static void Read(const Json& json, backend::CarParkPalette& out, LoadContext& context) {
    using C = backend::CarParkPalette;
    // "parkedCars" is a list, while the other keys each hold one colour. Whether it is empty is
    // checked in Load, not here.
    static const auto fields = RecordFields<C>()
                                   .Field("grass", &C::grass)
                                   .Field("asphalt", &C::asphalt)
                                   .Field("paint", &C::paint)
                                   .Field("laneDash", &C::laneDash)
                                   .Field("glass", &C::glass)
                                   .Field("tyre", &C::tyre)
                                   .Field("shadow", &C::shadow)
                                   .Field("shine", &C::shine)
                                   .Field("playerCar", &C::playerCar)
                                   .Field("bayGlow", &C::bayGlow)
                                   .Field("iconTile", &C::iconTile)
                                   .Field("parkedCars", &C::parkedCars);
    fields.Read(json, out, context);
  }
};

template <>
struct AuthoredReader<backend::HouseAdContent> {
  static void Read(const Json& json, backend::HouseAdContent& out, LoadContext& context) {
    using C = backend::HouseAdContent;
    // The outermost table: apart from the game's name, each key leads to a record with a reader
    // above.
    static const auto fields = RecordFields<C>()
                                   .Field("game", &C::game)
                                   .Field("banner", &C::banner)
                                   .Field("interstitial", &C::interstitial)
                                   .Field("rewarded", &C::rewarded)
                                   .Field("carPark", &C::carPark);
    fields.Read(json, out, context);
  }
};

}  // namespace engine

namespace backend {

HouseAdContent HouseAdContent::Load(engine::Engine& engine) {
  HouseAdContent content;
  const nlohmann::json* data = engine.Assets().LoadData(kResource);
  // The defaults already hold one white parked car, so this early return keeps the rule that the
  // list is never empty.
  if (data == nullptr) {
    engine::LogError("The house advertisements show without their texts and colours");
    return content;
  }
  engine::LoadContext context(engine, "resource '" + std::string(kResource) + "'");
  engine::ReadAuthored(*data, content, context);
  // An authored empty list would make ParkedCar take a remainder by zero, so one default colour is
  // put back. This comes after the read, which may replace the list, and before the loop below, so
  // that its error is logged with the others.
  if (content.carPark.parkedCars.empty()) {
    context.Fail("'carPark' needs at least one of 'parkedCars'");
    content.carPark.parkedCars.emplace_back();
  }
  // Errors do not discard the content: what was read is returned along with the defaults.
  for (const std::string& error : context.Errors()) {
    engine::LogError("Cannot read " + error);
  }
  return content;
}

std::string WithSeconds(std::string_view text, int seconds) {
  constexpr std::string_view kField = "{seconds}";
  std::string result(text);
  // Replaces the first "{seconds}" only; a text without it comes back unchanged. "Ends in
  // {seconds} s" with 12 gives "Ends in 12 s".
  if (const std::size_t at = result.find(kField); at != std::string::npos) {
    result.replace(at, kField.size(), std::to_string(seconds));
  }
  return result;
}

}  // namespace backend
