#include "platform/backend/ui/UiFonts.h"

#include <cmath>
#include <filesystem>
#include <future>

#include <imgui.h>

#include "platform/engine/Files.h"

namespace backend {
namespace {

constexpr const char* kRegularFont = "DejaVuSans.ttf";
constexpr const char* kBoldFont = "DejaVuSans-Bold.ttf";
// Each DejaVu file is under a megabyte.
constexpr std::size_t kMaxFontBytes = 16u << 20;

// Reference-unit sizes baked; texts between them are drawn slightly scaled down.
constexpr float kReferenceSizes[] = {14.0f, 20.0f, 28.0f, 40.0f, 56.0f, 80.0f};
// The regular weight is for paragraphs, which stay small; baking it large only costs time.
constexpr float kLargestRegular = 40.0f;

// Latin-1, the typographic marks authored texts use (dashes, quotes, bullet, ellipsis) and the
// tick and cross of the colour-blind-safe mode's messages.
const ImWchar* GlyphRanges() {
  static const ImWchar ranges[] = {0x0020, 0x00FF, 0x2013, 0x2014, 0x2018, 0x201D, 0x2022, 0x2022,
                                   0x2026, 0x2026, 0x2713, 0x2713, 0x2717, 0x2717, 0};
  return ranges;
}

}  // namespace

UiFonts::UiFonts(std::filesystem::path fontsDir)
    : fontsDir_(std::move(fontsDir)), atlas_(std::make_unique<ImFontAtlas>()) {
  // The glyphs fill a little over half of the power-of-two height the atlas would round up
  // to; the texture needs no more rows than they take.
  atlas_->Flags |= ImFontAtlasFlags_NoPowerOfTwoHeight;
}

std::filesystem::path UiFonts::FilePath(FontWeight weight) const {
  return fontsDir_ / (weight == FontWeight::Bold ? kBoldFont : kRegularFont);
}

bool UiFonts::FilesPresent(std::string& error) const {
  for (const FontWeight weight : {FontWeight::Regular, FontWeight::Bold}) {
    if (!std::filesystem::exists(FilePath(weight))) {
      error =
          "the UI font " + FilePath(weight).string() + " is missing (package fonts-dejavu-core)";
      return false;
    }
  }
  return true;
}

bool UiFonts::ReadFiles(Files& files, std::string& error) const {
  for (const FontWeight weight : {FontWeight::Regular, FontWeight::Bold}) {
    std::string& bytes = weight == FontWeight::Bold ? files.bold : files.regular;
    engine::FileRead read = engine::ReadWholeFile(FilePath(weight), kMaxFontBytes);
    if (read.outcome != engine::ReadOutcome::Read || read.bytes.empty()) {
      error = "the UI font " + FilePath(weight).string() + " cannot be read" +
              (read.error.empty() ? std::string() : " (" + read.error + ")");
      return false;
    }
    bytes = std::move(read.bytes);
  }
  return true;
}

// A bake still running finishes before the atlas goes.
UiFonts::~UiFonts() {
  WaitForPrepared();
}

void UiFonts::Prepare(float scale) {
  if (prepared_.valid() || scale <= 0.0f) {
    return;
  }
  preparedScale_ = scale;
  prepared_ = std::async(std::launch::async, [this, scale] { return BakeAt(scale); });
}

void UiFonts::WaitForPrepared() const {
  if (prepared_.valid()) {
    prepared_.wait();
  }
}

bool UiFonts::Build(float scale, bool& rebuilt, std::string& error) {
  rebuilt = false;
  if (prepared_.valid()) {
    const Bake bake = prepared_.get();
    if (bake.ok) {
      builtScale_ = preparedScale_;
      rebuilt = true;
    }
  }
  if (std::fabs(scale - builtScale_) < 0.01f) {
    return true;
  }
  const Bake bake = BakeAt(scale);
  if (!bake.ok) {
    error = bake.error;
    return false;
  }
  builtScale_ = scale;
  rebuilt = true;
  return true;
}

UiFonts::Bake UiFonts::BakeAt(float scale) {
  Bake bake;
  Files files;
  if (!FilesPresent(bake.error) || !ReadFiles(files, bake.error)) {
    return bake;
  }
  ImFontAtlas& atlas = *atlas_;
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
      config.FontDataOwnedByAtlas = false;
      std::string& file = weight == FontWeight::Bold ? files.bold : files.regular;
      ImFont* font = atlas.AddFontFromMemoryTTF(file.data(), static_cast<int>(file.size()), pixels,
                                                &config, GlyphRanges());
      if (font == nullptr) {
        bake.error = "the UI font " + FilePath(weight).string() + " cannot be read";
        return bake;
      }
      baked_.push_back({font, pixels, weight});
    }
  }
  if (!atlas.Build()) {
    bake.error = "the UI font atlas cannot be built";
    return bake;
  }
  // The glyphs are in the atlas now; its font entries point into the files, which go when
  // this returns, and a rebuild adds the fonts again.
  atlas.ClearInputData();
  bake.ok = true;
  return bake;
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
