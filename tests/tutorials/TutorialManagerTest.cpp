// A tutorial's step sequence, built in code on a hand-driven clock: steps in order, each ended
// by its button's click or its time, the completed runs counted in the settings store under the
// sequence's name until its frequency, and the two faults mended: a button's handler that
// stayed attached after its step, and an explained step that became current again without
// ending; a step whose button cannot be pressed does not hold the screen.
#include "tutorials/TutorialManager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/Button.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/SceneObject.h"
#include "tests/fixtures/EngineFixture.h"
#include "tutorials/ButtonTutorial.h"
#include "tutorials/InstructionTutorial.h"

namespace {

using engine::LogLevel;
using engine::SceneObject;

// Both the sequence's tutorialName and the settings key that Count reads, so a test can seed or
// check completed runs without going through the manager.
constexpr const char* kName = "MenuTutorial";
constexpr const char* kDone = "You Have Completed All Tutorials";

// Tests add buttons and steps first, then call Show, press buttons or let time pass with Wait, and
// read the result through Current, ShownSteps, Count, afterEvents and the captured log.
class TutorialManagerTest : public ::testing::Test {
 protected:
  // A screen's button, shown.
  engine::Button& AddButton(const std::string& name) {
    return fixture.Engine().CreateObject(name).AddComponent<engine::Button>();
  }
  // The sequence, hidden until Show; its steps are added before it is shown.
  TutorialManager& Sequence() {
    // Created on first use, so a test that adds no steps still gets an empty sequence from Show,
    // and one that adds steps gets a single parent for all of them.
    if (manager_ == nullptr) {
      SceneObject& object = fixture.Engine().CreateObject("Tutorial");
      // Hidden before the component is added, so the name, the action, the steps and the frequency
      // are in place before the sequence first becomes active.
      object.SetActive(false);
      manager_ = &object.AddComponent<TutorialManager>();
      manager_->tutorialName = kName;
      manager_->afterEvent.AddAction([this] { ++afterEvents; });
    }
    return *manager_;
  }
  template <typename Step>
  Step& AddStep(const std::string& name) {
    SceneObject& object = fixture.Engine().CreateObject(name, &Sequence().Owner());
    object.SetActive(false);
    auto& step = object.AddComponent<Step>();
    // The order of the AddStep calls is the order in which the steps run.
    Sequence().tutorials.emplace_back(object.Ref(), &step);
    return step;
  }
  ButtonTutorial& AddButtonStep(const std::string& name, const std::string& button) {
    auto& step = AddStep<ButtonTutorial>(name);
    // Only the path is stored, so a step can name a button that does not exist, as the missing
    // button's test does.
    step.btn = button;
    return step;
  }
  InstructionTutorial& AddTimedStep(const std::string& name, float seconds) {
    auto& step = AddStep<InstructionTutorial>(name);
    step.showTime = seconds;
    return step;
  }
  // Shows the sequence (again), then runs its first frame.
  void Show() {
    // A sequence already on screen has to go off first, since setting it active again would change
    // nothing; off and on abandons the current run and starts another. On the first call it is
    // hidden already.
    Sequence().Owner().SetActive(false);
    Sequence().Owner().SetActive(true);
    fixture.Frame();
  }
  std::string Current() {
    const Tutorial* step = Sequence().currentTutorial.Get();
    return step != nullptr ? step->Owner().Name() : "none";
  }
  // The shown steps, by name.
  std::vector<std::string> ShownSteps() {
    std::vector<std::string> shown;
    for (const auto& step : Sequence().tutorials) {
      // Asks about the whole hierarchy, so a step left active under a hidden sequence does not
      // count as shown.
      if (step->Owner().ActiveInHierarchy()) {
        shown.push_back(step->Owner().Name());
      }
    }
    return shown;
  }
  int Count() { return fixture.Engine().Settings().GetInt(kName); }
  void Wait(double seconds) {
    // Takes a frame as 1/60 s; adding 0.5 rounds to the nearest frame instead of cutting off, so
    // 2.9 s runs 174 frames.
    for (int frame = 0; frame < static_cast<int>(seconds * 60.0 + 0.5); ++frame) {
      fixture.Frame();
    }
  }

  EngineFixture fixture;
  engine::ScopedLogCapture log;
  int afterEvents = 0;

 private:
  TutorialManager* manager_ = nullptr;
};

TEST_F(TutorialManagerTest, ButtonTimedAndButtonStepsEndInTurnAndTheRunIsCounted) {
  engine::Button& play = AddButton("Play");
  engine::Button& garage = AddButton("Garage");
  AddButtonStep("First", "Garage");
  AddTimedStep("Explain", 3.0f);
  AddButtonStep("Last", "Play");
  Show();
  EXPECT_EQ(ShownSteps(), std::vector<std::string>{"First"}) << "one step at a time";
  // Longer than the 3 s of the timed step that follows, so that step's time must run from its own
  // showing and not from the sequence's start.
  Wait(5.0);
  EXPECT_EQ(Current(), "First") << "a button step waits for its click";
  ASSERT_EQ(garage.Press(), engine::PressResult::Pressed);
  // No frame runs between the press and this check: the click itself moves the sequence on.
  EXPECT_EQ(ShownSteps(), std::vector<std::string>{"Explain"});
  Wait(2.9);
  EXPECT_EQ(Current(), "Explain");
  Wait(0.2);
  EXPECT_EQ(ShownSteps(), std::vector<std::string>{"Last"}) << "3 s after it was shown";
  EXPECT_EQ(Count(), 0);
  play.Press();
  EXPECT_EQ(Current(), "none");
  EXPECT_TRUE(ShownSteps().empty());
  EXPECT_TRUE(Sequence().tutorialsCompleted);
  EXPECT_EQ(Count(), 1);
  EXPECT_EQ(afterEvents, 1);
  EXPECT_EQ(log.Count(LogLevel::Info, kDone), 1);
}

TEST_F(TutorialManagerTest, FrequencyTwoShowsTwoRunsThenTheSequenceHidesItselfAtOnce) {
  engine::Button& play = AddButton("Play");
  AddButtonStep("Only", "Play");
  // Counts 0 and 1 are below 2, so both runs in the loop show; the third Show finds 2 and hides
  // the sequence.
  Sequence().frequency = 2;
  for (int run = 1; run <= 2; ++run) {
    SCOPED_TRACE(run);
    Show();
    EXPECT_EQ(Current(), "Only") << "each showing starts at step 0";
    play.Press();
    EXPECT_EQ(Count(), run);
  }
  Show();
  EXPECT_FALSE(Sequence().Owner().ActiveSelf()) << "the count reached its frequency";
  EXPECT_EQ(Current(), "none");
  // The refused third showing does not invoke afterEvent again.
  EXPECT_EQ(afterEvents, 2);
}

TEST_F(TutorialManagerTest, ASequenceWithoutStepsCompletesAsSoonAsItIsShown) {
  Show();
  EXPECT_EQ(log.Count(LogLevel::Info, kDone), 1);
  EXPECT_EQ(Count(), 1);
  EXPECT_EQ(afterEvents, 1);
}

TEST_F(TutorialManagerTest, ACountBelowOneBecomesOneAndARunLeftUnfinishedIsNotCounted) {
  engine::Button& play = AddButton("Play");
  AddButtonStep("Only", "Play");
  // Still below the frequency, so the sequence shows; completing it stores 1, not -4 + 1 = -3.
  fixture.Engine().Settings().SetInt(kName, -4);
  Show();
  Show();
  EXPECT_EQ(Count(), -4) << "a run left before it completes counts for nothing";
  play.Press();
  EXPECT_EQ(Count(), 1);
}

TEST_F(TutorialManagerTest, AButtonEndsOnlyItsOwnStepAndOnlyWhileItIsCurrent) {
  engine::Button& garage = AddButton("Garage");
  engine::Button& play = AddButton("Play");
  AddButtonStep("First", "Garage");
  AddButtonStep("Second", "Play");
  Show();
  garage.Press();
  ASSERT_EQ(Current(), "Second");
  // Garage's step is over, so a handler still attached would end Second here.
  garage.Press();
  EXPECT_EQ(Current(), "Second") << "the first step's button no longer ends a step";
  play.Press();
  // With the run complete, a handler left on either button would count it or invoke afterEvent a
  // second time.
  garage.Press();
  play.Press();
  EXPECT_EQ(Count(), 1) << "nothing after the run completed";
  EXPECT_EQ(afterEvents, 1);
}

TEST_F(TutorialManagerTest, AnExplainedStepCurrentAgainOnTheSameScreenEndsAgainAfterItsTime) {
  AddTimedStep("Explain", 3.0f);
  engine::Button& play = AddButton("Play");
  AddButtonStep("Last", "Play");
  Show();
  Wait(2.0);
  Show();
  Wait(2.0);
  // About 4 s after the first showing but only 2 s after the second: a wait kept from the first
  // run would have ended the step at 3 s.
  EXPECT_EQ(Current(), "Explain") << "the wait of the run left behind is dropped";
  Wait(1.1);
  EXPECT_EQ(Current(), "Last");
  play.Press();
  Show();
  EXPECT_EQ(Current(), "none") << "counted once: the frequency of 1 is reached";
  // One run is counted, so a frequency of 2 lets the same step objects run once more, including
  // the timed step that has already ended once.
  Sequence().frequency = 2;
  Show();
  Wait(3.1);
  EXPECT_EQ(Current(), "Last") << "current again, it schedules its end again";
}

TEST_F(TutorialManagerTest, AStepWhoseButtonIsNotThereEndsOnItsFirstFrameSayingSo) {
  AddButtonStep("Missing", "Canvas/Nowhere");
  Show();
  EXPECT_TRUE(log.Contains(LogLevel::Error,
                           "The tutorial step 'Tutorial/Missing' has no button at "
                           "'Canvas/Nowhere'; it ends at once"));
  // The missing step was the only one, so its end completes the run, which counts like any other.
  EXPECT_EQ(Count(), 1);
}

TEST_F(TutorialManagerTest, AStepWhoseButtonCannotBePressedEndsThenSayingSo) {
  engine::Button& next = AddButton("Next");
  engine::Button& paint = AddButton("Paint");
  AddButtonStep("Browse", "Next");
  AddButtonStep("Dress", "Paint");
  engine::Button& play = AddButton("Play");
  AddButtonStep("Last", "Play");
  // Done before Show, so Browse is passed over in Show's own frame and Dress is already current
  // afterwards.
  next.SetInteractable(false);
  Show();
  EXPECT_TRUE(log.Contains(LogLevel::Warning,
                           "The tutorial step 'Tutorial/Browse' points at 'Next', which cannot "
                           "be pressed; it ends at once"));
  EXPECT_EQ(Current(), "Dress");
  fixture.Frame();
  EXPECT_EQ(Current(), "Dress") << "its button can be pressed: it waits";
  paint.Owner().SetActive(false);
  // The press check is repeated on later frames, not just when the step appears; this frame
  // notices that Paint is hidden.
  fixture.Frame();
  EXPECT_EQ(Current(), "Last") << "a button hidden while its step is up ends the step too";
  EXPECT_EQ(log.Count(LogLevel::Warning,
                      "The tutorial step 'Tutorial/Dress' points at 'Paint', which cannot be "
                      "pressed; it ends at once"),
            1);
  // Two of the three steps ended without a click, yet the last click still completes and counts
  // the run.
  play.Press();
  EXPECT_EQ(Count(), 1);
}

}  // namespace
