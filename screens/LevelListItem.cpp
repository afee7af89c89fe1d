/*
 * Registers the level button's three references under their authored names, with bestText the only
 * one that may be left unset.
 */
#include "screens/LevelListItem.h"

#include "platform/engine/ComponentType.h"

const engine::ComponentType& LevelListItem::StaticType() {
  static const engine::ComponentType type =
      engine::ComponentType::Define<LevelListItem>("LevelListItem")
          .RequiredField("lockStatus", &LevelListItem::lockStatus)
          .RequiredField("nameText", &LevelListItem::nameText)
          .Field("bestText", &LevelListItem::bestText);
  return type;
}
