// The logo decals of a car: the materials of its decal quads (LogoMats) and its logo options
// (Logos). Authored on the car's template; the option shown stays until another is chosen (the
// authored decals show option 0 until then). A car driven by the player that is not a garage
// display car (CarRoles) shows the chosen car's chosen logo from its creation, so it wears it
// wherever it is created; one it does not have gives option 0, with a warning naming the car.
#pragma once

#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/MeshRenderer.h"
#include "platform/engine/ObjectRef.h"
#include "platform/vehicle/Logo.h"

namespace vehicle {

class CarLogos : public engine::Component {
 public:
  static const engine::ComponentType& StaticType();
  const engine::ComponentType& Type() const override { return StaticType(); }

  // Lays option n's textures on the logo materials, texture k on material k (a material past
  // the option's textures keeps its own); false, changing nothing, when there is no option n.
  bool ShowLogo(int n);
  int LogoCount() const { return static_cast<int>(Logos.size()); }

  std::vector<engine::ComponentRef<engine::MeshRenderer>> LogoMats;
  std::vector<Logo> Logos;

 protected:
  void OnCreate() override;
};

}  // namespace vehicle
