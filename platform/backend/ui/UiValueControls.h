// The controls whose value the player moves rather than presses: sliders, scroll-snap lists and
// colour pickers. A held pointer drags the control it went down on: a slider's value follows
// it, a list's row moves with it and snaps when it lets go, a picker's square or hue bar (the
// part the press began on) follows it, also beyond the part's edge. The d-pad and the keys step
// them sideways. Every change goes through the engine component's own calls, as a script's.
#pragma once

#include <vector>

#include <glm/vec2.hpp>

#include "platform/backend/ui/ColorPickerView.h"
#include "platform/backend/ui/UiLayout.h"
#include "platform/engine/ObjectRef.h"

namespace backend {

// A slider, scroll-snap list or colour picker: pressed by dragging, never clicked.
bool IsValueControl(const engine::SceneObject& control);

// A step of the control from the d-pad or keys (left -1, right 1): a tenth of a slider's range,
// a list's panel, a picker's channel nudge. False when the control is none of them.
bool StepValueControl(engine::SceneObject& control, int steps);

class ValueDrag {
 public:
  // Starts dragging the control the pointer went down on at the point; false, with nothing
  // started, when it is no value control.
  bool Begin(const std::vector<UiItem>& items, engine::SceneObject& control,
             const glm::vec2& point);
  bool Active() const { return held_.Get() != nullptr; }
  void Move(const std::vector<UiItem>& items, const glm::vec2& point);
  // The pointer let go (or the press went elsewhere): a list snaps.
  void End();

 private:
  engine::ObjectRef held_;
  glm::vec2 last_{0.0f};
  PickerPart part_ = PickerPart::None;
};

}  // namespace backend
