// The parts of one list-style level button that the level selection screen writes besides the
// button's own image: its lock mark (the "lock status" child, with the locked picture), its
// name text and, where the template has one, the line of the level's best time. Authored on the
// LevelItem template as references, so a template that lacks one fails its scene's load. Written by
// nobody; lives as long as its button.
#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Image.h"
#include "platform/engine/ObjectRef.h"
#include "platform/engine/Text.h"

class LevelListItem : public engine::Component {
 public:
  static const engine::ComponentType& StaticType();
  const engine::ComponentType& Type() const override { return StaticType(); }

  // Authored; both required.
  engine::ComponentRef<engine::Image> lockStatus;
  engine::ComponentRef<engine::Text> nameText;
  // Authored, optional: shown with "Best 0:41.3" on a level with a record, hidden otherwise.
  engine::ComponentRef<engine::Text> bestText;
};
