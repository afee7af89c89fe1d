// The player's autopilot, for scripted runs and tests: the racing kit's driver takes the
// player's car through the level being played, along the route in a race, otherwise to the
// current objective's finish point (the level's route guides it on the way), and hands the
// car back when switched off. Through a driving lesson it does what the lesson asks on the
// player's controls (LessonDrill) and drives to the lesson's gate when asked to. A cut-scene
// that holds the game until its Continue is pressed is continued as a player would, by pressing
// it once it shows. Sits on the level controller's object; checks every frame.
#pragma once

#include <optional>

#include <glm/vec3.hpp>

#include "gameplay/LessonDrill.h"
#include "platform/engine/Button.h"
#include "platform/engine/Component.h"
#include "platform/engine/ObjectRef.h"

namespace racing {
class AIDriver;
}
class Dunrik_GameController;
class NitroBoost;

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
  // The point to drive to now: the lesson's gate while the lesson asks for it; otherwise none
  // in a race or for an objective without a zone.
  std::optional<glm::vec3> Destination(const Dunrik_GameController& controller) const;
  // Does the lesson's ask with the player's controls; false when the driver is to drive.
  bool DriveLesson(racing::AIDriver& driver);
  // The level's nitro, found once; nullptr in a level without one.
  NitroBoost* Nitro();
  // Presses the cut-scene's Continue (the Fade of its Lights), looked up once, when it shows.
  void ContinueCutScene();

  std::optional<glm::vec3> destination_;
  LessonDrill drill_;
  engine::ComponentRef<NitroBoost> nitro_;
  engine::ComponentRef<engine::Button> continue_;
  bool continueSought_ = false;
};
