// Draws a mesh on its object with its own material: a unit primitive scaled by the object (box,
// sphere, cylinder, capsule, plane, ramp wedge, wheel), or a mesh resource (model, see Mesh.h)
// in the object's own units, which takes the primitive's place. Levels and props are built from
// primitives, the player's cars from models, so the window draws them exactly as authored.
#pragma once

#include "platform/engine/AuthoredValue.h"
#include "platform/engine/Component.h"
#include "platform/engine/Material.h"
#include "platform/engine/Mesh.h"

namespace engine {

class MeshRenderer : public Component {
 public:
  static const ComponentType& StaticType();
  const ComponentType& Type() const override { return StaticType(); }

  void SetEnabled(bool value) { enabled = value; }

  MeshKind mesh = MeshKind::Box;
  // Owned by the engine's resources; drawn instead of mesh when set.
  const Mesh* model = nullptr;
  Material material;
  bool enabled = true;
  bool castShadows = true;
};

// A mesh resource by its path ("Meshes/Cars/Hatchback"), loaded as the object is read; a path
// that cannot be loaded is a load error saying why.
template <>
struct AuthoredReader<const Mesh*> {
  static void Read(const Json& json, const Mesh*& out, LoadContext& context);
};

}  // namespace engine
