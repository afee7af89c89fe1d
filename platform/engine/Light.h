// A light on an object: kind, colour, intensity and reach. The window lights the scene with
// the directional ones and adds the point lights (sirens, lamps) around their objects.
#pragma once

#include <array>
#include <string_view>

#include "platform/engine/Color.h"
#include "platform/engine/Component.h"
#include "platform/engine/EnumNames.h"

namespace engine {

enum class LightKind { Directional, Point, Spot };

template <>
struct EnumNames<LightKind> {
  static constexpr std::array<std::string_view, 3> kNames = {"Directional", "Point", "Spot"};
};

class Light : public Component {
 public:
  static const ComponentType& StaticType();
  const ComponentType& Type() const override { return StaticType(); }

  void SetIntensity(float value) { intensity = value; }

  LightKind kind = LightKind::Point;
  Color color{1.0f, 1.0f, 1.0f, 1.0f};
  float intensity = 1.0f;
  float range = 10.0f;  // scene units, point and spot lights
};

}  // namespace engine
