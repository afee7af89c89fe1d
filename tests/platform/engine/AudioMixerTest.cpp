// The global audio pause and the hold over it: held audio is silent and drops its one-shots,
// and the game's own pause applies again once the hold ends.
#include "platform/engine/AudioMixer.h"

#include <gtest/gtest.h>

#include "platform/engine/AudioSource.h"
#include "platform/engine/Engine.h"
#include "tests/fixtures/EngineFixture.h"

namespace {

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

    audio.SetPaused(pausedByGame);
    audio.SetHeld(false);
    EXPECT_EQ(audio.IsPaused(), pausedByGame);
  }
}

}  // namespace
