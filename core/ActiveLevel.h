// What core reaches of the level being played: its run, and the unlock alerts of its modes.
// The gameplay scene's level controller implements it and is registered with GameManager from
// its creation to its removal, so core reaches the level without including gameplay.
#pragma once

class LevelRun;

class ActiveLevel {
 public:
  virtual LevelRun& Run() = 0;
  // Shows the unlock alert of the mode at that index of the mode manager's list, when the level
  // has one for it.
  virtual void ShowAlertObject(int modeIndex) = 0;

 protected:
  // Not deleted through this interface: the scene owns the controller.
  ~ActiveLevel() = default;
};
