// The parts of one daily reward tile that the panel writes: its "Name", "Amount" and "Day"
// texts, its "Icon", its "Claim BG" highlight and its own button, authored on the tile template
// as references, so a template that lacks one fails its scene's load. Written by nobody; lives
// as long as its tile.
#pragma once

#include "platform/engine/Button.h"
#include "platform/engine/Component.h"
#include "platform/engine/Image.h"
#include "platform/engine/ObjectRef.h"
#include "platform/engine/Text.h"

class DailyRewardItem : public engine::Component {
 public:
  static const engine::ComponentType& StaticType();
  const engine::ComponentType& Type() const override { return StaticType(); }

  // Authored, all required.
  engine::ComponentRef<engine::Text> rewardType;  // "./Name"
  engine::ComponentRef<engine::Text> amount;      // "./Amount"
  engine::ComponentRef<engine::Text> day;         // "./Day"
  engine::ComponentRef<engine::Image> icon;       // "./Icon"
  engine::ObjectRef claimBG;                      // "./Claim BG": shown while it can be claimed
  engine::ComponentRef<engine::Button> claimBtn;  // on the tile itself (".")
};
