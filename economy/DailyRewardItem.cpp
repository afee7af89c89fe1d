/*
 * Registers the tile's component type once, on first use, with its six references under their
 * authored names. All are required, and the panel relies on that when it writes the texts and icon
 * without checking them.
 */
#include "economy/DailyRewardItem.h"

#include "platform/engine/ComponentType.h"

const engine::ComponentType& DailyRewardItem::StaticType() {
  static const engine::ComponentType type =
      engine::ComponentType::Define<DailyRewardItem>("DailyRewardItem")
          .RequiredField("rewardType", &DailyRewardItem::rewardType)
          .RequiredField("amount", &DailyRewardItem::amount)
          .RequiredField("day", &DailyRewardItem::day)
          .RequiredField("icon", &DailyRewardItem::icon)
          .RequiredField("claimBG", &DailyRewardItem::claimBG)
          .RequiredField("claimBtn", &DailyRewardItem::claimBtn);
  return type;
}
