// Follows the player's car (the shown object tagged "Player") from behind and above, easing
// towards its place so the view swings smoothly through turns. Runs on game time, every frame
// after the physics steps moved the car; stands still while the game clock is frozen.
#pragma once

#include <glm/vec3.hpp>

#include "platform/engine/Component.h"
#include "platform/engine/ObjectRef.h"

class ChaseCamera : public engine::Component {
 public:
  static const engine::ComponentType& StaticType();
  const engine::ComponentType& Type() const override { return StaticType(); }

  float distance = 7.5f;    // behind the car, scene units
  float height = 3.2f;      // above the car
  float lookHeight = 1.1f;  // the point looked at, above the car's origin
  float follow = 5.0f;      // how fast the camera closes in, per second

 protected:
  void OnUpdate() override;

 private:
  void Place(const engine::SceneObject& car, float blend);

  engine::ObjectRef target_;
  bool placed_ = false;
};
