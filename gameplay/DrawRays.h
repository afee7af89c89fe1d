// Proximity rays of the player's car: every frame three rays (left, right, front) look for
// objects of targetLayer and switch off each direction arrow they meet, once per arrow.
// Directions: forward is the object's +Z axis and up the world's +Y, as the racing kit's
// drivers take them; the left ray is forward turned by -fieldOfViewAngle/2 about up (towards
// -X for a car facing +Z), the right ray by +fieldOfViewAngle/2.
#pragma once

#include <string_view>

#include <glm/vec3.hpp>

#include "gameplay/OFFArrow.h"
#include "platform/engine/Component.h"
#include "platform/engine/ObjectRef.h"

class DrawRays : public engine::Component {
 public:
  static const engine::ComponentType& StaticType();
  const engine::ComponentType& Type() const override { return StaticType(); }

  // Authored.
  float viewDistance = 10.0f;      // scene units, each ray
  float fieldOfViewAngle = 60.0f;  // degrees between the left and the right ray
  int targetLayer = 0;             // bit n: layer n
  float raycastHeight = 1.0f;      // scene units above the object's position
  // Run time: the arrow last hit.
  engine::ComponentRef<OFFArrow> ToOff;

  // The three rays' directions for the object's current rotation, in casting order.
  glm::vec3 LeftDirection() const;
  glm::vec3 RightDirection() const;
  glm::vec3 FrontDirection() const;

 protected:
  void OnUpdate() override;

 private:
  void Cast(const glm::vec3& origin, const glm::vec3& direction, std::string_view label);
  void SwitchOff(engine::SceneObject& hit);
};
