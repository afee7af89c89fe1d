/*
 * Lays a logo option's textures on the car's decal materials and registers both lists as authored
 * fields. OnCreate picks the option from the installed customisation for a player's car outside
 * the garage display, then goes through ShowLogo, which can be called again later for another
 * option.
 */
#include "platform/vehicle/CarLogos.h"

#include <algorithm>
#include <string>

#include "platform/engine/ComponentType.h"
#include "platform/engine/Log.h"
#include "platform/engine/SceneObject.h"
#include "platform/vehicle/CarCustomisation.h"
#include "platform/vehicle/CarRoles.h"

namespace vehicle {

const engine::ComponentType& CarLogos::StaticType() {
  static const engine::ComponentType type = engine::ComponentType::Define<CarLogos>("CarLogos")
                                                .Field("LogoMats", &CarLogos::LogoMats)
                                                .Field("Logos", &CarLogos::Logos);
  return type;
}

bool CarLogos::ShowLogo(int n) {
  if (n < 0 || n >= LogoCount()) {
    return false;
  }
  const std::vector<std::string>& textures = Logos[static_cast<std::size_t>(n)].Logos;
  // The shorter list sets the count: 2 textures on 3 materials change materials 0 and 1 only.
  const std::size_t count = std::min(textures.size(), LogoMats.size());
  for (std::size_t k = 0; k < count; ++k) {
    if (engine::MeshRenderer* decal = LogoMats[k].Get()) {
      decal->material.SetMainTexture(textures[k]);
    }
  }
  return true;
}

void CarLogos::OnCreate() {
  const auto* roles = Owner().GetComponent<CarRoles>();
  CarCustomisation* saved = CarCustomisation::Installed();
  // A car without options leaves here too, so the fallback below has an option 0 to show.
  if (roles == nullptr || !roles->DrivenByPlayer() || roles->GarageDisplayCar() ||
      saved == nullptr || LogoCount() == 0) {
    return;
  }
  const int chosen = saved->ChosenLogo(GetEngine());
  if (!ShowLogo(chosen)) {
    engine::LogWarning("Car " + Owner().Name() + ": logo " + std::to_string(chosen) +
                       " is not one of its " + std::to_string(LogoCount()) + "; it shows logo 0");
    ShowLogo(0);
  }
}

}  // namespace vehicle
