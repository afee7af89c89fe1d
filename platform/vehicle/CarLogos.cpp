#include "platform/vehicle/CarLogos.h"

#include <algorithm>

#include "platform/engine/ComponentType.h"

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
  const std::size_t count = std::min(textures.size(), LogoMats.size());
  for (std::size_t k = 0; k < count; ++k) {
    if (engine::MeshRenderer* decal = LogoMats[k].Get()) {
      decal->material.SetMainTexture(textures[k]);
    }
  }
  return true;
}

}  // namespace vehicle
