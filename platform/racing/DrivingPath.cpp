#include "platform/racing/DrivingPath.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include <glm/geometric.hpp>

namespace racing {

namespace {

constexpr float kNoLimit = std::numeric_limits<float>::max();
// Segments searched ahead of the car's last one when placing it again.
constexpr int kSearchedSegments = 4;
// Points of a planned way closer than this are one.
constexpr float kJoinMeters = 2.0f;
// No car turns tighter than this, however sharp the corner of the path.
constexpr float kMinCornerRadius = 6.0f;

// Nearest point of segment ab to p, as the share of the way from a to b.
float Along(const glm::vec3& p, const glm::vec3& a, const glm::vec3& b) {
  const glm::vec3 ab = Flat(b - a);
  const float length2 = glm::dot(ab, ab);
  return length2 > 0.0f ? std::clamp(glm::dot(Flat(p - a), ab) / length2, 0.0f, 1.0f) : 0.0f;
}

// Radius of the arc a car takes through a corner when it cuts both legs at their middles.
float CornerRadius(const glm::vec3& in, const glm::vec3& out) {
  const float lengthIn = glm::length(Flat(in));
  const float lengthOut = glm::length(Flat(out));
  if (lengthIn < 1e-3f || lengthOut < 1e-3f) {
    return kNoLimit;
  }
  const float cosine =
      std::clamp(glm::dot(Flat(in), Flat(out)) / (lengthIn * lengthOut), -1.0f, 1.0f);
  const float angle = std::acos(cosine);
  if (angle < 0.02f) {
    return kNoLimit;
  }
  return std::max(kMinCornerRadius, 0.5f * std::min(lengthIn, lengthOut) / std::tan(0.5f * angle));
}

// Highest speed now from which braking at decel over distance gets down to speed.
float Reachable(float speed, float distance, float decel) {
  return speed == kNoLimit ? kNoLimit
                           : std::sqrt(speed * speed + 2.0f * decel * std::max(distance, 0.0f));
}

float Length(const std::vector<glm::vec3>& points) {
  float length = 0.0f;
  for (std::size_t i = 1; i < points.size(); ++i) {
    length += FlatDistance(points[i - 1], points[i]);
  }
  return length;
}

}  // namespace

DrivingPath::DrivingPath(std::vector<glm::vec3> points, bool loops)
    : points_(std::move(points)), loops_(loops) {}

DrivingPath DrivingPath::WayBetween(const glm::vec3& from, const glm::vec3& to) const {
  if (IsEmpty()) {
    return DrivingPath({from, to}, false);
  }
  const Place a = Nearest(from);
  const Place b = Nearest(to);
  if (FlatDistance(from, a.point) + FlatDistance(b.point, to) >= FlatDistance(from, to)) {
    return DrivingPath({from, to}, false);
  }
  const bool ahead = b.segment > a.segment || (b.segment == a.segment && b.along >= a.along);
  std::vector<glm::vec3> best;
  for (const bool forward : {true, false}) {
    if (!loops_ && forward != ahead) {
      continue;
    }
    std::vector<glm::vec3> way = {from};
    const auto add = [&way](const glm::vec3& point) {
      // Points on top of each other make corners of no length, which no car can take.
      if (FlatDistance(way.back(), point) >= kJoinMeters) {
        way.push_back(point);
      }
    };
    add(a.point);
    for (const glm::vec3& vertex : VerticesBetween(a, b, forward)) {
      add(vertex);
    }
    add(b.point);
    if (way.size() > 1 && FlatDistance(way.back(), to) < kJoinMeters) {
      way.pop_back();
    }
    way.push_back(to);
    if (best.empty() || Length(way) < Length(best)) {
      best = std::move(way);
    }
  }
  return DrivingPath(std::move(best), false);
}

std::vector<glm::vec3> DrivingPath::VerticesBetween(const Place& a, const Place& b,
                                                    bool forward) const {
  const int n = static_cast<int>(points_.size());
  int steps = forward ? b.segment - a.segment : a.segment - b.segment;
  if (loops_) {
    steps = (steps + n) % n;
    const bool behind = forward ? b.along < a.along : b.along > a.along;
    if (steps == 0 && behind) {
      steps = n;  // the same segment but behind: once round the loop
    }
  }
  std::vector<glm::vec3> vertices;
  for (int k = 0; k < steps; ++k) {
    const int backward = loops_ ? a.segment - k + n : a.segment - k;
    vertices.push_back(Point(forward ? a.segment + 1 + k : backward));
  }
  return vertices;
}

DrivingPath::Place DrivingPath::Nearest(const glm::vec3& point) const {
  Place best;
  float bestDistance = kNoLimit;
  for (int s = 0; s < SegmentCount(); ++s) {
    const glm::vec3& a = Point(s);
    const glm::vec3& b = Point(s + 1);
    const float along = Along(point, a, b);
    const glm::vec3 on = a + (b - a) * along;
    if (const float distance = FlatDistance(point, on); distance < bestDistance) {
      bestDistance = distance;
      best = {s, along, on};
    }
  }
  return best;
}

void DrivingPath::Locate(const glm::vec3& position) {
  if (IsEmpty()) {
    return;
  }
  const int count = SegmentCount();
  const int first = std::max(segment_, 0);
  const int searched = segment_ < 0 ? count : std::min(count, kSearchedSegments);
  float bestDistance = kNoLimit;
  for (int k = 0; k < searched; ++k) {
    const int s = loops_ ? (first + k) % count : first + k;
    if (s >= count) {
      break;
    }
    const glm::vec3& a = Point(s);
    const glm::vec3& b = Point(s + 1);
    const glm::vec3 on = a + (b - a) * Along(position, a, b);
    // Ties go to the later segment, so a car at a vertex moves on.
    if (const float distance = FlatDistance(position, on); distance <= bestDistance) {
      bestDistance = distance;
      segment_ = s;
      place_ = on;
    }
  }
}

glm::vec3 DrivingPath::Ahead(float distance) const {
  const int count = SegmentCount();
  glm::vec3 from = place_;
  int segment = segment_;
  for (int i = 0; i <= count && (loops_ || segment < count); ++i) {
    const glm::vec3& end = Point(segment + 1);
    const float left = FlatDistance(from, end);
    if (distance <= left) {
      return from + (end - from) * (left > 0.0f ? distance / left : 1.0f);
    }
    distance -= left;
    from = end;
    ++segment;
  }
  return from;
}

float DrivingPath::CornerSpeed(int vertex, float grip) const {
  const float radius =
      CornerRadius(Point(vertex) - Point(vertex - 1), Point(vertex + 1) - Point(vertex));
  return radius == kNoLimit ? kNoLimit : std::sqrt(grip * radius);
}

float DrivingPath::SpeedLimit(float lookAhead, const Cornering& cornering) const {
  const int count = SegmentCount();
  const int last = static_cast<int>(points_.size()) - 1;
  float limit = kNoLimit;
  // The corner being rounded holds the car back until it is a look-ahead behind.
  if ((loops_ || segment_ > 0) && FlatDistance(Point(segment_), place_) < lookAhead) {
    limit = CornerSpeed(segment_ + (loops_ ? count : 0), cornering.grip);
  }
  float distance = FlatDistance(place_, Point(segment_ + 1));
  for (int k = 1; k <= count && distance < cornering.horizon; ++k) {
    const int vertex = segment_ + k;
    if (!loops_ && vertex >= last) {
      return std::min(limit, Reachable(cornering.endSpeed, distance, cornering.decel));
    }
    limit =
        std::min(limit, Reachable(CornerSpeed(vertex, cornering.grip), distance, cornering.decel));
    distance += FlatDistance(Point(vertex), Point(vertex + 1));
  }
  return limit;
}

int DrivingPath::SegmentCount() const {
  const int n = static_cast<int>(points_.size());
  return loops_ ? n : n - 1;
}

const glm::vec3& DrivingPath::Point(int index) const {
  const int n = static_cast<int>(points_.size());
  return points_[static_cast<std::size_t>(loops_ ? index % n : std::clamp(index, 0, n - 1))];
}

}  // namespace racing
