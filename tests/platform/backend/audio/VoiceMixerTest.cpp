// The voice mixer driven directly, as the audio thread would: one-shots sound once at their
// volume and pitch, looping voices live while requested and keep their place, the pause fades
// out and holds every voice, the voice limit drops the least important, and the mix stays
// below full scale. Clips of constant level make every output sample predictable.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "platform/backend/audio/VoiceMixer.h"

namespace {

using backend::ClipView;
using backend::LoopRequest;
using backend::VoiceMixer;
using backend::VoiceSettings;

constexpr int kChannels = 2;
constexpr int kRamp = VoiceMixer::kRampSamples;

class VoiceMixerTest : public ::testing::Test {
 protected:
  // A clip holding one level throughout; kept alive by the fixture as the cache would.
  ClipView Level(float level, std::size_t length) {
    clips_.emplace_back(length, level);
    return {clips_.back().data(), clips_.back().size()};
  }
  // The first channel of `frames` mixed frames; checks every channel carries the same.
  std::vector<float> Mix(int frames) {
    std::vector<float> out(static_cast<std::size_t>(frames) * kChannels, -1.0f);
    mixer.Mix(out.data(), frames, kChannels);
    std::vector<float> mono(static_cast<std::size_t>(frames));
    for (std::size_t i = 0; i < mono.size(); ++i) {
      mono[i] = out[i * kChannels];
      EXPECT_EQ(out[i * kChannels + 1], mono[i]);
    }
    return mono;
  }
  static int Sounding(const std::vector<float>& mono) {
    return static_cast<int>(
        std::count_if(mono.begin(), mono.end(), [](float s) { return std::abs(s) > 1e-6f; }));
  }

  VoiceMixer mixer;

 private:
  std::vector<std::vector<float>> clips_;
};

TEST_F(VoiceMixerTest, AOneShotSoundsOnceForItsLengthOverPitchAtItsVolume) {
  struct Case {
    float volume;
    float pitch;
    int frames;
  };
  for (const Case c : {Case{1.0f, 1.0f, 1000}, Case{0.5f, 1.0f, 1000}, Case{1.0f, 2.0f, 500},
                       Case{0.8f, 0.5f, 2000}}) {
    SCOPED_TRACE(testing::Message() << "volume " << c.volume << " pitch " << c.pitch);
    mixer.PlayOnce(Level(0.25f, 1000), {c.volume, c.pitch, 128});
    const std::vector<float> out = Mix(3000);
    EXPECT_EQ(Sounding(out), c.frames);
    EXPECT_FLOAT_EQ(out.front(), 0.25f * c.volume) << "starts at once";
    EXPECT_EQ(mixer.ActiveVoices(), 0);
    EXPECT_EQ(Sounding(Mix(1000)), 0) << "played once only";
  }
}

TEST_F(VoiceMixerTest, APausedMixerFadesOutThenHoldsEveryVoiceUntilResumed) {
  const ClipView loop = Level(0.2f, 700);
  mixer.FollowLoops(std::vector<LoopRequest>{{7, loop, {}}});
  mixer.PlayOnce(Level(0.3f, 4000), {});
  const std::vector<float> before = Mix(1000);
  EXPECT_FLOAT_EQ(before.back(), 0.5f);

  mixer.SetPaused(true);
  const std::vector<float> fading = Mix(1000);
  EXPECT_EQ(Sounding(fading), kRamp - 1) << "a short fade, not a click";
  EXPECT_LT(fading[kRamp / 2], before.back());
  EXPECT_EQ(Sounding(Mix(48000)), 0);
  EXPECT_EQ(mixer.ActiveVoices(), 2) << "held, not dropped";
  EXPECT_TRUE(mixer.IsLooping(7));

  mixer.SetPaused(false);
  const std::vector<float> resumed = Mix(4000);
  EXPECT_FLOAT_EQ(resumed[kRamp], 0.5f);
  // The one-shot goes on from where the pause caught it: 1000 frames before it, kRamp - 1
  // in the fade, and the one frame whose gain reached zero.
  const int rest = 4000 - 1000 - kRamp;
  EXPECT_FLOAT_EQ(resumed[rest - 1], 0.5f);
  EXPECT_FLOAT_EQ(resumed[rest], 0.2f);
}

TEST_F(VoiceMixerTest, ALoopPlaysWhileRequestedAndFadesOutWhenNoLongerListed) {
  const std::vector<LoopRequest> playing = {{42, Level(0.4f, 300), {0.5f, 1.0f, 128}}};
  mixer.FollowLoops(playing);
  const std::vector<float> start = Mix(3000);
  EXPECT_LT(start.front(), 0.01f) << "a loop fades in: it may start mid-phrase";
  EXPECT_FLOAT_EQ(start.back(), 0.2f) << "still sounding after ten times its length";
  mixer.FollowLoops(playing);
  EXPECT_EQ(mixer.ActiveVoices(), 1) << "requested again: the same voice goes on";

  mixer.FollowLoops({});
  EXPECT_FALSE(mixer.IsLooping(42));
  EXPECT_TRUE(mixer.Plays(playing[0].clip.samples)) << "its samples are read until faded out";
  const std::vector<float> stop = Mix(3000);
  EXPECT_GT(stop.front(), 0.19f);
  EXPECT_LE(Sounding(stop), kRamp);
  EXPECT_EQ(mixer.ActiveVoices(), 0);
  EXPECT_FALSE(mixer.Plays(playing[0].clip.samples)) << "its clip may go";
}

TEST_F(VoiceMixerTest, ALoopKeepsItsPlaceAcrossFramesAndRestartsOnANewClip) {
  std::vector<float> rising(1000);
  for (std::size_t i = 0; i < rising.size(); ++i) {
    rising[i] = static_cast<float>(i) / 2000.0f;
  }
  const ClipView ramp{rising.data(), rising.size()};
  mixer.FollowLoops(std::vector<LoopRequest>{{1, ramp, {}}});
  const float first = Mix(600).back();
  mixer.FollowLoops(std::vector<LoopRequest>{{1, ramp, {1.0f, 2.0f, 128}}});
  const std::vector<float> after = Mix(100);
  EXPECT_NEAR(after[0], first + 1.0f / 2000.0f, 1e-5f) << "went on from where it was";
  EXPECT_NEAR(after[1] - after[0], 2.0f / 2000.0f, 1e-5f) << "at the new pitch";

  mixer.FollowLoops(std::vector<LoopRequest>{{1, Level(0.1f, 500), {}}});
  EXPECT_FLOAT_EQ(Mix(10).front(), 0.1f);
  EXPECT_EQ(mixer.ActiveVoices(), 1);
}

TEST_F(VoiceMixerTest, OverTheLimitTheLeastImportantVoiceMakesWay) {
  const ClipView quiet = Level(0.001f, 100000);
  std::vector<LoopRequest> loops;
  for (int i = 0; i < VoiceMixer::kMaxVoices; ++i) {
    // Key 20 is the least important of the full set.
    loops.push_back({static_cast<std::uint64_t>(i + 1), quiet, {1.0f, 1.0f, i == 19 ? 250 : 200}});
  }
  mixer.FollowLoops(loops);
  ASSERT_EQ(mixer.ActiveVoices(), VoiceMixer::kMaxVoices);

  mixer.PlayOnce(Level(0.5f, 100000), {1.0f, 1.0f, 100});
  EXPECT_FALSE(mixer.IsLooping(20));
  EXPECT_TRUE(mixer.IsLooping(1));
  EXPECT_TRUE(mixer.IsLooping(32));
  EXPECT_EQ(mixer.ActiveVoices(), VoiceMixer::kMaxVoices);

  const float full = Mix(2000).back();
  EXPECT_NEAR(full, 0.5f + 31 * 0.001f, 1e-4f);
  mixer.PlayOnce(Level(0.3f, 100000), {1.0f, 1.0f, 255});
  EXPECT_NEAR(Mix(10).back(), full, 1e-6f) << "a less important sound is dropped";

  // Equals do not push each other out: the same loops keep their places every frame.
  loops.push_back({99, quiet, {1.0f, 1.0f, 200}});
  for (int frame = 0; frame < 3; ++frame) {
    mixer.FollowLoops(loops);
    EXPECT_FALSE(mixer.IsLooping(99));
    EXPECT_TRUE(mixer.IsLooping(32));
  }
}

TEST_F(VoiceMixerTest, AVoiceFadingOutGivesWayFirst) {
  const ClipView quiet = Level(0.001f, 100000);
  std::vector<LoopRequest> loops;
  for (int i = 0; i < VoiceMixer::kMaxVoices; ++i) {
    loops.push_back({static_cast<std::uint64_t>(i + 1), quiet, {1.0f, 1.0f, 0}});
  }
  mixer.FollowLoops(loops);
  loops.erase(loops.begin());  // key 1 stops and fades
  mixer.FollowLoops(loops);
  mixer.PlayOnce(Level(0.5f, 1000), {1.0f, 1.0f, 255});
  EXPECT_EQ(mixer.ActiveVoices(), VoiceMixer::kMaxVoices);
  EXPECT_NEAR(Mix(1).front(), 0.5f, 1e-3f);
}

TEST_F(VoiceMixerTest, ALoudPileUpIsBentBelowFullScaleWithQuietSoundsUntouched) {
  for (int i = 0; i < 8; ++i) {
    mixer.PlayOnce(Level(0.9f, 1000), {});
  }
  const std::vector<float> loud = Mix(100);
  EXPECT_GT(loud.front(), 0.9f);
  EXPECT_LT(loud.front(), 1.0f);

  mixer.PlayOnce(Level(-0.6f, 3000), {});
  EXPECT_FLOAT_EQ(Mix(2000).back(), -0.6f);
}

TEST_F(VoiceMixerTest, EmptyClipsAreIgnored) {
  mixer.PlayOnce({}, {});
  mixer.FollowLoops(std::vector<LoopRequest>{{5, {}, {}}});
  EXPECT_EQ(mixer.ActiveVoices(), 0);
  EXPECT_EQ(Sounding(Mix(100)), 0);
}

}  // namespace
