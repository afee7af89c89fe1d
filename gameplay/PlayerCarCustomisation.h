// The game's reading of the player's customisation for the cars (vehicle::CarCustomisation):
// the car chosen under "CurrentPlayer" (as the roster corrects it), its save record's paint (a
// car never painted takes its factory paint into the record, saved at once) and fitted wheel
// set, its logo under the settings key "CurrentLogo" followed by the car number, and the wheel
// set on show in the garage (GameManager's CurrentTyres). A wheel set or logo the car does not
// own gives option 0, which every car owns, with a warning; the save file and the settings are
// left as they are, so nothing is lost.
#pragma once

#include "platform/vehicle/CarCustomisation.h"

class PlayerCarCustomisation final : public vehicle::CarCustomisation {
 public:
  Paint ChosenPaint(engine::Engine& engine, const Paint& factory) override;
  int ChosenWheels(engine::Engine& engine) override;
  int ChosenLogo(engine::Engine& engine) override;
  int GarageWheels() override;
};
