#include "economy/Dunrik_OfferWall.h"

#include "core/Dunrik_InventoryManager.h"
#include "core/GameManager.h"
#include "economy/Dunrik_AdsManager.h"
#include "platform/engine/ComponentType.h"
#include "platform/engine/Dialog.h"
#include "platform/engine/Log.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Spotlight.h"

const engine::ComponentType& Dunrik_OfferWall::StaticType() {
  using C = Dunrik_OfferWall;
  static const engine::ComponentType type =
      engine::ComponentType::Define<C>("Dunrik_OfferWall")
          .Field("OfferWall", &C::OfferWall)
          .Field("watchButton", &C::watchButton)
          .Field("AfterReward", &C::AfterReward)
          .Operation("ShowRewardedVideo", &C::ShowRewardedVideo);
  return type;
}

void Dunrik_OfferWall::OnStart() {
  engine::SetShown(OfferWall, false);
  if (OfferWall && !GameManager::Instance().SessionAd) {
    StartRoutine(CheckRewardedVideo());
  }
}

void Dunrik_OfferWall::OnUpdate() {
  if (watchButton) {
    watchButton->SetInteractable(!Dunrik_AdsManager::IsRewardedOnScreen());
  }
}

engine::Routine Dunrik_OfferWall::CheckRewardedVideo() {
  co_await engine::WaitForSeconds(kOfferDelay);
  // Never over a panel the player has open (the consent question, help, the daily reward) or
  // a tutorial step: the offer waits for them to go.
  if (Occupied()) {
    co_await engine::WaitUntil{[this] { return !Occupied(); }};
  }
  if (Dunrik_AdsManager::IsRewardedReady()) {
    engine::SetShown(OfferWall, true);
  } else {
    engine::LogInfo(std::string(kNotAvailable));
  }
}

bool Dunrik_OfferWall::Occupied() const {
  return engine::Dialog::Topmost(GetEngine()) != nullptr ||
         engine::Spotlight::Topmost(GetEngine()) != nullptr;
}

void Dunrik_OfferWall::ShowRewardedVideo() {
  if (!Dunrik_AdsManager::IsRewardedReady()) {
    return;
  }
  Dunrik_AdsManager::ShowRewarded(
      [self = Owner().Ref(), this](bool completed, const std::string& advertiser) {
        // The screen went while the video was up: nothing is left to pay it to.
        if (self) {
          RewardedVideoCompleted(completed, advertiser);
        }
      });
  // At once: nothing else in this frame may start a second video.
  OnUpdate();
}

void Dunrik_OfferWall::RewardedVideoCompleted(bool completed, const std::string& advertiser) {
  engine::LogInfo("Closed rewarded from: " + advertiser + " -> Completed " +
                  (completed ? "True" : "False"));
  if (!completed) {
    return;
  }
  GameManager::Instance().SessionAd = true;
  Dunrik_AdsManager::HideBanner();
  engine::SetShown(OfferWall, false);
  GiveRewards();
}

void Dunrik_OfferWall::GiveRewards() {
  if (Dunrik_InventoryManager* inventory = Dunrik_InventoryManager::Instance()) {
    inventory->AddCoin(kRewardCoins);
  }
  AfterReward.Invoke();
}
