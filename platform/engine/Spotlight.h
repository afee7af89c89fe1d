// Marks a panel as a spotlight on one control, as a tutorial step points at the control to
// press: while it is shown, the screen drawn beneath it is dimmed (the panel's own image, which
// takes the pointer) and takes no presses, except the control it points at, which the window
// draws again over the dim with a ring round it and which takes presses as before. A step that
// only explains turns targetTakesPresses off: then the control is shown but takes none either.
// Dialogs and panels drawn after the spotlight are not covered, so a question the back key
// raises over a tutorial can still be answered.
//
// The control is named by its path and looked up at every call, so a list entry that its
// screen makes when it starts is found once it is there.
//
//   {"type": "Spotlight", "target": "Canvas/Play"}
#pragma once

#include <string>

#include "platform/engine/Color.h"
#include "platform/engine/Component.h"

namespace engine {

class Engine;
class SceneObject;

class Spotlight : public Component {
 public:
  static const ComponentType& StaticType();
  const ComponentType& Type() const override { return StaticType(); }

  // Authored.
  std::string target;
  bool targetTakesPresses = true;
  Color ringColor{1.0f, 0.84f, 0.25f, 1.0f};

  // The control pointed at, while it is shown; nullptr otherwise.
  SceneObject* Target() const;

  // The shown spotlight drawn last (loaded scenes in order, depth first, later siblings on
  // top); nullptr when none is shown. Walks the shown objects at every call.
  static Spotlight* Topmost(const Engine& engine);
  // True when the topmost spotlight lies over the shown object: the object is drawn before it
  // and is neither the spotlight's own nor (while it takes presses) within its target.
  static bool Covers(const Engine& engine, const SceneObject& object);
};

}  // namespace engine
