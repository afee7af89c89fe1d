/*
 * Reveals an objective text one character at a time and then switches on the confirm button.
 * ShowObjective binds the text component and starts the ShowInstruction routine, which finds the
 * character ends once and then, frame by frame, asks LettersDue how many are due and passes that
 * prefix to Write.
 */
#include "gameplay/LevelInstruction.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/engine/ComponentType.h"
#include "platform/engine/Engine.h"

namespace {

// Byte offsets where each UTF-8 character ends, so no letter is cut in half.
std::vector<std::size_t> LetterEnds(const std::string& text) {
  std::vector<std::size_t> ends;
  for (std::size_t i = 1; i <= text.size(); ++i) {
    // Bytes of the form 10xxxxxx carry on a character, so "é" (two bytes) gives the single end 2.
    // The size test comes first so that text[i] is not read at the end.
    const bool continuation =
        i < text.size() && (static_cast<unsigned char>(text[i]) & 0xC0u) == 0x80u;
    if (!continuation) {
      ends.push_back(i);
    }
  }
  return ends;
}

// Letters shown after elapsed seconds: the first at once, one more after each delay.
std::size_t LettersDue(double elapsed, float delay, std::size_t count) {
  // Catches a zero delay before the division below.
  if (delay <= 0.0f) {
    return count;
  }
  // With a delay of 0.01 and 0.035 s elapsed, floor(3.5) + 1 gives 4 letters; min holds the count
  // at the text's length.
  return std::min(count, static_cast<std::size_t>(std::floor(elapsed / delay)) + 1);
}

}  // namespace

const engine::ComponentType& LevelInstruction::StaticType() {
  static const engine::ComponentType type =
      engine::ComponentType::Define<LevelInstruction>("LevelInstruction")
          .Field("delay", &LevelInstruction::delay)
          .Field("okBtn", &LevelInstruction::okBtn)
          .Field("objectiveText", &LevelInstruction::objectiveText)
          .Operation("ShowObjective", &LevelInstruction::ShowObjective);
  return type;
}

void LevelInstruction::ShowObjective(const std::string& objective) {
  objectiveText =
      engine::ComponentRef<engine::Text>(Owner().Ref(), Owner().GetComponent<engine::Text>());
  // Must come before the start: two typing routines would write their prefixes over each other in
  // the same text.
  StopRoutines();
  StartRoutine(ShowInstruction(objective));
}

// Takes the string by value because the routine resumes in later frames, when a caller's string
// may be gone.
engine::Routine LevelInstruction::ShowInstruction(std::string objective) {
  const std::vector<std::size_t> ends = LetterEnds(objective);
  const engine::GameTime& time = GetEngine().Time();
  const double start = time.RealNow().value;
  const double total = static_cast<double>(ends.size()) * delay;
  Write({});
  std::size_t shown = 0;
  while (true) {
    const double elapsed = time.RealNow().value - start + engine::GameTime::kEpsilon;
    const std::size_t due = LettersDue(elapsed, delay, ends.size());
    // Writes only when the count has grown. It also makes shown at least 1, so ends[shown - 1] is
    // not reached for an empty objective.
    if (due > shown) {
      shown = due;
      Write(objective.substr(0, ends[shown - 1]));
    }
    if (elapsed >= total) {
      break;
    }
    co_await engine::NextFrame{};
  }
  if (okBtn) {
    okBtn->SetActive(true);
  }
}

void LevelInstruction::Write(const std::string& text) {
  if (objectiveText) {
    objectiveText->SetText(text);
  }
}
