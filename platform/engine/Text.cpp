/*
 * Describes the text component to the type system: the table is built once, at the first call, and
 * links authored names to members, with SetText as a callable operation.
 */
#include "platform/engine/Text.h"

#include "platform/engine/ComponentType.h"

namespace engine {

const ComponentType& Text::StaticType() {
  static const ComponentType type = ComponentType::Define<Text>("Text")
                                        .Field("text", &Text::text)
                                        .Field("color", &Text::color)
                                        .Field("fontSize", &Text::fontSize)
                                        .Field("alignment", &Text::alignment)
                                        .Operation("SetText", &Text::SetText);
  return type;
}

}  // namespace engine
