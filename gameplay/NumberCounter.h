// A counting text: setting Value makes the shown number run from the last value to the new one
// in CountFPS steps per second over about Duration seconds of game time (a frozen clock holds
// the count; a long frame shows every step that fell due in it). Lives as long as its scene; a new
// value replaces the count under way.
#pragma once

#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/ObjectRef.h"
#include "platform/engine/Routine.h"
#include "platform/engine/Text.h"

class NumberCounter : public engine::Component {
 public:
  static const engine::ComponentType& StaticType();
  const engine::ComponentType& Type() const override { return StaticType(); }

  // Authored. Text defaults to the text on this object.
  engine::ComponentRef<engine::Text> Text;
  int CountFPS = 30;
  float Duration = 1.0f;  // seconds
  // "N<d>": thousands separators and d decimals ("N0": 1,250); anything else: plain digits.
  std::string NumberFormat = "N0";
  // The value the count goes to.
  int Value = 0;

  // Stops the count under way and counts from Value to value; the first step is written at
  // once. Nothing is written when the value does not change.
  void SetValue(int value);
  // The step of a count from one value to another: rounded away from the start value, so a
  // count always arrives; never 0 for different values.
  int StepFor(int from, int to) const;
  // value written as NumberFormat says.
  std::string Format(int value) const;

 protected:
  void OnStart() override;

 private:
  engine::Routine Count(int from, int to);
  void TakeOwnText();
};
