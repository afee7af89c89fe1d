// Rewarded-video offers on a screen: each reward's button starts a video, and a video watched to
// the end grants the reward (an amount of an inventory item, or its follow-up actions alone),
// then shows its message in the screen's pop-up; a video closed early grants nothing. A reward
// button is offered only while a video can be shown: otherwise it cannot be pressed and reads
// "Ad Not Available !" (checked every frame). While a video is on screen no reward button can be
// pressed, from the moment it is shown, and an offer made while it plays is ignored, so one video
// grants one reward. In test mode every reward is granted at once, without a video. Wires its
// buttons once, when it starts; lives as long as its scene.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/InventoryItem.h"
#include "economy/InventoryRewards.h"
#include "economy/OtherRewards.h"
#include "platform/engine/Button.h"
#include "platform/engine/Component.h"
#include "platform/engine/ObjectRef.h"
#include "platform/engine/Text.h"

class Dunrik_RewardedItems : public engine::Component {
 public:
  static const engine::ComponentType& StaticType();
  const engine::ComponentType& Type() const override { return StaticType(); }

  static constexpr std::string_view kAdNotAvailable = "Ad Not Available !";

  // Authored.
  bool TestMode = true;
  engine::ComponentRef<engine::Text> message;  // the pop-up's line; its parent is the pop-up
  std::vector<InventoryRewards> inventoryRewards;
  std::vector<OtherRewards> otherRewards;

  // The reward whose video is on screen, or nullptr. A video closed early leaves it set until
  // the next offer replaces it; it is never granted without a completion.
  const RewardItem* currentReward() const { return currentReward_; }

  // Starts every other reward of that name, exactly; no match does nothing.
  void ShowRewardedVideo(const std::string& rewardName);
  // Offers the reward: granted at once in test mode; otherwise its video is shown when one is
  // ready, and without one the pop-up says "Ad Not Available !" and nothing is granted.
  void ShowRewardedVideo(const InventoryRewards& reward);
  void ShowRewardedVideo(const OtherRewards& reward);
  // The video of the current reward closed: granted only when watched to the end.
  void RewardedVideoCompleted(bool completed, const std::string& advertiser);
  // Grants the current reward, runs its follow-up actions, shows its message and clears it.
  void GiveReward();
  // Writes the line into the pop-up and shows it; the pop-up's own control hides it.
  void ShowMessage(const std::string& value);

 protected:
  void OnStart() override;
  void OnUpdate() override;

 private:
  // A reward's button and its own label, to give back once a video is ready again.
  struct OfferButton {
    engine::ComponentRef<engine::Button> button;
    engine::ComponentRef<engine::Text> label;
    std::string readyText;
  };

  // What the reward buttons show: offered, held while a video is on screen (their labels kept),
  // or not available.
  enum class OfferState { Ready, Watching, Unavailable };

  void Wire(const RewardItem& reward, std::function<void()> start);
  void Offer(const RewardItem& reward, std::optional<InventoryItem> paid);
  OfferState CurrentOfferState() const;
  void ShowOffers(OfferState state);

  const RewardItem* currentReward_ = nullptr;
  std::optional<InventoryItem> currentPayment_;  // set while the current reward is an item
  std::vector<OfferButton> buttons_;
  std::optional<OfferState> offers_;  // as the buttons show it; none before the first check
  bool videoOnScreen_ = false;        // a video of these offers is up; its callback not yet run
};
