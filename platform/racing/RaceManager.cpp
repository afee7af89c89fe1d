#include "platform/racing/RaceManager.h"

#include "platform/engine/ComponentType.h"

namespace racing {

struct RaceManager::Racer {
  engine::ObjectRef car;
};

const engine::ComponentType& RaceManager::StaticType() {
  static const engine::ComponentType type =
      engine::ComponentType::Define<RaceManager>("RaceManager")
          .Field("aiCars", &RaceManager::aiCars)
          .Field("laps", &RaceManager::laps)
          .Field("rewards", &RaceManager::rewards);
  return type;
}

RaceManager::RaceManager() = default;

RaceManager::~RaceManager() = default;

}  // namespace racing
