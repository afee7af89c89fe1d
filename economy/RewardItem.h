// What every rewarded-video reward has: the actions run once it is granted, the message shown
// then and the control that offers it. Plain authored data, the base of InventoryRewards and
// OtherRewards, which author these fields beside their own.
#pragma once

#include <string>

#include "platform/engine/AuthoredValue.h"
#include "platform/engine/Event.h"
#include "platform/engine/ObjectRef.h"

struct RewardItem {
  engine::Event AfterReward;       // run in order once the reward is granted
  std::string message;             // shown in the screen's pop-up once granted
  engine::ObjectRef rewardButton;  // the control that starts the offer; it carries a button

  // The base fields for a reward record R, the button required or not.
  template <typename R>
  static engine::RecordFields<R> FieldsOf(bool buttonRequired) {
    engine::RecordFields<R> fields;
    fields.Field("AfterReward", static_cast<engine::Event R::*>(&R::AfterReward))
        .Field("message", static_cast<std::string R::*>(&R::message));
    const auto button = static_cast<engine::ObjectRef R::*>(&R::rewardButton);
    if (buttonRequired) {
      fields.Required("rewardButton", button);
    } else {
      fields.Field("rewardButton", button);
    }
    return fields;
  }
};
