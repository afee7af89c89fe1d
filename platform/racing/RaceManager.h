// The race manager of the racing kit. Level set-up hands it the spawn container, the route and
// the player's car template, then shows its object, which starts the kit: it creates the
// player's car at spawn point 0 (child 0 of the container) and an AI racer at each further
// spawn point, drives the AI along the route, ranks every racer by progress and, when the
// player finishes a race, calls the race result handler with the player's position, once per
// finished race. A route is a race when its container has more than one spawn point and its
// route at least two waypoints. Starts once, when its object is first shown; ranks every frame.
#pragma once

#include <functional>
#include <optional>
#include <vector>

#include <glm/vec3.hpp>

#include "platform/engine/Component.h"
#include "platform/engine/ObjectRef.h"
#include "platform/engine/Resources.h"
#include "platform/engine/TemplateRef.h"

namespace racing {

class AIDriver;
class RaceStatistics;

class RaceManager : public engine::Component {
 public:
  static const engine::ComponentType& StaticType();
  const engine::ComponentType& Type() const override { return StaticType(); }

  RaceManager();
  ~RaceManager() override;

  // Handed over by level set-up before the object is shown.
  void SetSpawnContainer(engine::SceneObject* container);
  void SetRoute(engine::SceneObject* route);
  void SetPlayerCar(const engine::Template* car);
  // The rivals' skill in this race, in place of aiSkill: the level's own. One outside (0, 1]
  // is refused with an error line, and the rivals keep aiSkill.
  void SetRivalSkill(float skill);
  // The skill the AI racers drive with.
  float RivalSkill() const { return rivalSkill_.value_or(aiSkill); }
  // position: 1 for the winner.
  void SetRaceResultHandler(std::function<void(int position)> handler);

  // The player's car once the race has started, else nullptr.
  engine::SceneObject* PlayerCar() const;
  // The route's waypoints in order, as world positions.
  std::vector<glm::vec3> RoutePoints() const;
  // The waypoints the kit's drivers and racers follow, as it took them when it started; empty
  // before the start. Kept, so reading it every frame costs nothing.
  const std::vector<glm::vec3>& DrivenRoute() const { return routePoints_; }
  bool IsRace() const;
  // 1-based; 0 before the start and when the route is not a race.
  int PlayerPosition() const;
  // The player and the AI racers; 0 when the route is not a race.
  int RacerCount() const;
  // The racers' cars, leader first (finished ones in their finishing order).
  std::vector<engine::SceneObject*> Standings() const;

  // Authored.
  std::vector<engine::TemplateRef> aiCars;  // used in turn for the AI racers
  int laps = 1;
  // Coins paid per finishing position, entry 0 for the winner.
  std::vector<int> rewards;
  // The AI racers' skill unless the level hands over its own: below the autopilot's 1, so the
  // autopilot (and a well-driven player) can win.
  float aiSkill = 0.85f;
  // A racer reaches a waypoint within this many metres of it.
  float waypointRadius = 8.0f;

 protected:
  void OnShow() override;
  void OnUpdate() override;

 private:
  struct Racer;

  void StartRace();
  void PlaceRivals(const engine::SceneObject& container);
  engine::SceneObject* PlaceCar(const engine::Template& car, const engine::SceneObject& spawn);
  RaceStatistics& StatisticsOf(engine::SceneObject& car, bool isPlayer);
  AIDriver& DriverOf(engine::SceneObject& car);
  void Rank();
  void ReportPlayerFinish();

  engine::ObjectRef spawnContainer_;
  engine::ObjectRef route_;
  const engine::Template* playerCar_ = nullptr;
  std::function<void(int)> onRaceResult_;
  std::optional<float> rivalSkill_;
  std::vector<Racer> racers_;
  std::vector<glm::vec3> routePoints_;  // taken when the race starts
  engine::ObjectRef player_;
  engine::ComponentRef<RaceStatistics> playerStatistics_;
  int finishedCount_ = 0;
  bool started_ = false;
  bool finished_ = false;
};

}  // namespace racing
