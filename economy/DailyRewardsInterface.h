// The daily reward panel: one tile per day of the live manager's table, the ready day
// highlighted and claimable from its tile or the main claim button, and a badge shown on the
// screen while a reward is ready. A claim shows "<amount> <item> Claimed Successfully" in the
// screen's pop-up, runs onClaimed (the screen's balances follow it) and hides the panel a game
// second later.
// Sits on an object that stays shown with its screen, beside the screen's manager, which is
// set up before it starts; the panel it fills and hides is a child of its own. Builds the tiles
// once, when it starts; hears the manager's events from then until it is removed.
#pragma once

#include <string>
#include <vector>

#include "economy/DailyRewardItem.h"
#include "economy/Reward.h"
#include "platform/engine/Button.h"
#include "platform/engine/Component.h"
#include "platform/engine/Event.h"
#include "platform/engine/ObjectRef.h"
#include "platform/engine/Signal.h"
#include "platform/engine/TemplateRef.h"
#include "platform/engine/Text.h"

class DailyRewardsInterface : public engine::Component {
 public:
  static const engine::ComponentType& StaticType();
  const engine::ComponentType& Type() const override { return StaticType(); }

  static constexpr std::string_view kClaimedSuccessfully = " Claimed Successfully";

  // Authored.
  engine::ComponentRef<engine::Button> claimBtn;  // the panel's main claim button
  engine::ObjectRef notificationObject;           // the badge: shown while a reward is ready
  engine::ComponentRef<engine::Text> message;     // the pop-up's line; its parent is the pop-up
  engine::ObjectRef RewardItemsParent;            // the tiles' container
  engine::TemplateOf<DailyRewardItem> dailyRewardItem;  // the tile template
  engine::ObjectRef dailyRewardPanel;
  engine::Event onClaimed;  // after a claim paid

  // One per day of the table, in day order, named "Day1", "Day2", ...
  std::vector<engine::ComponentRef<DailyRewardItem>> rewardItems;

  // Builds the tiles afresh from the live manager's table, none claimable yet.
  void Initialize();
  // Claims the ready day; a press while none is ready does nothing.
  void OnClaimButtonClick();
  void RewardIsReady();
  void RewardNotReady();
  // Writes the line into the pop-up and shows it; the pop-up's own control hides it.
  void ShowMessage(const std::string& value);
  void HidePanel();

 protected:
  void OnStart() override;
  void OnRemove() override;

 private:
  DailyRewardItem* TileAt(int index) const;
  void AddTile(engine::SceneObject& parent, const Reward& reward, int index);
  void WireClaim(engine::Button& button);

  engine::Signal::Id availableHandler_ = 0;
  engine::Signal::Id notAvailableHandler_ = 0;
};
