/*
 * Builds the arrow's type description on first use and keeps it for the whole run, binding two
 * authored names to its members.
 */
#include "platform/engine/DirectionArrow.h"

#include "platform/engine/ComponentType.h"

namespace engine {

const ComponentType& DirectionArrow::StaticType() {
  static const ComponentType type = ComponentType::Define<DirectionArrow>("DirectionArrow")
                                        .Field("angleDegrees", &DirectionArrow::angleDegrees)
                                        .Field("color", &DirectionArrow::color);
  return type;
}

}  // namespace engine
