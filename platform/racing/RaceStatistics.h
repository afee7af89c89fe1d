// One racer's readings of the racing kit (laps, next waypoint, distance to it, rank, finish)
// and the game's own paint fields of a car. The race manager advances the readings once per
// frame while its race runs; the paint fields are authored or set when the kit creates a car, and
// the car controller and logo decals read them as the car's roles.
#pragma once

#include <vector>

#include <glm/vec3.hpp>

#include "platform/engine/Component.h"
#include "platform/engine/MeshRenderer.h"
#include "platform/engine/ObjectRef.h"
#include "platform/vehicle/CarRoles.h"

namespace racing {

class RaceStatistics : public engine::Component, public vehicle::CarRoles {
 public:
  static const engine::ComponentType& StaticType();
  const engine::ComponentType& Type() const override { return StaticType(); }

  // Authored per car object (the game's garage and level code read them); on the cars it
  // creates the kit sets isplayer. A car whose paint is read authors MainMat, so a template
  // without that renderer fails when it loads.
  bool isplayer = false;                               // the car is driven by the player
  bool isPlayerselection = false;                      // the car is a garage display car
  engine::ComponentRef<engine::MeshRenderer> MainMat;  // the paint ("Body" of a car)

  bool DrivenByPlayer() const override { return isplayer; }
  bool GarageDisplayCar() const override { return isPlayerselection; }
  engine::MeshRenderer* PaintRenderer() const override { return MainMat.Get(); }

  // Starts the readings on a looping route of at least two waypoints. The first waypoint to
  // reach is the end of the route segment nearest the car; a car that starts before waypoint
  // 0 (the lap line) crosses it once before its first lap counts.
  void BeginRace(const std::vector<glm::vec3>& route);
  // Counts the waypoints the car has reached since the last call: within radius, or past the
  // waypoint on its incoming segment while still near it (a fast car never skips one).
  void Advance(const std::vector<glm::vec3>& route, float radius);
  void SetPosition(int position) { position_ = position; }
  // finishPosition: 1-based, in the order racers completed their laps.
  void Finish(int finishPosition);

  // Readings.
  int CompletedLaps() const { return laps_ < 0 ? 0 : laps_; }
  int NextWaypoint() const { return next_; }
  // Horizontal distance to the next waypoint at the last Advance, metres.
  float DistanceToNext() const { return distance_; }
  // 1-based rank among the racers; 0 when not in a race.
  int Position() const { return position_; }
  bool Finished() const { return finishPosition_ > 0; }
  int FinishPosition() const { return finishPosition_; }
  // Metres still to drive along the route, at the last Advance, to complete laps laps: to the
  // next waypoint, on round to the lap line (waypoint 0) and the laps after; 0 once finished.
  float DistanceToFinish(const std::vector<glm::vec3>& route, int laps) const;

  // True when a is ahead of b: finished racers by finishing order, then laps, then
  // waypoints of the lap, then the shorter distance to the next waypoint.
  static bool Ahead(const RaceStatistics& a, const RaceStatistics& b);

 private:
  bool Reached(const std::vector<glm::vec3>& route, int index, float radius) const;
  // Position of the next waypoint within the lap: waypoint 0 closes the lap, so it comes last.
  int LapOrder() const { return next_ == 0 ? waypointCount_ : next_; }

  int laps_ = 0;  // -1 until a car that starts before the lap line has crossed it
  int next_ = 0;
  int waypointCount_ = 0;
  float distance_ = 0.0f;
  int position_ = 0;
  int finishPosition_ = 0;
};

}  // namespace racing
