// A shape shown only in the colour-blind-safe mode, where colour alone would tell two things
// apart (a finish gate's chequered band beside a checkpoint's plain arch): the object's children
// are shown while the mode is on and hidden while it is off. It follows the display settings in
// every frame, so a change shows at once.
#pragma once

#include <optional>

#include "platform/engine/Component.h"

class ColourBlindCue : public engine::Component {
 public:
  static const engine::ComponentType& StaticType();
  const engine::ComponentType& Type() const override { return StaticType(); }

 protected:
  void OnShow() override;
  void OnUpdate() override;

 private:
  // Whether the children are shown; unknown until the first showing.
  std::optional<bool> shown_;
};
