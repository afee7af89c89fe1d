// The offer wall: a panel that offers 100 coins for a rewarded video watched to the end, shown a
// little after its screen starts while a video is ready, once per start of the screen, and on
// no screen again in this run once one of its videos has paid (GameManager's SessionAd). Its
// watch control cannot be pressed while a video is on screen, so one video pays once. The wait
// runs on game time and is made once per start; the component lives as long as its scene, on an
// object that stays shown (a hidden object's routines stop).
#pragma once

#include <string>
#include <string_view>

#include "platform/engine/Button.h"
#include "platform/engine/Component.h"
#include "platform/engine/Event.h"
#include "platform/engine/ObjectRef.h"
#include "platform/engine/Routine.h"
#include "platform/engine/Time.h"

class Dunrik_OfferWall : public engine::Component {
 public:
  static const engine::ComponentType& StaticType();
  const engine::ComponentType& Type() const override { return StaticType(); }

  static constexpr engine::GameSeconds kOfferDelay{2.0};
  static constexpr int kRewardCoins = 100;
  static constexpr std::string_view kNotAvailable = "Rewarded Video Not Available !";

  // Authored. OfferWall: the panel, whose watch control calls ShowRewardedVideo; watchButton:
  // that control, held while a video is on screen; AfterReward: run once the coins are paid
  // (the screen's balances), all optional.
  engine::ObjectRef OfferWall;
  engine::ComponentRef<engine::Button> watchButton;
  engine::Event AfterReward;

  // Waits kOfferDelay and then until no other dialog or tutorial step is shown, then shows the
  // panel when a video is ready; otherwise logs "Rewarded Video Not Available !" and the panel
  // stays hidden.
  engine::Routine CheckRewardedVideo();
  // A dialog or a tutorial step is up, which the offer must not cover.
  bool Occupied() const;
  // Shows a video with RewardedVideoCompleted as its callback when one is ready; otherwise
  // nothing happens.
  void ShowRewardedVideo();
  // Logs the outcome; a video watched to the end stops the offer wall for the run, hides the
  // banner and the panel and pays (GiveRewards). One closed early pays nothing.
  void RewardedVideoCompleted(bool completed, const std::string& advertiser);
  // kRewardCoins into the inventory (saved), then AfterReward.
  void GiveRewards();

 protected:
  // Screen start, once per scene: hides the panel and, with one authored and the offer wall
  // not yet paid in this run, starts CheckRewardedVideo.
  void OnStart() override;
  // Every frame: the watch control can be pressed unless a video is on screen.
  void OnUpdate() override;
};
