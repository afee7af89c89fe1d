/*
 * Builds a drawable mesh from authored JSON: shared lists of positions and tints, and faces that
 * refer to them by index. ReadMesh reads both lists first, because each face's indices are checked
 * against their sizes, then turns the faces into vertices and triangles, and last takes the bounds
 * from the vertices. The first fault stops the reading with an error naming the entry; out may by
 * then hold the faces before it, so a caller should use it only on true.
 */
#include "platform/engine/Mesh.h"

#include <cmath>
#include <cstddef>
#include <string_view>

#include <glm/common.hpp>
#include <glm/geometric.hpp>

namespace engine {
namespace {

// A face's corners closer than this to a line enclose no area worth drawing.
constexpr float kMinArea2 = 1e-12f;

// Takes exactly count numbers. The callers pass the address of a vector's x, so the others land in
// the members that follow it; on false some may already be written.
bool ReadNumbers(const nlohmann::json& json, std::size_t count, float* out) {
  if (!json.is_array() || json.size() != count) {
    return false;
  }
  for (std::size_t i = 0; i < count; ++i) {
    if (!json[i].is_number() || !std::isfinite(json[i].get<double>())) {
      return false;
    }
    out[i] = json[i].get<float>();
  }
  return true;
}

std::string Entry(std::string_view list, std::size_t index) {
  return std::string(list) + "[" + std::to_string(index) + "]";
}

// The list under the key, each entry read by read(entry, out); false with error on the first
// entry that fails.
template <typename T, typename Read>
bool ReadList(const nlohmann::json& json, std::string_view key, std::vector<T>& out,
              std::string& error, Read read) {
  const auto list = json.find(key);
  if (list == json.end() || !list->is_array() || list->empty()) {
    error = "needs a non-empty list \"" + std::string(key) + "\"";
    return false;
  }
  out.reserve(list->size());
  for (std::size_t i = 0; i < list->size(); ++i) {
    // The entry is appended first and filled in place, so on failure the malformed one is still
    // the last in out.
    if (!read((*list)[i], out.emplace_back())) {
      error = Entry(key, i) + " is malformed";
      return false;
    }
  }
  return true;
}

bool ReadIndex(const nlohmann::json& json, std::size_t size, std::size_t& out) {
  // Negative numbers and fractions are not unsigned and fail here, and the range is checked in 64
  // bits before the value is narrowed.
  if (!json.is_number_unsigned() || json.get<std::uint64_t>() >= size) {
    return false;
  }
  out = static_cast<std::size_t>(json.get<std::uint64_t>());
  return true;
}

// Newell's normal of the polygon: its direction is the winding's, its length twice the area.
glm::vec3 Winding(const std::vector<glm::vec3>& corners) {
  glm::vec3 sum(0.0f);
  for (std::size_t i = 0; i < corners.size(); ++i) {
    const glm::vec3& a = corners[i];
    // The modulo joins the last corner to the first. The closed loop makes the sum independent of
    // where the face lies: the unit square (0,0,0), (1,0,0), (1,1,0), (0,1,0) gives (0,0,2), twice
    // its area of 1.
    const glm::vec3& b = corners[(i + 1) % corners.size()];
    sum += glm::cross(a, b);
  }
  return sum;
}

// Fans the face into triangles; error says why a face cannot be drawn.
bool AddFace(const nlohmann::json& face, const std::vector<glm::vec3>& positions,
             const std::vector<glm::vec4>& tints, Mesh& out, std::string& error) {
  std::size_t tint = 0;
  // Four entries at least: the tint's index, then three corners.
  if (!face.is_array() || face.size() < 4 || !ReadIndex(face[0], tints.size(), tint)) {
    error = "needs a tint and at least three corners";
    return false;
  }
  std::vector<glm::vec3> corners;
  for (std::size_t i = 1; i < face.size(); ++i) {
    std::size_t index = 0;
    if (!ReadIndex(face[i], positions.size(), index)) {
      error = "corner " + std::to_string(i - 1) + " is not an index of \"positions\"";
      return false;
    }
    corners.push_back(positions[index]);
  }
  const glm::vec3 winding = Winding(corners);
  // Both sides are squared, so the limit is a winding of length 1e-6, an area of 5e-7. This has to
  // come before normalize, which cannot give a direction to a zero vector.
  if (glm::dot(winding, winding) < kMinArea2) {
    error = "encloses no area";
    return false;
  }
  // The outer side is the one opposite the winding's normal: the unit square listed as above, with
  // winding (0,0,2), faces (0,0,-1). Reversing a face's corners turns it inside out.
  const glm::vec3 outwards = -glm::normalize(winding);
  const auto first = static_cast<std::uint32_t>(out.vertices.size());
  for (const glm::vec3& corner : corners) {
    // Corners are copied for each face instead of shared, since a vertex carries its face's own
    // normal and tint; this keeps the edges hard.
    out.vertices.push_back({corner, outwards, tints[tint]});
  }
  // Every triangle starts at the first corner, so n corners give n - 2 triangles: four give
  // (0,1,2) and (0,2,3), offset by first. A fan fits convex faces; a dented one could be covered
  // beyond its outline.
  for (std::uint32_t i = 1; i + 1 < corners.size(); ++i) {
    out.triangles.insert(out.triangles.end(), {first, first + i, first + i + 1});
  }
  return true;
}

}  // namespace

bool ReadMesh(const nlohmann::json& json, Mesh& out, std::string& error) {
  if (!json.is_object()) {
    error = "expected a JSON object";
    return false;
  }
  std::vector<glm::vec3> positions;
  std::vector<glm::vec4> tints;
  const bool lists =
      ReadList(
          json, "positions", positions, error,
          [](const nlohmann::json& entry, glm::vec3& p) { return ReadNumbers(entry, 3, &p.x); }) &&
      ReadList(json, "tints", tints, error, [](const nlohmann::json& entry, glm::vec4& t) {
        return ReadNumbers(entry, 4, &t.x) && glm::all(glm::greaterThanEqual(t, glm::vec4(0.0f))) &&
               glm::all(glm::lessThanEqual(t, glm::vec4(1.0f)));
      });
  if (!lists) {
    return false;
  }
  const auto faces = json.find("faces");
  if (faces == json.end() || !faces->is_array() || faces->empty()) {
    error = "needs a non-empty list \"faces\"";
    return false;
  }
  for (std::size_t i = 0; i < faces->size(); ++i) {
    std::string why;
    if (!AddFace((*faces)[i], positions, tints, out, why)) {
      error = Entry("faces", i) + " " + why;
      return false;
    }
  }
  // There is a front vertex: faces is not empty and each accepted face added at least three.
  out.boundsMin = out.boundsMax = out.vertices.front().position;
  for (const MeshVertex& vertex : out.vertices) {
    out.boundsMin = glm::min(out.boundsMin, vertex.position);
    out.boundsMax = glm::max(out.boundsMax, vertex.position);
  }
  if (const auto shadow = json.find("shadow"); shadow != json.end()) {
    // A value that is not a string and a name that is not listed both end as nullopt, and so share
    // one error. Without the key, out.shadow stays as the caller passed it.
    out.shadow = shadow->is_string() ? EnumFromName<MeshKind>(shadow->get_ref<const std::string&>())
                                     : std::nullopt;
    if (!out.shadow) {
      error = "\"shadow\" names no primitive";
      return false;
    }
  }
  return true;
}

}  // namespace engine
