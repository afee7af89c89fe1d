// Makes every sound the game plays from its clip name ("sounds/click.wav"): the UI click, the
// menu and gameplay music loops, the level jingles, the countdown beep and the engine hum.
// Mono samples at synth::kSampleRate, made on the main thread when a clip is first needed.
#pragma once

#include <optional>
#include <string_view>
#include <vector>

namespace backend {

// Empty when the project makes no sound of that name.
std::optional<std::vector<float>> SynthesizeClip(std::string_view name);
// What a clip without a sound of its own plays: a short, soft blip.
std::vector<float> DefaultBlip();
std::vector<std::string_view> SynthesizedClipNames();

}  // namespace backend
