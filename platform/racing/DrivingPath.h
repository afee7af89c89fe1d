// The path the AI driver follows: a polyline on the ground plane, open or looping, with the
// car's place on it, the point a look-ahead further on, the speed its corners allow, and the
// way between two points along it. Plain geometry (heights never matter); the driver keeps
// one per plan and places the car on it again every physics step.
#pragma once

#include <vector>

#include <glm/geometric.hpp>
#include <glm/vec3.hpp>

namespace racing {

// The vector on the ground plane: its height dropped.
inline glm::vec3 Flat(glm::vec3 v) {
  v.y = 0.0f;
  return v;
}

inline float FlatDistance(const glm::vec3& a, const glm::vec3& b) {
  return glm::length(Flat(b - a));
}

class DrivingPath {
 public:
  // How a car takes the corners: sideways grip and braking in m/s², the distance ahead worth
  // braking for, and the speed to arrive with at the end of an open path (m/s).
  struct Cornering {
    float grip = 7.0f;
    float decel = 7.0f;
    float horizon = 100.0f;
    float endSpeed = 0.0f;
  };

  DrivingPath() = default;
  DrivingPath(std::vector<glm::vec3> points, bool loops);

  // From `from` to `to`, along this path (in whichever direction is shorter) when joining it
  // and leaving it again beats driving straight there; otherwise the straight line.
  DrivingPath WayBetween(const glm::vec3& from, const glm::vec3& to) const;

  const std::vector<glm::vec3>& Points() const { return points_; }
  bool IsEmpty() const { return points_.size() < 2; }
  bool Loops() const { return loops_; }
  const glm::vec3& End() const { return points_.back(); }

  // Puts the car on its nearest segment the first time, then searches only a few segments
  // ahead, so a path that crosses itself never makes the driver jump to the other leg.
  void Locate(const glm::vec3& position);
  bool OnLastSegment() const { return !loops_ && segment_ == SegmentCount() - 1; }
  // The point distance further along the path from the car's place.
  glm::vec3 Ahead(float distance) const;
  // Highest speed (m/s) from which every corner within the horizon, and the end of an open
  // path, can still be taken after braking; lookAhead: how far the car cuts the corners.
  float SpeedLimit(float lookAhead, const Cornering& cornering) const;

 private:
  struct Place {
    int segment = 0;
    float along = 0.0f;  // 0 at the segment's start, 1 at its end
    glm::vec3 point{0.0f};
  };

  Place Nearest(const glm::vec3& point) const;
  std::vector<glm::vec3> VerticesBetween(const Place& a, const Place& b, bool forward) const;
  float CornerSpeed(int vertex, float grip) const;
  int SegmentCount() const;
  const glm::vec3& Point(int index) const;

  std::vector<glm::vec3> points_;
  bool loops_ = false;
  int segment_ = -1;  // -1: not placed yet
  glm::vec3 place_{0.0f};
};

}  // namespace racing
