// The UI's fonts: DejaVu Sans and DejaVu Sans Bold baked by Dear ImGui's font loader into one
// atlas at a few sizes that follow the window's UI scale, so text stays crisp at any height.
// The atlas is rebuilt when the scale changes; the caller uploads it again.
#pragma once

#include <string>
#include <vector>

struct ImFont;
struct ImFontAtlas;

namespace backend {

enum class FontWeight { Regular, Bold };

class UiFonts {
 public:
  // False, with the reason in error, when a font file is missing.
  static bool FilesPresent(std::string& error);
  // Rebuilds the atlas for the scale (pixels per reference unit) when it differs from the one
  // built; rebuilt tells whether it was. False, with the reason in error, on failure.
  bool Build(ImFontAtlas& atlas, float scale, bool& rebuilt, std::string& error);
  // The baked font that draws the pixel size best (the smallest at least as large).
  ImFont* Pick(float pixelSize, FontWeight weight) const;

 private:
  struct Baked {
    ImFont* font;
    float pixelSize;
    FontWeight weight;
  };
  float builtScale_ = 0.0f;
  std::vector<Baked> baked_;
};

}  // namespace backend
