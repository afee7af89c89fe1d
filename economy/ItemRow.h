// The parts of one row of the item list that ItemsHandler writes: the item kind's name and its
// amount, authored on the row template as references, so a template that lacks one fails its
// scene's load. Written by nobody; lives as long as its row.
#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/ObjectRef.h"
#include "platform/engine/Text.h"

class ItemRow : public engine::Component {
 public:
  static const engine::ComponentType& StaticType();
  const engine::ComponentType& Type() const override { return StaticType(); }

  // Authored; both required.
  engine::ComponentRef<engine::Text> nameText;    // the "Name" child
  engine::ComponentRef<engine::Text> amountText;  // the "Amount" child
};
