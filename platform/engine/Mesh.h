// The unit primitives a MeshRenderer draws, and triangle meshes from mesh resources (the cars'
// bodies and wheels), in their object's own units, drawn in a primitive's place. A mesh is read
// once per run by Resources and kept as long as they live; the window uploads it the first time
// it draws it.
//
// The resource is a JSON object: "positions" [[x, y, z], ...], "tints" [[r, g, b, a], ...] and
// "faces" [[tint, corner, corner, corner, ...], ...], each face a flat convex polygon whose
// corners index "positions" counter-clockwise as seen from outside (the game's space is
// left-handed, so the cross product of its first two edges points inwards). A tint's alpha is
// how much its colour replaces the material's: 0 takes the material's colour (a car's paint),
// 1 keeps the tint (its dark windows, black bumpers, silver rims). "shadow": a primitive's name
// casts that primitive's shadow in the mesh's place, a cheaper outline of the same shape (a
// wheel's drum).
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <nlohmann/json.hpp>

#include "platform/engine/EnumNames.h"
namespace engine {

enum class MeshKind { Box, Sphere, Cylinder, Capsule, Plane, Ramp, Wheel };

template <>
struct EnumNames<MeshKind> {
  static constexpr std::array<std::string_view, 7> kNames = {
      "Box", "Sphere", "Cylinder", "Capsule", "Plane", "Ramp", "Wheel"};
};

struct MeshVertex {
  glm::vec3 position{0.0f};
  glm::vec3 normal{0.0f, 1.0f, 0.0f};
  glm::vec4 tint{0.0f};
};

struct Mesh {
  std::string path;                      // the resource it was read from
  std::vector<MeshVertex> vertices;      // each face's corners, with its flat normal
  std::vector<std::uint32_t> triangles;  // three vertex indices each
  glm::vec3 boundsMin{0.0f};
  glm::vec3 boundsMax{0.0f};
  std::optional<MeshKind> shadow;  // the primitive whose shadow it casts
};

// Fills out from a mesh resource's JSON; false, with error naming the faulty entry, when a list
// is missing or malformed, a face has fewer than three corners, indexes past its list or encloses
// no area, or "shadow" names no primitive. out is left partly filled on failure.
bool ReadMesh(const nlohmann::json& json, Mesh& out, std::string& error);

}  // namespace engine
