// The player's autopilot, for scripted runs and tests: the racing kit's driver takes the
// player's car through the level being played, along the route in a race, otherwise to the
// current objective's finish point (the level's route guides it on the way), and hands the
// car back when switched off. Sits on the level controller's object; checks every frame.
#pragma once

#include <optional>

#include <glm/vec3.hpp>

#include "platform/engine/Component.h"

namespace racing {
class AIDriver;
}
class Dunrik_GameController;

class Autopilot : public engine::Component {
 public:
  static const engine::ComponentType& StaticType();
  const engine::ComponentType& Type() const override { return StaticType(); }

  // Switches the autopilot of the loaded level on or off. False, with an error line, when no
  // level controller is loaded.
  static bool Set(bool on);

  bool active = false;

 protected:
  void OnUpdate() override;

 private:
  racing::AIDriver* Driver(Dunrik_GameController& controller);
  // The point to drive to now; none in a race or for an objective without a zone.
  std::optional<glm::vec3> Destination(const Dunrik_GameController& controller) const;

  std::optional<glm::vec3> destination_;
};
