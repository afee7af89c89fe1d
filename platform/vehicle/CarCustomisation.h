// The player's saved customisation as a car reads it when it is dressed: the chosen car's
// paint, wheel set and logo, and the wheel set the garage has on show. The save file and the
// game's state lie above the vehicle package, so the game installs its reading for the process;
// without one a car keeps the looks its template authors.
#pragma once

#include "platform/engine/Color.h"

namespace engine {
class Engine;
}

namespace vehicle {

class CarCustomisation {
 public:
  struct Paint {
    engine::Color MainClolor;
    engine::Color EmmisionClolor;
    float Shiness = 0.0f;
  };

  // Of the car chosen to drive. factory: the paint the asking car's model is authored with (the
  // player's car is the chosen car's model), which a chosen car never painted takes as its own.
  virtual Paint ChosenPaint(engine::Engine& engine, const Paint& factory) = 0;
  // Its fitted wheel set and its chosen logo: owned ones, or 0 with a warning.
  virtual int ChosenWheels(engine::Engine& engine) = 0;
  virtual int ChosenLogo(engine::Engine& engine) = 0;
  // The wheel set on show in the garage.
  virtual int GarageWheels() = 0;

  // The reading cars use from now on; nullptr takes it away.
  static void Install(CarCustomisation* source);
  static CarCustomisation* Installed();

 protected:
  // Not deleted through this interface: the game owns its reading.
  ~CarCustomisation() = default;
};

}  // namespace vehicle
