// Makes every sound the game plays from its clip name ("sounds/click.wav") by the recipe the
// sound book holds for it: the UI click, the menu and gameplay music loops, the level jingles,
// the countdown beep and the engine hum. Mono samples at synth::kSampleRate, made on the main
// thread when a clip is first needed.
#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "platform/backend/audio/SoundBook.h"

namespace backend {

// Empty when the book holds no recipe of that name.
std::optional<std::vector<float>> SynthesizeClip(const synth::SoundBook& book,
                                                 std::string_view name);
// Whether the book scores the clip as music (which the music volume sets; effects are the rest).
bool IsMusic(const synth::SoundBook& book, std::string_view name);
// What a clip without a sound of its own plays: a short, soft blip.
std::vector<float> DefaultBlip();

}  // namespace backend
