// The unit primitives of MeshRenderer as triangles with normals: box, sphere, cylinder, capsule,
// plane, ramp wedge and wheel. Pure geometry, built once when the renderer starts.
//
// Every primitive is centred on its object's origin and fits the unit cube: box 1x1x1; sphere
// and cylinder (axis +Y) 1 across; capsule 1 tall (axis +Y) and 0.5 across; plane 1x1 in XZ
// facing +Y, seen from above only; ramp a wedge on a 1x1 base rising along +Z to 1 high; wheel
// a tyre 1 across and 1 wide on its X axle, with a silver five-spoke rim on both faces so its
// spin and steering show. Triangles run counter-clockwise on screen when seen from outside,
// which in the game's left-handed space means their edges' cross product points inwards.
#pragma once

#include <vector>

#include "platform/engine/Mesh.h"
#include "platform/engine/MeshRenderer.h"

namespace backend {

inline constexpr int kMeshKindCount = 7;

// tint.a is how much tint.rgb replaces the material's colour: a rim stays metal whatever colour
// the tyre is painted. The mesh resources' corners have the same layout.
using MeshVertex = engine::MeshVertex;

std::vector<MeshVertex> BuildPrimitive(engine::MeshKind kind);
// The same shape with fewer corners, for the shadow map: a wheel there is a plain drum.
std::vector<MeshVertex> BuildShadowCaster(engine::MeshKind kind);

}  // namespace backend
