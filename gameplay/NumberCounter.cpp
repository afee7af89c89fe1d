/*
 * Turns a change of Value into a timed run of numbers in a text. SetValue stops the old count and
 * starts Count as a routine; Count takes its step size from StepFor, works out from game time how
 * many steps are due, and writes each number through Format. Only the last due number of a frame
 * is written.
 */
#include "gameplay/NumberCounter.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "platform/engine/ComponentType.h"
#include "platform/engine/Engine.h"
#include "platform/engine/SceneObject.h"

const engine::ComponentType& NumberCounter::StaticType() {
  static const engine::ComponentType type =
      engine::ComponentType::Define<NumberCounter>("NumberCounter")
          .Field("Text", &NumberCounter::Text)
          .Field("CountFPS", &NumberCounter::CountFPS)
          .Field("Duration", &NumberCounter::Duration)
          .Field("NumberFormat", &NumberCounter::NumberFormat)
          .Field("Value", &NumberCounter::Value)
          .Operation("SetValue", &NumberCounter::SetValue);
  return type;
}

void NumberCounter::OnStart() {
  TakeOwnText();
}

void NumberCounter::TakeOwnText() {
  if (!Text) {
    if (auto* own = Owner().GetComponent<engine::Text>()) {
      Text = engine::ComponentRef<engine::Text>(Owner().Ref(), own);
    }
  }
}

void NumberCounter::SetValue(int value) {
  // The panel may set a value before the counter's first frame.
  TakeOwnText();
  // Must come before the new count starts, or two routines would write to the same text in turn.
  StopRoutines();
  const int from = Value;
  // The target is stored at once, so a count that replaces this one starts from the target, not
  // from the number on screen.
  Value = value;
  if (from != value) {
    StartRoutine(Count(from, value));
  }
}

int NumberCounter::StepFor(int from, int to) const {
  const double steps = static_cast<double>(CountFPS) * Duration;
  const double difference = static_cast<double>(to) - from;
  if (steps <= 0.0) {
    return static_cast<int>(difference);
  }
  const double step = difference / steps;
  // From 0 to 100 at 30 steps over 1 second the raw step is 3.33 and becomes 4.
  return static_cast<int>(to >= from ? std::max(1.0, std::ceil(step))
                                     : std::min(-1.0, std::floor(step)));
}

engine::Routine NumberCounter::Count(int from, int to) {
  // In 64 bits, so steps near the integer limits cannot wrap past the target.
  const long long step = StepFor(from, to);
  const long long distance = std::llabs(static_cast<long long>(to) - from);
  // Division rounded up: a distance of 100 in steps of 4 takes 25, and 10 in steps of 4 takes 3.
  const long long steps = (distance + std::llabs(step) - 1) / std::llabs(step);
  const double wait = CountFPS > 0 ? 1.0 / CountFPS : 0.0;
  const engine::GameTime& time = GetEngine().Time();
  const double start = time.Now().value;
  long long taken = 0;
  while (taken < steps) {
    // Every step that fell due, so a slow frame rate does not draw the count out.
    const double elapsed = time.Now().value - start + engine::GameTime::kEpsilon;
    // The added 1 makes the first step due at time zero. Without a wait all steps are due at once,
    // so the target shows immediately.
    const long long due =
        wait > 0.0 ? std::min(steps, static_cast<long long>(std::floor(elapsed / wait)) + 1)
                   : steps;
    if (due > taken) {
      taken = due;
      // The last step may overshoot, so it writes the target itself: 0, 4, 8, then 10 instead of
      // 12.
      const int shown = taken == steps ? to : static_cast<int>(from + step * taken);
      if (Text) {
        Text->SetText(Format(shown));
      }
    }
    if (taken < steps) {
      co_await engine::NextFrame{};
    }
  }
}

std::string NumberCounter::Format(int value) const {
  const bool grouped = !NumberFormat.empty() && NumberFormat[0] == 'N';
  if (!grouped) {
    return std::to_string(value);
  }
  // "N" alone means two decimals; an authored count beyond 10 is taken as 10.
  const int decimals =
      std::clamp(NumberFormat.size() > 1 ? std::atoi(NumberFormat.c_str() + 1) : 2, 0, 10);
  // Widened first, because the lowest int has no positive counterpart in int.
  const std::string digits = std::to_string(std::llabs(static_cast<long long>(value)));
  std::string out;
  for (std::size_t i = 0; i < digits.size(); ++i) {
    // A comma goes in where a multiple of three digits remains: 1250 has three left after the 1.
    if (i > 0 && (digits.size() - i) % 3 == 0) {
      out += ',';
    }
    out += digits[i];
  }
  if (decimals > 0) {
    out += '.' + std::string(static_cast<std::size_t>(decimals), '0');
  }
  return value < 0 ? "-" + out : out;
}
