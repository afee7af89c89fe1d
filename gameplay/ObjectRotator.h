// An object that spins about one axis on game time (a pickup, a sign): it settles for its first
// 2 seconds, capturing its orientation, then turns RotarSpeed degrees per second about
// RotateAxis while the other two axes keep their captured angles. Stops with the game clock.
#pragma once

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "gameplay/Axis.h"
#include "platform/engine/Component.h"

class ObjectRotator : public engine::Component {
 public:
  static const engine::ComponentType& StaticType();
  const engine::ComponentType& Type() const override { return StaticType(); }

  static constexpr float kSettleSeconds = 2.0f;

  // Authored.
  Axis RotateAxis = Axis::X;
  float RotarSpeed = 0.0f;  // degrees per second; negative spins the other way
  // Run time.
  float rotateDegree = 0.0f;       // kept in (-360, 360), sign of the spin
  glm::vec3 OriginalRotate{0.0f};  // Euler degrees (x, y, z) captured while settling
  float S = 0.0f;                  // seconds settled so far; never goes back

 protected:
  void OnUpdate() override;

 private:
  glm::vec3 SpunAngles() const;
};

// Euler degrees (x, y, z) of a rotation, in the order engine::RotationFromEulerDegrees builds
// it (z, then x, then y), so that building them again gives the same rotation.
glm::vec3 EulerDegreesOf(const glm::quat& rotation);
