// The objective panel: letters typed on real time into the panel's own text (the game clock
// stands still behind the briefing), the confirm button shown after the last letter's wait, at
// once for an empty objective.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "gameplay/LevelInstruction.h"
#include "platform/engine/Text.h"
#include "tests/gameplay/LevelTestKit.h"

namespace {

using engine::SceneObject;

class LevelInstructionTest : public LevelTest {
 protected:
  LevelInstructionTest() {
    SceneObject& panel = Object("ObjectivePanel");
    text = &panel.AddComponent<engine::Text>();
    ok = &Object("OkButton", &panel);
    ok->SetActive(false);
    instruction = &panel.AddComponent<LevelInstruction>();
    // The button starts hidden and is handed over by reference, so its being active later can only
    // come from the instruction.
    instruction->okBtn = ok->Ref();
    // One frame runs before any test calls ShowObjective, so the panel's components have been
    // through a frame by then.
    fixture.Frame();
  }
  // The text after each of the next frames of 1/60 s, until the button shows (at most 5 s).
  std::vector<std::string> TypeOut() {
    // Starts with the text as ShowObjective left it, so the first letter is included. Frames that
    // change nothing add no entry.
    std::vector<std::string> seen{text->Value()};
    // The limit of 300 frames ends the loop even if the button never shows.
    for (int frame = 0; frame < 300 && !ok->ActiveSelf(); ++frame) {
      fixture.Frame();
      if (text->Value() != seen.back()) {
        seen.push_back(text->Value());
      }
    }
    return seen;
  }

  engine::Text* text = nullptr;
  SceneObject* ok = nullptr;
  LevelInstruction* instruction = nullptr;
};

TEST_F(LevelInstructionTest, LettersAppearOnRealTimeThenTheButton) {
  instruction->delay = 0.1f;
  text->SetText("Level Objective");
  Engine().Time().SetTimeScale(0.0);
  instruction->ShowObjective("Drive");
  EXPECT_EQ(text->Value(), "D") << "the first letter at once";
  EXPECT_FALSE(ok->ActiveSelf());

  // Letters come at 0, 0.1, 0.2, 0.3 and 0.4 s. At 0.25 s three are out, at 0.42 s all five, and
  // the button follows at 0.5 s, before the last check at 0.52 s.
  Wait(0.25);
  EXPECT_EQ(text->Value(), "Dri") << "the game clock stands still behind the briefing";
  Wait(0.17);
  EXPECT_EQ(text->Value(), "Drive");
  EXPECT_FALSE(ok->ActiveSelf()) << "the last letter's wait comes first";
  Wait(0.1);
  EXPECT_TRUE(ok->ActiveSelf());
}

TEST_F(LevelInstructionTest, TheDefaultDelayTypesFortyLettersInAboutFourTenths) {
  const std::string objective(40, 'x');
  instruction->ShowObjective(objective);
  int frames = 0;
  while (!ok->ActiveSelf() && frames < 120) {
    fixture.Frame();
    ++frames;
  }
  EXPECT_EQ(text->Value(), objective);
  // Forty letters in 0.4 s is 0.01 s each, less than a frame of 1/60 s, so some frames must add
  // more than one. One letter a frame would take 40 / 60, about 0.67 s, and fail.
  EXPECT_NEAR(frames * kFrameSeconds, 0.4, 1.5 * kFrameSeconds);
}

TEST_F(LevelInstructionTest, WholeCharactersAppearOneAtATime) {
  instruction->delay = 0.05f;
  instruction->ShowObjective("Zü 5");
  // The ü takes two bytes in UTF-8; typing byte by byte would add a step with half a character.
  EXPECT_EQ(TypeOut(), (std::vector<std::string>{"Z", "Zü", "Zü ", "Zü 5"}));
}

TEST_F(LevelInstructionTest, AnEmptyObjectiveShowsTheButtonAtOnce) {
  text->SetText("Level Objective");
  instruction->ShowObjective("");
  EXPECT_EQ(text->Value(), "");
  // Checked without running a frame, so the button has to be shown within the call itself.
  EXPECT_TRUE(ok->ActiveSelf());
}

TEST_F(LevelInstructionTest, TheTextOnThePanelIsTheOneWritten) {
  auto& elsewhere = Object("Elsewhere").AddComponent<engine::Text>();
  // Points the field at another object's text on purpose: ShowObjective must turn it back to the
  // panel's own and leave the other empty.
  instruction->objectiveText =
      engine::ComponentRef<engine::Text>(elsewhere.Owner().Ref(), &elsewhere);
  instruction->ShowObjective("Go");
  TypeOut();
  EXPECT_EQ(instruction->objectiveText.Get(), text);
  EXPECT_EQ(text->Value(), "Go");
  EXPECT_EQ(elsewhere.Value(), "");
}

TEST_F(LevelInstructionTest, ANewObjectiveReplacesOneStillBeingTyped) {
  instruction->delay = 0.1f;
  instruction->ShowObjective("First objective");
  // At 0.1 s a letter, the first objective is only a few letters in when the second arrives. The
  // exact list of steps then shows that no late letter of the first gets in.
  Wait(0.3);
  instruction->ShowObjective("Next");
  EXPECT_EQ(TypeOut(), (std::vector<std::string>{"N", "Ne", "Nex", "Next"}));
}

}  // namespace
