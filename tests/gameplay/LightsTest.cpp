// The siren: a random variant on each showing, red and blue strobing by the real clock in
// alternate seconds (also over a frozen game clock), Fade shown when the cut-scene stops, and
// Resume ending the frozen cut-scene.
#include <algorithm>
#include <cmath>

#include <gtest/gtest.h>

#include "gameplay/Lights.h"
#include "platform/engine/CutscenePlayer.h"
#include "platform/engine/Light.h"
#include "tests/gameplay/LevelTestKit.h"

namespace {

using engine::SceneObject;

// Builds a siren with two variants, one red and one blue light, a cut-scene and a Fade object, all
// wired by hand in place of a scene.
class LightsTest : public LevelTest {
 protected:
  LightsTest() {
    siren = &Object("Siren");
    // Hidden before Lights is added, so the first showing happens in the test, once every
    // reference below is set.
    siren->SetActive(false);
    for (const char* name : {"Variant0", "Variant1"}) {
      Object(name, siren).SetActive(false);
    }
    auto& lights = siren->AddComponent<Lights>();
    red = &AddLight(lights.redLights, "Red");
    blue = &AddLight(lights.blueLights, "Blue");
    SceneObject& director = Object("Director");
    auto& player = director.AddComponent<engine::CutscenePlayer>();
    // The Fade test waits around this length: 1.0 s is still inside the cut-scene, 1.6 s is past
    // it.
    player.duration = 1.5f;
    lights.Drictor = engine::ComponentRef<engine::CutscenePlayer>(director.Ref(), &player);
    fade = &Object("Fade");
    fade->SetActive(false);
    lights.Fade = fade->Ref();
    this->lights = &lights;
  }
  // The light's object is made at the root, not under the siren, whose children are the variants
  // that VariantShown looks up by index. It starts dark, so any brightness measured comes from the
  // siren.
  engine::Light& AddLight(std::vector<engine::ComponentRef<engine::Light>>& group,
                          const char* name) {
    SceneObject& object = Object(name);
    auto& light = object.AddComponent<engine::Light>();
    light.intensity = 0.0f;
    group.emplace_back(object.Ref(), &light);
    return light;
  }
  bool VariantShown(std::size_t i) const { return siren->Child(i)->ActiveSelf(); }

  SceneObject* siren = nullptr;
  SceneObject* fade = nullptr;
  Lights* lights = nullptr;
  engine::Light* red = nullptr;
  engine::Light* blue = nullptr;
};

TEST_F(LightsTest, EachShowingTurnsOnOneVariantAtRandom) {
  int shown[2] = {0, 0};
  for (int showing = 0; showing < 40; ++showing) {
    siren->SetActive(true);
    ASSERT_NE(VariantShown(0), VariantShown(1));
    ++shown[VariantShown(0) ? 0 : 1];
    siren->SetActive(false);
    // The variants are put back by hand; one left on from the last showing could make both show
    // and fail the check above.
    siren->Child(0)->SetActive(false);
    siren->Child(1)->SetActive(false);
  }
  // An even choice gives about 20 of the 40 showings to each, so more than 10 leaves room for
  // chance but still catches a choice that hardly varies.
  EXPECT_GT(shown[0], 10);
  EXPECT_GT(shown[1], 10);
}

TEST_F(LightsTest, RedAndBlueTakeTurnsEachSecondWhileTheGameClockIsFrozen) {
  siren->SetActive(true);
  // Frozen before the first frame runs, which is why the game clock can be expected at exactly 0
  // in the end.
  Engine().Time().SetTimeScale(0.0);
  for (int second = 0; second < 4; ++second) {
    SCOPED_TRACE(second);
    float redPeak = 0.0f;
    float bluePeak = 0.0f;
    // The first half of a second still fades out the other colour.
    Wait(0.5);
    // Thirty frames here and thirty in the wait make up one second for each turn of the loop,
    // keeping it in step with the colours. The peak is taken because a strobing light is dark in
    // some frames even in its own second.
    for (int frame = 0; frame < 30; ++frame) {
      fixture.Frame();
      redPeak = std::max(redPeak, red->intensity);
      bluePeak = std::max(bluePeak, blue->intensity);
    }
    const bool even = second % 2 == 0;
    EXPECT_GT(even ? redPeak : bluePeak, 1.5f);
    EXPECT_LT(even ? bluePeak : redPeak, 0.2f);
  }
  EXPECT_EQ(Engine().Time().Now().value, 0.0) << "the game clock never moved";
}

TEST_F(LightsTest, FadeComesWhenTheCutsceneEndsAndResumeUnfreezesTheGame) {
  siren->SetActive(true);
  Engine().Time().SetTimeScale(0.0);
  Wait(1.0);
  EXPECT_FALSE(fade->ActiveSelf()) << "the cut-scene still plays";
  Wait(0.6);
  EXPECT_TRUE(fade->ActiveSelf());

  // Called with the time scale still 0, so the 1.0 below can only come from Resume.
  lights->Resume();
  EXPECT_FALSE(VariantShown(0));
  EXPECT_FALSE(VariantShown(1));
  EXPECT_EQ(Engine().Time().TimeScale(), 1.0);
}

}  // namespace
