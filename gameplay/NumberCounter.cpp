#include "gameplay/NumberCounter.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "platform/engine/ComponentType.h"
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
  StopRoutines();
  const int from = Value;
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
  return static_cast<int>(to >= from ? std::max(1.0, std::ceil(step))
                                     : std::min(-1.0, std::floor(step)));
}

engine::Routine NumberCounter::Count(int from, int to) {
  const int step = StepFor(from, to);
  const engine::GameSeconds wait{CountFPS > 0 ? 1.0 / CountFPS : 0.0};
  int shown = from;
  while (shown != to) {
    // In 64 bits, so a step near the integer limits cannot wrap past the target.
    const long long next = static_cast<long long>(shown) + step;
    shown =
        static_cast<int>(step > 0 ? std::min<long long>(next, to) : std::max<long long>(next, to));
    if (Text) {
      Text->SetText(Format(shown));
    }
    co_await engine::WaitForSeconds(wait);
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
  const std::string digits = std::to_string(std::llabs(static_cast<long long>(value)));
  std::string out;
  for (std::size_t i = 0; i < digits.size(); ++i) {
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
