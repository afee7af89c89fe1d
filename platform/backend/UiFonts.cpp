#include "platform/backend/UiFonts.h"

#include <cmath>
#include <filesystem>

#include <imgui.h>

namespace backend {
namespace {

constexpr const char* kRegularFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
constexpr const char* kBoldFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";

// Reference-unit sizes baked; texts between them are drawn slightly scaled down.
constexpr float kReferenceSizes[] = {14.0f, 20.0f, 28.0f, 40.0f, 56.0f, 80.0f};
// The regular weight is for paragraphs, which stay small; baking it large only costs time.
constexpr float kLargestRegular = 40.0f;

// Latin-1 and the typographic marks authored texts use (dashes, quotes, bullet, ellipsis).
const ImWchar* GlyphRanges() {
  static const ImWchar ranges[] = {0x0020, 0x00FF, 0x2013, 0x2014, 0x2018, 0x201D,
                                   0x2022, 0x2022, 0x2026, 0x2026, 0};
  return ranges;
}

}  // namespace

bool UiFonts::FilesPresent(std::string& error) {
  for (const char* path : {kRegularFont, kBoldFont}) {
    if (!std::filesystem::exists(path)) {
      error = std::string("the UI font ") + path + " is missing (package fonts-dejavu-core)";
      return false;
    }
  }
  return true;
}

bool UiFonts::Build(ImFontAtlas& atlas, float scale, bool& rebuilt, std::string& error) {
  rebuilt = false;
  if (std::fabs(scale - builtScale_) < 0.01f) {
    return true;
  }
  if (!FilesPresent(error)) {
    return false;
  }
  atlas.Clear();
  baked_.clear();
  for (const float reference : kReferenceSizes) {
    const float pixels = std::round(reference * scale);
    for (const FontWeight weight : {FontWeight::Regular, FontWeight::Bold}) {
      if (weight == FontWeight::Regular && reference > kLargestRegular) {
        continue;
      }
      ImFontConfig config;
      // Lines start on whole pixels, so glyphs snapped to pixels stay crisp without the
      // oversampling that would double the atlas and its baking time.
      config.OversampleH = 1;
      config.OversampleV = 1;
      config.PixelSnapH = true;
      const char* path = weight == FontWeight::Bold ? kBoldFont : kRegularFont;
      ImFont* font = atlas.AddFontFromFileTTF(path, pixels, &config, GlyphRanges());
      if (font == nullptr) {
        error = std::string("the UI font ") + path + " cannot be read";
        return false;
      }
      baked_.push_back({font, pixels, weight});
    }
  }
  if (!atlas.Build()) {
    error = "the UI font atlas cannot be built";
    return false;
  }
  builtScale_ = scale;
  rebuilt = true;
  return true;
}

ImFont* UiFonts::Pick(float pixelSize, FontWeight weight) const {
  ImFont* best = nullptr;
  for (const Baked& baked : baked_) {
    if (baked.weight != weight) {
      continue;
    }
    best = baked.font;
    if (baked.pixelSize >= pixelSize * 0.95f) {
      break;
    }
  }
  return best;
}

}  // namespace backend
