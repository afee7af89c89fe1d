// The garage's platform: it turns slowly on game time, carrying the cars that stand on it, and
// the player turns it further by dragging the pointer over the room or with the right stick. A
// car that comes on show slides in from one side (Present) while the platform swings round, so a
// change of car is a movement, never a jump. Lives as long as its scene.
#pragma once

#include <glm/vec3.hpp>

#include "platform/engine/Component.h"
#include "platform/engine/ObjectRef.h"

class CarTurntable : public engine::Component {
 public:
  static const engine::ComponentType& StaticType();
  const engine::ComponentType& Type() const override { return StaticType(); }

  // Authored.
  float degreesPerSecond = 12.0f;        // the platform's own slow turn
  float dragDegrees = 0.45f;             // per reference unit the pointer is dragged sideways
  float stickDegreesPerSecond = 150.0f;  // with the right stick pushed fully
  float switchSeconds = 0.6f;            // a car's slide onto the platform
  float switchDegrees = 70.0f;           // the platform's extra swing while a car slides in
  // Where a car starts its slide, world offset from the platform, when the next car comes on;
  // the previous car comes from the other side.
  glm::vec3 slideFrom{5.0f, 0.0f, 0.0f};
  engine::ObjectRef Cars;  // a child of the platform holding the cars; it slides

  // A car has come on show: it slides in from the side of direction (1 the next car, -1 the
  // previous one) over switchSeconds.
  void Present(int direction);
  // The platform's turn now, degrees about its up axis.
  float Angle() const { return angle_; }
  bool IsSwitching() const { return switchLeft_ > 0.0f; }

 protected:
  // Every frame: the turn, then the slide.
  void OnUpdate() override;

 private:
  void Slide(float seconds);

  float angle_ = 0.0f;
  float switchLeft_ = 0.0f;  // seconds of the slide to go
  int direction_ = 1;
};
