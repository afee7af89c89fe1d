/*
 * Places the cars once, then turns their progress along the route into ranks and finishing places
 * frame by frame. StartRace copies the waypoints into routePoints_ and fills racers_; from then on
 * OnUpdate advances each unfinished racer's statistics, Rank sorts them and hands out positions,
 * and ReportPlayerFinish passes on the player's result. An empty racers_ stands for "no race"
 * throughout, which turns the frame work off and makes PlayerPosition 0. Container, route, player
 * car and rival skill are read at the start, so they have to be set before the object is first
 * shown.
 */
#include "platform/racing/RaceManager.h"

#include <algorithm>

#include "platform/engine/ComponentType.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/racing/AIDriver.h"
#include "platform/racing/RaceStatistics.h"
#include "platform/vehicle/CarController.h"

namespace racing {

// A racer whose statistics no longer resolve is skipped when advancing and ranking, but its entry
// stays, so RacerCount still includes it.
struct RaceManager::Racer {
  engine::ObjectRef car;
  engine::ComponentRef<RaceStatistics> statistics;
};

const engine::ComponentType& RaceManager::StaticType() {
  static const engine::ComponentType type =
      engine::ComponentType::Define<RaceManager>("RaceManager")
          .Field("aiCars", &RaceManager::aiCars)
          .Field("laps", &RaceManager::laps)
          .Field("rewards", &RaceManager::rewards)
          .Field("aiSkill", &RaceManager::aiSkill)
          .Field("waypointRadius", &RaceManager::waypointRadius);
  return type;
}

RaceManager::RaceManager() = default;

RaceManager::~RaceManager() = default;

void RaceManager::SetSpawnContainer(engine::SceneObject* container) {
  spawnContainer_ = container != nullptr ? container->Ref() : engine::ObjectRef();
}

void RaceManager::SetRoute(engine::SceneObject* route) {
  route_ = route != nullptr ? route->Ref() : engine::ObjectRef();
}

void RaceManager::SetPlayerCar(const engine::Template* car) {
  playerCar_ = car;
}

void RaceManager::SetRivalSkill(float skill) {
  // Negated as a whole so that NaN, which fails both comparisons, is refused too.
  if (!(skill > 0.0f && skill <= 1.0f)) {
    engine::LogError("Race manager: a rivals' skill lies in (0, 1]; the rivals keep aiSkill");
    return;
  }
  rivalSkill_ = skill;
}

void RaceManager::SetRaceResultHandler(std::function<void(int position)> handler) {
  onRaceResult_ = std::move(handler);
}

engine::SceneObject* RaceManager::PlayerCar() const {
  return player_.Get();
}

std::vector<glm::vec3> RaceManager::RoutePoints() const {
  std::vector<glm::vec3> points;
  if (const engine::SceneObject* route = route_.Get()) {
    for (std::size_t i = 0; i < route->ChildCount(); ++i) {
      points.push_back(route->Child(i)->Position());
    }
  }
  return points;
}

bool RaceManager::IsRace() const {
  const engine::SceneObject* container = spawnContainer_.Get();
  const engine::SceneObject* route = route_.Get();
  return container != nullptr && container->ChildCount() > 1 && route != nullptr &&
         route->ChildCount() >= 2;
}

int RaceManager::PlayerPosition() const {
  const RaceStatistics* statistics = playerStatistics_.Get();
  // The player gets statistics even on a route that is no race, so racers_ has to be checked as
  // well.
  return statistics != nullptr && !racers_.empty() ? statistics->Position() : 0;
}

int RaceManager::RacerCount() const {
  return static_cast<int>(racers_.size());
}

std::vector<engine::SceneObject*> RaceManager::Standings() const {
  std::vector<const RaceStatistics*> ranked;
  for (const Racer& racer : racers_) {
    if (const RaceStatistics* statistics = racer.statistics.Get()) {
      ranked.push_back(statistics);
    }
  }
  std::stable_sort(ranked.begin(), ranked.end(),
                   [](const RaceStatistics* a, const RaceStatistics* b) {
                     return RaceStatistics::Ahead(*a, *b);
                   });
  std::vector<engine::SceneObject*> cars;
  for (const RaceStatistics* statistics : ranked) {
    cars.push_back(&statistics->Owner());
  }
  return cars;
}

void RaceManager::OnShow() {
  if (!started_) {
    // Set before the attempt: a start that fails on a missing spawn point or car is not tried
    // again at the next show.
    started_ = true;
    StartRace();
  }
}

void RaceManager::StartRace() {
  engine::SceneObject* container = spawnContainer_.Get();
  if (container == nullptr || container->ChildCount() == 0) {
    engine::LogError("Race manager: no spawn point for the player's car");
    return;
  }
  if (playerCar_ == nullptr) {
    engine::LogError("Race manager: no player car to place");
    return;
  }
  engine::SceneObject* player = PlaceCar(*playerCar_, *container->Child(0));
  if (player == nullptr) {
    return;
  }
  player_ = player->Ref();
  if (auto* controller = player->GetComponent<vehicle::CarController>()) {
    controller->playerInput = true;
  }
  playerStatistics_ =
      engine::ComponentRef<RaceStatistics>(player->Ref(), &StatisticsOf(*player, true));
  // The autopilot waits, switched off, until the game hands it the car.
  AIDriver& autopilot = DriverOf(*player);
  // A newly added driver has driving set to true, so it must be switched off here or it would take
  // the car from the player.
  autopilot.SetDriving(false);
  // Advance ignores a route whose length differs from the one given to BeginRace, so both work
  // from this one copy.
  routePoints_ = RoutePoints();
  if (!IsRace()) {
    if (container->ChildCount() > 1) {
      engine::LogError("Race manager: a race needs a route of at least two waypoints");
    }
    autopilot.SetRoute(routePoints_, false);
    return;
  }
  autopilot.SetRoute(routePoints_, true);
  // The player goes in first; the stable sorts keep this order between racers that are level.
  racers_.push_back({player->Ref(), playerStatistics_});
  PlaceRivals(*container);
  // Runs once all cars are placed. IsRace has ensured at least two waypoints, which BeginRace
  // relies on when it indexes the route.
  for (const Racer& racer : racers_) {
    racer.statistics->BeginRace(routePoints_);
  }
  // Gives everyone a position before the first update; nobody can finish here, as no lap is
  // completed yet.
  Rank();
}

void RaceManager::PlaceRivals(const engine::SceneObject& container) {
  if (aiCars.empty()) {
    engine::LogWarning("Race manager: no AI cars; the player races alone");
    return;
  }
  for (std::size_t i = 1; i < container.ChildCount(); ++i) {
    // Spawn point 0 is the player's, hence i - 1. With two aiCars, spawn points 1, 2 and 3 get
    // entries 0, 1 and 0.
    const engine::TemplateRef& car = aiCars[(i - 1) % aiCars.size()];
    engine::SceneObject* rival = car ? PlaceCar(*car.source, *container.Child(i)) : nullptr;
    if (rival == nullptr) {
      continue;
    }
    RaceStatistics& statistics = StatisticsOf(*rival, false);
    AIDriver& driver = DriverOf(*rival);
    driver.skill = RivalSkill();
    driver.SetRoute(routePoints_, true);
    driver.SetDriving(true);
    racers_.push_back(
        {rival->Ref(), engine::ComponentRef<RaceStatistics>(rival->Ref(), &statistics)});
  }
}

engine::SceneObject* RaceManager::PlaceCar(const engine::Template& car,
                                           const engine::SceneObject& spawn) {
  return GetEngine().Instantiate(car, nullptr,
                                 engine::Engine::Placement{spawn.Position(), spawn.Rotation()});
}

RaceStatistics& RaceManager::StatisticsOf(engine::SceneObject& car, bool isPlayer) {
  // Statistics already on the car are reused, which keeps their authored paint fields.
  RaceStatistics* statistics = car.GetComponent<RaceStatistics>();
  if (statistics == nullptr) {
    statistics = &car.AddComponent<RaceStatistics>();
  }
  statistics->isplayer = isPlayer;
  return *statistics;
}

AIDriver& RaceManager::DriverOf(engine::SceneObject& car) {
  AIDriver* driver = car.GetComponent<AIDriver>();
  return driver != nullptr ? *driver : car.AddComponent<AIDriver>();
}

void RaceManager::OnUpdate() {
  if (racers_.empty()) {
    return;
  }
  // Everyone advances before Rank runs, so the comparison uses readings from the same frame.
  // Finished racers keep their last ones.
  for (const Racer& racer : racers_) {
    RaceStatistics* statistics = racer.statistics.Get();
    if (statistics != nullptr && !statistics->Finished()) {
      statistics->Advance(routePoints_, waypointRadius);
    }
  }
  Rank();
  if (!finished_) {
    ReportPlayerFinish();
  }
}

void RaceManager::Rank() {
  std::vector<RaceStatistics*> ranked;
  for (const Racer& racer : racers_) {
    if (RaceStatistics* statistics = racer.statistics.Get()) {
      ranked.push_back(statistics);
    }
  }
  std::stable_sort(ranked.begin(), ranked.end(),
                   [](const RaceStatistics* a, const RaceStatistics* b) {
                     return RaceStatistics::Ahead(*a, *b);
                   });
  // Racers that complete their laps in the same frame finish in the order of their progress.
  const int lapsToRun = std::max(laps, 1);
  for (std::size_t i = 0; i < ranked.size(); ++i) {
    RaceStatistics& statistics = *ranked[i];
    // Going leader first makes finishing numbers follow progress: with one racer already home, two
    // that complete their laps in this frame get 2 and 3. The rest take their sorted place, index
    // 2 becoming position 3.
    if (!statistics.Finished() && statistics.CompletedLaps() >= lapsToRun) {
      statistics.Finish(++finishedCount_);
    } else if (!statistics.Finished()) {
      statistics.SetPosition(static_cast<int>(i) + 1);
    }
  }
}

void RaceManager::ReportPlayerFinish() {
  const RaceStatistics* statistics = playerStatistics_.Get();
  if (statistics == nullptr || !statistics->Finished()) {
    return;
  }
  // Set even without a handler, so one handed over later is not called for this race.
  finished_ = true;
  if (!onRaceResult_) {
    engine::LogWarning("Race manager: the race ended with no result handler");
    return;
  }
  // A copy: the handler may hand over a new one, or end the scene, while it runs.
  const std::function<void(int)> handler = onRaceResult_;
  // Kept as the last step, since no member may be touched after a handler that ends the scene.
  handler(statistics->FinishPosition());
}

}  // namespace racing
