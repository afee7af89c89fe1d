// Draws a simple mesh on its object with its own material: a unit primitive scaled by the
// object (box, sphere, cylinder, capsule, plane, ramp wedge, wheel). Levels, props and cars are
// built from these, so the window draws them exactly as authored.
#pragma once

#include <array>
#include <string_view>

#include "platform/engine/Component.h"
#include "platform/engine/EnumNames.h"
#include "platform/engine/Material.h"

namespace engine {

enum class MeshKind { Box, Sphere, Cylinder, Capsule, Plane, Ramp, Wheel };

template <>
struct EnumNames<MeshKind> {
  static constexpr std::array<std::string_view, 7> kNames = {
      "Box", "Sphere", "Cylinder", "Capsule", "Plane", "Ramp", "Wheel"};
};

class MeshRenderer : public Component {
 public:
  static const ComponentType& StaticType();
  const ComponentType& Type() const override { return StaticType(); }

  void SetEnabled(bool value) { enabled = value; }

  MeshKind mesh = MeshKind::Box;
  Material material;
  bool enabled = true;
  bool castShadows = true;
};

}  // namespace engine
