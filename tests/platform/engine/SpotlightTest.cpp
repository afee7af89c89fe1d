// A tutorial step's spotlight and the presses it lets through: it covers what is drawn before
// it, never its own panel or what is drawn after it (a dialog raised over it), and lets its
// target take presses unless it only explains; hidden, it covers nothing.
#include "platform/engine/Spotlight.h"

#include <gtest/gtest.h>

#include "platform/engine/Button.h"
#include "platform/engine/Engine.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Toggle.h"
#include "tests/fixtures/EngineFixture.h"

namespace {

using engine::PressResult;
using engine::SceneObject;

// The fixture builds one canvas whose child order is the drawing order: Play, List holding Entry,
// Consent, Step holding the spotlight and Skip, then Dialog. A control's place relative to Step
// therefore decides whether its press is Covered. The tests change the spotlight's fields or hide
// its owner and press again without running a frame, so a press has to see the current state.
class SpotlightTest : public ::testing::Test {
 protected:
  SpotlightTest() {
    engine::Engine& engine = fixture.Engine();
    SceneObject& canvas = engine.CreateObject("Canvas");
    play = &engine.CreateObject("Play", &canvas).AddComponent<engine::Button>();
    SceneObject& list = engine.CreateObject("List", &canvas);
    entry = &engine.CreateObject("Entry", &list).AddComponent<engine::Button>();
    consent = &engine.CreateObject("Consent", &canvas).AddComponent<engine::Toggle>();
    SceneObject& step = engine.CreateObject("Step", &canvas);
    spotlight = &step.AddComponent<engine::Spotlight>();
    // The target is the list, not the button, so pressing Entry shows that descendants of the
    // target count as part of it.
    spotlight->target = "Canvas/List";
    skip = &engine.CreateObject("Skip", &step).AddComponent<engine::Button>();
    dialog = &engine.CreateObject("Dialog", &canvas).AddComponent<engine::Button>();
  }

  EngineFixture fixture;
  engine::Button* play = nullptr;
  engine::Button* entry = nullptr;
  engine::Toggle* consent = nullptr;
  engine::Spotlight* spotlight = nullptr;
  engine::Button* skip = nullptr;
  engine::Button* dialog = nullptr;
};

TEST_F(SpotlightTest, OnlyTheTargetAndWhatLiesOverTheSpotlightTakePresses) {
  EXPECT_EQ(play->Press(), PressResult::Covered);
  EXPECT_EQ(consent->Press(), PressResult::Covered);
  // A covered press must also leave the toggle as it was, not merely return Covered.
  EXPECT_FALSE(consent->isOn);
  EXPECT_EQ(entry->Press(), PressResult::Pressed) << "within the target";
  EXPECT_EQ(skip->Press(), PressResult::Pressed) << "the spotlight's own";
  EXPECT_EQ(dialog->Press(), PressResult::Pressed) << "drawn over it";
  EXPECT_EQ(spotlight->Target(), entry->Owner().Parent());
  EXPECT_EQ(engine::Spotlight::Topmost(fixture.Engine()), spotlight);
}

TEST_F(SpotlightTest, AStepThatOnlyExplainsLetsNoPressThroughAndAHiddenOneCoversNothing) {
  spotlight->targetTakesPresses = false;
  EXPECT_EQ(entry->Press(), PressResult::Covered);
  spotlight->target = "Canvas/Nowhere";
  EXPECT_EQ(spotlight->Target(), nullptr);
  EXPECT_EQ(play->Press(), PressResult::Covered) << "pointing at nothing, it still dims";
  spotlight->Owner().SetActive(false);
  EXPECT_EQ(engine::Spotlight::Topmost(fixture.Engine()), nullptr);
  EXPECT_EQ(play->Press(), PressResult::Pressed);
  // targetTakesPresses is still false here, so Entry is free only because the spotlight's object
  // is hidden.
  EXPECT_EQ(entry->Press(), PressResult::Pressed);
}

}  // namespace
