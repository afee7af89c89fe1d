// A car's roles as the car controller and the logo decals read them: driven by the player
// (isplayer), a garage display car (isPlayerselection) and its paint (MainMat). The racing kit's
// race statistics carry them and implement this, so the vehicle package reads them without
// including the kit, which sits above it.
#pragma once

namespace engine {
class MeshRenderer;
}

namespace vehicle {

class CarRoles {
 public:
  virtual bool DrivenByPlayer() const = 0;
  virtual bool GarageDisplayCar() const = 0;
  // The renderer whose material is the car's paint; nullptr when unset or gone.
  virtual engine::MeshRenderer* PaintRenderer() const = 0;

 protected:
  // Not deleted through this interface: the car's object owns the component.
  ~CarRoles() = default;
};

}  // namespace vehicle
