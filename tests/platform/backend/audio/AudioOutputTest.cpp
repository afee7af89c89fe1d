// The audio output on SDL's dummy driver (no sound card needed), with the shipped sound book:
// it opens, takes the frame's one-shots, names an unknown clip once in a warning, and without
// a device the game goes on silently with the one-shots still taken.
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "platform/backend/audio/AudioOutput.h"
#include "platform/backend/audio/SoundBook.h"
#include "platform/engine/AudioSource.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "tests/fixtures/EngineFixture.h"

namespace {

class AudioOutputTest : public ::testing::Test {
 protected:
  AudioOutputTest() {
    fixture.Registry().Register(engine::AudioSource::StaticType());
    if (const char* driver = std::getenv(kDriverVariable)) {
      previousDriver_ = driver;
    }
  }
  // Later tests in this process (the window's) find the driver as it was.
  ~AudioOutputTest() override {
    if (previousDriver_) {
      setenv(kDriverVariable, previousDriver_->c_str(), 1);
    } else {
      unsetenv(kDriverVariable);
    }
  }

  // SDL reads the driver when its audio starts, which the output does on Open.
  static void UseDriver(const char* name) { setenv(kDriverVariable, name, 1); }

  engine::AudioSource& Source(const std::string& clip, bool loop = false) {
    auto& source = fixture.Engine().CreateObject(clip).AddComponent<engine::AudioSource>();
    source.clip = clip;
    source.loop = loop;
    return source;
  }

  backend::synth::SoundBook ShippedBook() {
    return backend::synth::SoundBook::Load(fixture.Engine());
  }

  EngineFixture fixture{MD_ASSETS_DIR};

 private:
  static constexpr const char* kDriverVariable = "SDL_AUDIODRIVER";
  std::optional<std::string> previousDriver_;
};

TEST_F(AudioOutputTest, OpensOnTheDummyDriverAndTakesTheFramesOneShots) {
  UseDriver("dummy");
  backend::AudioOutput output{ShippedBook()};
  std::string error;
  ASSERT_TRUE(output.Open(error)) << error;
  EXPECT_TRUE(output.Open(error)) << "a second Open keeps the device";

  engine::ScopedLogCapture log;
  Source("sounds/music_gameplay.wav", true).Play();
  Source("sounds/click.wav").Play();
  fixture.Frame();
  output.Update(fixture.Engine());
  EXPECT_TRUE(fixture.Engine().Audio().TakeOneShots().empty());
  EXPECT_TRUE(log.Lines().empty()) << "every clip the game names is made";
}

TEST_F(AudioOutputTest, AnUnknownClipIsNamedInOneWarningAndPlaysABlip) {
  UseDriver("dummy");
  backend::AudioOutput output{ShippedBook()};
  std::string error;
  ASSERT_TRUE(output.Open(error)) << error;
  engine::ScopedLogCapture log;
  engine::AudioSource& source = Source("sounds/no_such_clip.wav");
  for (int frame = 0; frame < 3; ++frame) {
    source.Play();
    fixture.Frame();
    output.Update(fixture.Engine());
  }
  EXPECT_EQ(log.Count(engine::LogLevel::Warning,
                      "No sound is made for the clip \"sounds/no_such_clip.wav\"; it plays a "
                      "soft blip"),
            1);
  EXPECT_EQ(log.Lines().size(), 1u);
}

TEST_F(AudioOutputTest, WithoutADeviceTheGamePlaysSilentlyAndStillTakesItsOneShots) {
  UseDriver("no_such_driver");
  backend::AudioOutput output{ShippedBook()};
  std::string error;
  EXPECT_FALSE(output.Open(error));
  EXPECT_FALSE(error.empty());
  engine::ScopedLogCapture log;
  Source("sounds/click.wav").Play();
  fixture.Frame();
  output.Update(fixture.Engine());
  EXPECT_TRUE(fixture.Engine().Audio().TakeOneShots().empty());
  EXPECT_TRUE(log.Lines().empty());
}

}  // namespace
