/*
 * Registers the mode entry's four references under their authored names; the first three are
 * required, while watchAdBtn may be left unset.
 */
#include "screens/ModeItem.h"

#include "platform/engine/ComponentType.h"

const engine::ComponentType& ModeItem::StaticType() {
  static const engine::ComponentType type =
      engine::ComponentType::Define<ModeItem>("ModeItem")
          .RequiredField("modeNameText", &ModeItem::modeNameText)
          .RequiredField("ModeButton", &ModeItem::ModeButton)
          .RequiredField("lockStatus", &ModeItem::lockStatus)
          .Field("watchAdBtn", &ModeItem::watchAdBtn);
  return type;
}
