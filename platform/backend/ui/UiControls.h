// What the pointer, the keyboard and the gamepad do to controls: press a button or tick box
// through the same calls as the headless script, drag a slider, and move the navigation
// highlight among the controls a player can reach.
#pragma once

#include <vector>

#include <glm/vec2.hpp>

#include "platform/backend/ui/UiLayout.h"

namespace backend {

// Button::Press or Toggle::Press of the control; a colour picker's press picks the channel the
// steps move; a slider or list is not pressed.
void PressControl(engine::SceneObject& control);

// Sets a slider control's value from a point along its rectangle.
void DragSlider(const std::vector<UiItem>& items, engine::SceneObject& control,
                const glm::vec2& point);

// Moves a slider control's value by a tenth of its range per step; false when it is no slider.
bool StepSlider(engine::SceneObject& control, int steps);

// The controls navigation can reach: shown, interactable, and on top at their own centre (so
// nothing behind a full-screen panel is reachable).
std::vector<const UiItem*> ReachableControls(const std::vector<UiItem>& items);
// One of ReachableControls.
bool IsReachable(const std::vector<UiItem>& items, const engine::SceneObject* control);

// Where the highlight starts when it is on no reachable control while a dialog is shown: the
// dialog's close control, so a question starts on its safe answer. nullptr when the topmost
// dialog has no close control a player can reach.
engine::SceneObject* DialogStart(const engine::Engine& engine, const std::vector<UiItem>& items);

// Where the highlight goes when it is on no reachable control while a tutorial step's spotlight
// is shown: the control it points at, so Enter or A presses what the step asks for. nullptr
// when the spotlight points at nothing a player can reach (a dialog over it, a step that only
// explains).
engine::SceneObject* SpotlightStart(const std::vector<UiItem>& items);

// The control the highlight moves to from current in the direction (dx right, dy down the
// screen). With no current highlight among the reachable controls: the largest of them.
// nullptr when no control is reachable; current when none lies in that direction.
engine::SceneObject* NextHighlight(const std::vector<UiItem>& items,
                                   const engine::SceneObject* current, int dx, int dy);

// The control the highlight steps to in reading order (rows from the top of the screen, each
// from the left; a control shares a row with one whose centre is within half its height),
// steps controls on (negative: back), wrapping around. With no current highlight among the
// reachable controls: the first (or, stepping back, the last). nullptr when none is reachable.
engine::SceneObject* StepHighlight(const std::vector<UiItem>& items,
                                   const engine::SceneObject* current, int steps);

}  // namespace backend
