/*
 * Connects reward buttons to rewarded videos and grants the matching reward when a video has been
 * watched. OnStart registers the presses; a press goes through ShowRewardedVideo to Offer, which
 * remembers the reward and its payment and shows the video, whose callback leads to
 * RewardedVideoCompleted and GiveReward. Test mode goes from Offer straight to GiveReward.
 * Meanwhile OnUpdate polls the advertising state and rewrites the buttons only when it changes.
 */
#include "economy/Dunrik_RewardedItems.h"

#include <utility>

#include "core/Dunrik_InventoryManager.h"
#include "economy/Dunrik_AdsManager.h"
#include "platform/engine/ComponentType.h"
#include "platform/engine/EnumNames.h"
#include "platform/engine/Log.h"
#include "platform/engine/SceneObject.h"

const engine::ComponentType& Dunrik_RewardedItems::StaticType() {
  using C = Dunrik_RewardedItems;
  static const engine::ComponentType type =
      engine::ComponentType::Define<C>("Dunrik_RewardedItems")
          .Field("TestMode", &C::TestMode)
          .Field("message", &C::message)
          .Field("inventoryRewards", &C::inventoryRewards)
          .Field("otherRewards", &C::otherRewards)
          .Operation("ShowRewardedVideo",
                     static_cast<void (C::*)(const std::string&)>(&C::ShowRewardedVideo))
          .Operation("ShowMessage", &C::ShowMessage);
  return type;
}

void Dunrik_RewardedItems::OnStart() {
  if (!Dunrik_AdsManager::IsInitialized()) {
    Dunrik_AdsManager::Initialize();
  }
  for (const InventoryRewards& reward : inventoryRewards) {
    // The handler refers to the list element itself, and currentReward_ later points at it too, so
    // neither reward list may be resized once the buttons are wired.
    Wire(reward, [this, &reward] { ShowRewardedVideo(reward); });
  }
  for (const OtherRewards& reward : otherRewards) {
    // An entry without a button is skipped quietly because ShowRewardedVideo can still start it by
    // name; an inventory reward without one is reported by Wire.
    if (reward.rewardButton) {
      Wire(reward, [this, &reward] { ShowRewardedVideo(reward); });
    }
  }
  OnUpdate();
}

void Dunrik_RewardedItems::Wire(const RewardItem& reward, std::function<void()> start) {
  engine::SceneObject* object = reward.rewardButton.Get();
  auto* button = object != nullptr ? object->GetComponent<engine::Button>() : nullptr;
  if (button == nullptr) {
    engine::LogError("A rewarded video's reward control " +
                     (object != nullptr ? "'" + object->Name() + "' has no button" : "is missing"));
    return;
  }
  // The button may outlive this component; a press after it is gone does nothing.
  button->onClick.AddAction([self = Owner().Ref(), start = std::move(start)] {
    if (self) {
      start();
    }
  });
  auto* label = object->GetComponent<engine::Text>();
  // The label's text is saved before ShowOffers can overwrite it, so OnStart must finish wiring
  // before it calls OnUpdate.
  buttons_.push_back({engine::ComponentRef<engine::Button>(object->Ref(), button),
                      engine::ComponentRef<engine::Text>(object->Ref(), label),
                      label != nullptr ? label->text : std::string()});
}

void Dunrik_RewardedItems::OnUpdate() {
  ShowOffers(CurrentOfferState());
}

// Test mode wins over the advertising state, and a playing video is tested before readiness, so
// the labels do not switch to the unavailable text while it runs.
Dunrik_RewardedItems::OfferState Dunrik_RewardedItems::CurrentOfferState() const {
  if (TestMode) {
    return OfferState::Ready;
  }
  if (Dunrik_AdsManager::IsRewardedOnScreen()) {
    return OfferState::Watching;
  }
  return Dunrik_AdsManager::IsRewardedReady() ? OfferState::Ready : OfferState::Unavailable;
}

void Dunrik_RewardedItems::ShowOffers(OfferState state) {
  // offers_ starts empty and equals no state, so the first call writes the buttons; after that
  // only a change does.
  if (offers_ == state) {
    return;
  }
  offers_ = state;
  for (const OfferButton& offer : buttons_) {
    if (offer.button) {
      offer.button->SetInteractable(state == OfferState::Ready);
    }
    if (offer.label) {
      offer.label->SetText(state == OfferState::Unavailable ? std::string(kAdNotAvailable)
                                                            : offer.readyText);
    }
  }
}

void Dunrik_RewardedItems::ShowRewardedVideo(const std::string& rewardName) {
  for (const OtherRewards& reward : otherRewards) {
    if (reward.name == rewardName) {
      ShowRewardedVideo(reward);
    }
  }
}

void Dunrik_RewardedItems::ShowRewardedVideo(const InventoryRewards& reward) {
  Offer(reward, InventoryItem{reward.item, reward.amount});
}

void Dunrik_RewardedItems::ShowRewardedVideo(const OtherRewards& reward) {
  Offer(reward, std::nullopt);
}

void Dunrik_RewardedItems::Offer(const RewardItem& reward, std::optional<InventoryItem> paid) {
  // One video pays one reward: a second offer while it plays would take its place, and the
  // refusal of a video already on screen would drop the first reward unpaid.
  if (videoOnScreen_) {
    return;
  }
  currentReward_ = &reward;
  currentPayment_ = paid;
  if (TestMode) {
    GiveReward();
    return;
  }
  if (!Dunrik_AdsManager::IsRewardedReady()) {
    ShowMessage(std::string(kAdNotAvailable));
    // Forgets the refused offer, so a later GiveReward call has nothing to grant.
    currentReward_ = nullptr;
    return;
  }
  // Set before the call: if the video is refused, the callback runs inside ShowRewarded, and
  // setting the flag afterwards would block later offers.
  videoOnScreen_ = true;
  Dunrik_AdsManager::ShowRewarded(
      [self = Owner().Ref(), this](bool completed, const std::string& advertiser) {
        // The screen went while the video was up: nothing is left to grant it to.
        if (self) {
          // Cleared before the reward is granted, so a follow-up action may start the next offer.
          videoOnScreen_ = false;
          RewardedVideoCompleted(completed, advertiser);
        }
      });
  // At once, not at the next frame: nothing else in this frame may start a second video.
  ShowOffers(CurrentOfferState());
}

void Dunrik_RewardedItems::RewardedVideoCompleted(bool completed, const std::string& advertiser) {
  engine::LogInfo("Closed rewarded from: " + advertiser + " -> Completed " +
                  (completed ? "True" : "False"));
  if (completed) {
    GiveReward();
  }
}

void Dunrik_RewardedItems::GiveReward() {
  // Takes the reward out before anything else runs: a second call grants nothing, and an offer
  // started by AfterReward keeps its own currentReward_.
  const RewardItem* reward = std::exchange(currentReward_, nullptr);
  if (reward == nullptr) {
    return;
  }
  engine::LogInfo("Rewarded Video Completed !");
  // Paid before AfterReward runs, because a new offer started there would replace currentPayment_.
  if (currentPayment_) {
    if (Dunrik_InventoryManager* inventory = Dunrik_InventoryManager::Instance()) {
      inventory->UpdateItem(engine::NameOf(currentPayment_->item), currentPayment_->Amount);
    }
  }
  reward->AfterReward.Invoke();
  ShowMessage(reward->message);
}

void Dunrik_RewardedItems::ShowMessage(const std::string& value) {
  if (!message) {
    engine::LogError("The rewarded videos of this screen have no message pop-up for '" + value +
                     "'");
    return;
  }
  message->SetText(value);
  if (engine::SceneObject* popUp = message.Object()->Parent()) {
    popUp->SetActive(true);
  }
}
