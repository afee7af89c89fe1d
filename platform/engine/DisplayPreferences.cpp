/*
 * Puts checks between the settings store and its callers. Getters go through Read, which replaces
 * an unusable stored value, and setters through Write, which skips a value already there. A const
 * getter can therefore still change the store. The UI scale is also snapped to its step on both
 * paths.
 */
#include "platform/engine/DisplayPreferences.h"

#include <algorithm>
#include <limits>

#include "platform/engine/Log.h"
#include "platform/engine/SettingsStore.h"

namespace engine {
namespace {

// GetInt gives this for a key holding a text; a stored integer this low is out of every range.
constexpr int kNotAnInteger = std::numeric_limits<int>::min();

}  // namespace

int DisplayPreferences::Read(std::string_view key, int min, int max, int fallback) const {
  // A key that was never stored gives the fallback with no warning and no write.
  if (!settings_.HasKey(key)) {
    return fallback;
  }
  const int value = settings_.GetInt(key, kNotAnInteger);
  if (value >= min && value <= max) {
    return value;
  }
  const std::string stored =
      value == kNotAnInteger ? "\"" + settings_.GetString(key) + "\"" : std::to_string(value);
  LogWarning("Setting " + std::string(key) + " has the value " + stored +
             ", which it cannot take; using " + std::to_string(fallback));
  settings_.SetInt(key, fallback);
  return fallback;
}

void DisplayPreferences::Write(std::string_view key, int value) const {
  // Write-through store: an unchanged value is not written again.
  if (!settings_.HasKey(key) || settings_.GetInt(key, kNotAnInteger) != value) {
    settings_.SetInt(key, value);
  }
}

bool DisplayPreferences::Fullscreen() const {
  return Read(kFullscreenKey, 0, 1, 0) == 1;
}

void DisplayPreferences::SetFullscreen(bool on) {
  Write(kFullscreenKey, on ? 1 : 0);
}

int DisplayPreferences::UiScalePercent() const {
  const int percent = Read(kUiScaleKey, kMinUiScale, kMaxUiScale, kDefaultUiScale);
  // Read lets through any integer within the bounds, so a stored 83 passes it and is snapped to 85
  // here, while the store keeps 83.
  return ClampUiScale(percent);
}

float DisplayPreferences::UiScale() const {
  return static_cast<float>(UiScalePercent()) / 100.0f;
}

void DisplayPreferences::SetUiScalePercent(int percent) {
  Write(kUiScaleKey, ClampUiScale(percent));
}

bool DisplayPreferences::ColourBlindMode() const {
  return Read(kColourBlindKey, 0, 1, 0) == 1;
}

void DisplayPreferences::SetColourBlindMode(bool on) {
  Write(kColourBlindKey, on ? 1 : 0);
}

std::string DisplayPreferences::OutcomeText(std::string_view text, bool success) const {
  if (text.empty() || !ColourBlindMode()) {
    return std::string(text);
  }
  return std::string(success ? "\u2713 " : "\u2717 ") + std::string(text);
}

int DisplayPreferences::ClampUiScale(int percent) {
  const int clamped = std::clamp(percent, kMinUiScale, kMaxUiScale);
  // Adding half a step (2 in integer division) turns truncation into rounding: 83 gives (8 + 2) /
  // 5 = 2 steps, so 85; 82 gives 9 / 5 = 1 step, so 80.
  const int steps = (clamped - kMinUiScale + kUiScaleStep / 2) / kUiScaleStep;
  return kMinUiScale + steps * kUiScaleStep;
}

}  // namespace engine
