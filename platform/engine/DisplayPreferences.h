// The player's display settings, kept in the settings store: fullscreen, the UI scale and the
// colour-blind-safe mode. Reads and writes go straight to the store on every call, so a change
// is seen at once by whatever reads it next (the window, the UI's drawing, a cue being shown)
// and is there after a restart. A stored value that is not one the setting can take falls back
// to its default with a warning naming the key and the value, and the default is saved so the
// warning is not repeated.
#pragma once

#include <string>
#include <string_view>

namespace engine {

class SettingsStore;

class DisplayPreferences {
 public:
  static constexpr std::string_view kFullscreenKey = "WindowFullscreen";
  static constexpr std::string_view kUiScaleKey = "UiScale";
  static constexpr std::string_view kColourBlindKey = "ColourBlindMode";

  // The UI scale in percent of the authored size, in steps of kUiScaleStep.
  static constexpr int kMinUiScale = 75;
  static constexpr int kMaxUiScale = 150;
  static constexpr int kDefaultUiScale = 100;
  static constexpr int kUiScaleStep = 5;

  // The store must outlive this object.
  explicit DisplayPreferences(SettingsStore& settings) : settings_(settings) {}

  bool Fullscreen() const;
  void SetFullscreen(bool on);
  int UiScalePercent() const;
  // The scale as a factor (1 at 100%).
  float UiScale() const;
  // Rounded to the nearest step and kept within the bounds.
  void SetUiScalePercent(int percent);
  bool ColourBlindMode() const;
  void SetColourBlindMode(bool on);
  // A success or failure message as shown: in the colour-blind-safe mode it starts with a tick
  // or a cross, so it does not rely on its green or red alone. An empty text stays empty.
  std::string OutcomeText(std::string_view text, bool success) const;

  // The nearest value SetUiScalePercent keeps.
  static int ClampUiScale(int percent);

 private:
  // The stored integer, or the default (saved, with a warning) when what is stored is not an
  // integer within [min, max].
  int Read(std::string_view key, int min, int max, int fallback) const;
  void Write(std::string_view key, int value) const;

  SettingsStore& settings_;
};

}  // namespace engine
