// The UI's fonts: DejaVu Sans and DejaVu Sans Bold baked by Dear ImGui's font loader into one
// atlas at a few sizes that follow the window's UI scale, so text stays crisp at any height.
// The atlas is rebuilt when the scale changes; the caller uploads it again. The first bake can
// run on a worker thread while the window opens, before any ImGui context exists; the atlas is
// only touched by the main thread once that bake has been waited for. The font files are read
// whole, as the save file is (a FIFO or a device in their place fails the bake at once), by
// each bake, and let go once the atlas is built: a rebuild at another scale is rare, and the
// files' three megabytes would otherwise stay for the whole run.
#pragma once

#include <filesystem>
#include <future>
#include <memory>
#include <string>
#include <vector>

struct ImFont;
struct ImFontAtlas;

namespace backend {

enum class FontWeight { Regular, Bold };

class UiFonts {
 public:
  // Where Debian's fonts-dejavu-core puts them.
  static constexpr const char* kSystemFontsDir = "/usr/share/fonts/truetype/dejavu";

  // fontsDir holds DejaVuSans.ttf and DejaVuSans-Bold.ttf.
  explicit UiFonts(std::filesystem::path fontsDir = kSystemFontsDir);
  ~UiFonts();
  UiFonts(const UiFonts&) = delete;
  UiFonts& operator=(const UiFonts&) = delete;

  // False, with the reason in error, when a font file is missing.
  bool FilesPresent(std::string& error) const;
  // The atlas the UI's ImGui context draws with; it lives as long as this object.
  ImFontAtlas& Atlas() { return *atlas_; }
  // Starts baking for the scale the first frame is expected to have, on a worker thread.
  void Prepare(float scale);
  // Waits for that bake. Dear ImGui's allocator counts in the current context, so no context
  // may be created or made current while the worker bakes.
  void WaitForPrepared() const;
  // Rebuilds the atlas for the scale (pixels per reference unit) when it differs from the one
  // built; rebuilt tells whether it was. False, with the reason in error, on failure.
  bool Build(float scale, bool& rebuilt, std::string& error);
  // The baked font that draws the pixel size best (the smallest at least as large).
  ImFont* Pick(float pixelSize, FontWeight weight) const;

 private:
  struct Baked {
    ImFont* font;
    float pixelSize;
    FontWeight weight;
  };
  struct Bake {
    bool ok = false;
    std::string error;
  };
  // The files' bytes, which the atlas bakes from without owning them.
  struct Files {
    std::string regular;
    std::string bold;
  };
  Bake BakeAt(float scale);
  bool ReadFiles(Files& files, std::string& error) const;
  std::filesystem::path FilePath(FontWeight weight) const;

  std::filesystem::path fontsDir_;
  std::unique_ptr<ImFontAtlas> atlas_;
  float builtScale_ = 0.0f;
  std::vector<Baked> baked_;
  float preparedScale_ = 0.0f;
  std::future<Bake> prepared_;
};

}  // namespace backend
