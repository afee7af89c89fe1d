/*
 * Shows the manager's reward table as tiles and passes claims back to the manager. OnStart
 * subscribes to the two manager events, builds the tiles and catches up on a reward that is
 * already ready. From then on RewardIsReady opens the tile at the manager's nextRewardIndex, and a
 * press on any wired button runs OnClaimButtonClick, which asks the manager to pay and then
 * updates the panel. The position in rewardItems is the day's index in the table, and that link
 * must hold for the right tile to light up.
 */
#include "economy/DailyRewardsInterface.h"

#include "economy/DailyRewardsManager.h"
#include "platform/engine/ComponentType.h"
#include "platform/engine/Engine.h"
#include "platform/engine/EnumNames.h"
#include "platform/engine/Image.h"
#include "platform/engine/LayoutGroup.h"
#include "platform/engine/Log.h"
#include "platform/engine/SceneObject.h"

namespace {

constexpr engine::GameSeconds kHideDelay{1.0};

}  // namespace

const engine::ComponentType& DailyRewardsInterface::StaticType() {
  using C = DailyRewardsInterface;
  static const engine::ComponentType type =
      engine::ComponentType::Define<C>("DailyRewardsInterface")
          .RequiredField("claimBtn", &C::claimBtn)
          .Field("notificationObject", &C::notificationObject)
          .Field("message", &C::message)
          .RequiredField("RewardItemsParent", &C::RewardItemsParent)
          .RequiredField("dailyRewardItem", &C::dailyRewardItem)
          .RequiredField("dailyRewardPanel", &C::dailyRewardPanel)
          .Field("onClaimed", &C::onClaimed)
          .Operation("OnClaimButtonClick", &C::OnClaimButtonClick)
          .Operation("HidePanel", &C::HidePanel);
  return type;
}

void DailyRewardsInterface::OnStart() {
  availableHandler_ =
      DailyRewardsManager::rewardAvailableEvent.Subscribe([this] { RewardIsReady(); });
  notAvailableHandler_ =
      DailyRewardsManager::rewardNotAvailableEvent.Subscribe([this] { RewardNotReady(); });
  // Must run before the check below: it leaves every tile switched off, and would undo a highlight
  // set earlier.
  Initialize();
  // A manager that found its reward before this panel started raises no second event.
  if (const DailyRewardsManager* manager = DailyRewardsManager::Instance();
      manager != nullptr && manager->isRewardReady) {
    RewardIsReady();
  }
}

void DailyRewardsInterface::OnRemove() {
  // The handlers capture this, so they must be gone before the panel is; an event raised later
  // would call into a removed object.
  DailyRewardsManager::rewardAvailableEvent.Unsubscribe(availableHandler_);
  DailyRewardsManager::rewardNotAvailableEvent.Unsubscribe(notAvailableHandler_);
}

void DailyRewardsInterface::Initialize() {
  if (engine::Button* button = claimBtn.Get()) {
    WireClaim(*button);
  }
  // Emptied before the early returns, so a build that stops there leaves no old tiles behind and
  // TileAt finds nothing to claim.
  rewardItems.clear();
  const DailyRewardsManager* manager = DailyRewardsManager::Instance();
  if (manager == nullptr) {
    engine::LogError("The daily reward panel '" + Owner().Path() + "' has no reward manager");
    return;
  }
  engine::SceneObject* parent = RewardItemsParent.Get();
  if (parent == nullptr) {
    return;
  }
  // Tiles of an earlier build go first.
  GetEngine().RemoveChildren(*parent);
  for (int index = 0; index < manager->rewardDatabse.rewardsCount(); ++index) {
    AddTile(*parent, manager->rewardDatabse.GetReward(index), index);
  }
  // Runs after the loop so that the layout sees the full set of tiles; a container without a
  // layout group is left as it is.
  if (const auto* layout = parent->GetComponent<engine::LayoutGroup>()) {
    layout->Arrange();
  }
}

void DailyRewardsInterface::AddTile(engine::SceneObject& parent, const Reward& reward, int index) {
  engine::SceneObject* tile = GetEngine().Instantiate(*dailyRewardItem.source, &parent);
  DailyRewardItem* item = tile != nullptr ? tile->GetComponent<DailyRewardItem>() : nullptr;
  if (item == nullptr) {
    // An empty place keeps the later tiles at their days.
    rewardItems.emplace_back();
    return;
  }
  // The table counts from 0 and the days from 1, so index 0 becomes "Day1" as a name and "Day 1"
  // on the tile.
  const std::string day = std::to_string(index + 1);
  tile->SetName("Day" + day);
  rewardItems.emplace_back(tile->Ref(), item);
  if (engine::Button* button = item->claimBtn.Get()) {
    WireClaim(*button);
    // Wired but switched off; RewardIsReady switches on the one tile that is due.
    button->SetInteractable(false);
  }
  item->rewardType->SetText(engine::NameOf(reward.item));
  item->amount->SetText(std::to_string(reward.amount));
  item->day->SetText("Day " + day);
  item->icon->sprite = reward.sprite;
  engine::SetShown(item->claimBG, false);
}

void DailyRewardsInterface::WireClaim(engine::Button& button) {
  // The button may outlive this panel by a frame; a press after it is gone does nothing.
  button.onClick.SetAction(
      [self = engine::ComponentRef<DailyRewardsInterface>(Owner().Ref(), this)] {
        if (self) {
          self->OnClaimButtonClick();
        }
      });
}

// Gives null both for an index outside the list and for a place whose tile was not built, so
// callers need one check.
DailyRewardItem* DailyRewardsInterface::TileAt(int index) const {
  if (index < 0 || index >= static_cast<int>(rewardItems.size())) {
    return nullptr;
  }
  return rewardItems[static_cast<std::size_t>(index)].Get();
}

// Sets states and toggles nothing, so running it again for the same reward, from OnStart and from
// the event, changes nothing.
void DailyRewardsInterface::RewardIsReady() {
  engine::SetShown(notificationObject, true);
  if (const DailyRewardsManager* manager = DailyRewardsManager::Instance()) {
    if (DailyRewardItem* tile = TileAt(manager->nextRewardIndex)) {
      tile->claimBtn->SetInteractable(true);
      engine::SetShown(tile->claimBG, true);
    }
  }
  if (claimBtn) {
    claimBtn->SetInteractable(true);
  }
}

// Touches only the badge and the main button; the claimed tile is switched off in
// OnClaimButtonClick.
void DailyRewardsInterface::RewardNotReady() {
  engine::SetShown(notificationObject, false);
  if (claimBtn) {
    claimBtn->SetInteractable(false);
  }
}

void DailyRewardsInterface::OnClaimButtonClick() {
  DailyRewardsManager* manager = DailyRewardsManager::Instance();
  DailyRewardItem* tile = manager != nullptr ? TileAt(manager->nextRewardIndex) : nullptr;
  // The main button and all tile buttons lead here, so readiness is checked again whichever was
  // pressed.
  if (tile == nullptr || !manager->isRewardReady) {
    return;
  }
  engine::SetShown(tile->claimBG, false);
  tile->claimBtn->SetInteractable(false);
  // Taken from the tile before Claimed runs, so the message names this reward whatever the manager
  // does to its index.
  const std::string paid = tile->amount->text + " " + tile->rewardType->text;
  if (!manager->Claimed()) {
    return;
  }
  ShowMessage(paid + std::string(kClaimedSuccessfully));
  // Called directly, so the badge and main button are off before onClaimed runs its listeners.
  RewardNotReady();
  onClaimed.Invoke();
  CallAfter(kHideDelay, [this] { HidePanel(); });
}

void DailyRewardsInterface::ShowMessage(const std::string& value) {
  // A missing pop-up is only logged: the reward is already paid by now, and the claim goes on to
  // its remaining steps.
  if (!message) {
    engine::LogError("The daily reward panel has no message pop-up for '" + value + "'");
    return;
  }
  message->SetText(value);
  if (engine::SceneObject* popUp = message.Object()->Parent()) {
    popUp->SetActive(true);
  }
}

void DailyRewardsInterface::HidePanel() {
  engine::SetShown(dailyRewardPanel, false);
}
