// The level-start panel's list of the items the player holds and how to use them: at every
// showing of its object, one line per authored hint whose item the inventory holds, with "{n}"
// replaced by the amount held and the controls named as the player has them bound
// ("{key:Nitro}", "{pad:Nitro}", InputBindings::NameControls), or emptyText when none is held.
// Lives as long as its scene.
#pragma once

#include <string>
#include <vector>

#include "core/Items.h"
#include "platform/engine/AuthoredValue.h"
#include "platform/engine/Component.h"
#include "platform/engine/ObjectRef.h"
#include "platform/engine/Text.h"

class ItemsBriefing : public engine::Component {
 public:
  static const engine::ComponentType& StaticType();
  const engine::ComponentType& Type() const override { return StaticType(); }

  // One item kind's line: {"item": "nitro", "text": "Nitro x{n}: ..."}.
  struct Hint {
    Items item = Items::nitro;
    std::string text;

    static const engine::RecordFields<Hint>& Fields();
  };

  // Authored.
  engine::ComponentRef<engine::Text> list;
  std::vector<Hint> hints;
  std::string emptyText;

  // The lines for what the inventory holds now, joined by line breaks.
  std::string Lines() const;

 protected:
  void OnShow() override;
};
