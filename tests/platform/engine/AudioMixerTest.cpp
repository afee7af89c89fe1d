// The global audio pause and the hold over it: held audio is silent and drops its one-shots,
// and the game's own pause applies again once the hold ends; the player's music and effects
// volumes, kept across a relaunch, with a damaged one back to its default.
#include "platform/engine/AudioMixer.h"

#include <gtest/gtest.h>

#include "platform/engine/AudioSource.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/SettingsStore.h"
#include "tests/fixtures/EngineFixture.h"
#include "tests/fixtures/TempDataDir.h"

namespace {

// Checks that audio counts as paused while either the game's pause or the hold is set, and that
// ending the hold leaves only the game's pause in force. It also checks that volumes pass through
// the settings store, so that a second mixer built on a new store finds what the first one set. A
// mixer is given its store when it is built, so the damaged values are written beforehand.
TEST(AudioMixerTest, AHoldSilencesTheAudioAndGivesBackTheGamesOwnPause) {
  for (const bool pausedByGame : {false, true}) {
    SCOPED_TRACE(pausedByGame ? "paused by the game" : "playing");
    EngineFixture fixture;
    engine::AudioMixer& audio = fixture.Engine().Audio();
    auto& source = fixture.Engine().CreateObject("Source").AddComponent<engine::AudioSource>();
    audio.SetPaused(pausedByGame);
    audio.SetHeld(true);
    EXPECT_TRUE(audio.IsPaused());
    source.PlayOneShot("sounds/click.wav");
    EXPECT_TRUE(audio.TakeOneShots().empty()) << "a held device plays nothing";
    audio.SetPaused(false);
    EXPECT_TRUE(audio.IsPaused()) << "the game cannot lift a hold";

    // The call above asked for no pause, so the case's own value is asked for again before the
    // hold ends; otherwise the paused case would expect a pause the game had given up.
    audio.SetPaused(pausedByGame);
    audio.SetHeld(false);
    EXPECT_EQ(audio.IsPaused(), pausedByGame);
  }
}

TEST(AudioMixerTest, TheVolumesAreKeptWithinTheirRangeAndAcrossARelaunch) {
  // Declared first so that it outlives the stores, which share its data across the relaunch.
  TempDataDir dir;
  {
    // The inner block destroys this mixer and its store before the next pair is made, as quitting
    // the game would.
    engine::SettingsStore settings;
    engine::AudioMixer audio(settings);
    EXPECT_EQ(audio.MusicVolume(), engine::AudioMixer::kMaxVolume) << "as authored";
    EXPECT_EQ(audio.EffectsVolume(), engine::AudioMixer::kMaxVolume);
    audio.SetMusicVolume(35);
    audio.SetEffectsVolume(-20);
    EXPECT_EQ(audio.EffectsVolume(), 0);
  }
  engine::SettingsStore settings;
  engine::AudioMixer relaunched(settings);
  EXPECT_EQ(relaunched.MusicVolume(), 35);
  EXPECT_EQ(relaunched.EffectsVolume(), 0);
}

TEST(AudioMixerTest, ADamagedVolumeIsBackToFullWithAWarning) {
  TempDataDir dir;
  engine::SettingsStore().SetString("MusicVolume", "loud");
  // Unlike "loud", 140 is a whole number and fails only by its range.
  engine::SettingsStore().SetInt("EffectsVolume", 140);
  // The capture has to be in place before the mixer is built, because that is when the volumes are
  // read and the warnings logged.
  engine::ScopedLogCapture log;
  engine::SettingsStore settings;
  engine::AudioMixer audio(settings);
  EXPECT_EQ(audio.MusicVolume(), engine::AudioMixer::kMaxVolume);
  EXPECT_EQ(audio.EffectsVolume(), engine::AudioMixer::kMaxVolume);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Warning,
                           "The setting MusicVolume holds \"loud\", not a whole number from 0 to "
                           "100; it is back to 100"));
  EXPECT_TRUE(log.Contains(engine::LogLevel::Warning,
                           "The setting EffectsVolume holds 140, not a whole number from 0 "
                           "to 100; it is back to 100"));
}

}  // namespace
