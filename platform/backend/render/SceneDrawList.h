// What one frame of the 3D world draws, gathered from the engine's loaded scenes: the view
// camera, the sun, the nearest point lights and every shown mesh renderer as an instance with
// its world matrix and material; then culled to what the camera and the sun's shadow map see,
// in one batch per mesh, shadowing, picture and pass. Gathered afresh every frame; reads the
// engine, never changes it, and holds no pointer into it afterwards but to the meshes its
// resources keep for their life.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "platform/engine/MeshRenderer.h"

namespace engine {
class Engine;
class Light;
class SceneObject;
}  // namespace engine

namespace backend {

// Laid out as the renderer's instance buffer holds it.
struct MeshInstance {
  glm::mat4 model{1.0f};
  glm::vec4 albedo{1.0f};         // "_Color", alpha included
  glm::vec4 emissionGloss{0.0f};  // "_EmissionColor" rgb, the gloss
};

// The mesh a batch draws: a primitive, or a mesh resource when model is set.
struct MeshKey {
  engine::MeshKind kind = engine::MeshKind::Box;  // Box for every model
  const engine::Mesh* model = nullptr;

  bool operator==(const MeshKey&) const = default;
  // The primitives first, by kind, then the models in an order fixed for the run.
  bool operator<(const MeshKey& other) const;
};

// Instances first to first + count - 1 of the list, all of one mesh and picture.
struct DrawBatch {
  MeshKey mesh;
  std::size_t first = 0;
  std::size_t count = 0;
  bool shadowed = true;  // false when all of it lies outside the shadow map
  std::string picture;   // a decal's main texture, an asset path; empty for the rest
};

// The settings are the Camera component's, or its defaults when the object has none.
struct ViewCamera {
  glm::vec3 position{0.0f};
  glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
  float fieldOfView = 0.0f;  // vertical, degrees
  float nearClip = 0.0f;
  float farClip = 0.0f;
  glm::vec3 skyTop{0.0f};
  glm::vec3 skyHorizon{0.0f};
};

struct SunLight {
  glm::vec3 direction{0.0f, -1.0f, 0.0f};  // the way the light travels, unit length
  glm::vec3 color{1.0f};                   // colour times intensity
};

struct PointLight {
  glm::vec3 position{0.0f};
  float range = 10.0f;
  glm::vec3 color{1.0f};  // colour times intensity
  // A spot light shines along direction within a cone; a point light all round (cone -1).
  glm::vec3 direction{0.0f, 0.0f, 1.0f};
  float coneCosine = -1.0f;
};

class SceneDrawList {
 public:
  static constexpr std::size_t kMaxPointLights = 8;
  // The light of a level without a directional light: a warm afternoon sun from behind left.
  static SunLight DefaultSun();

  void Gather(const engine::Engine& engine);
  // Keeps what each pass sees and lays the instances out for drawing. view and sun map the
  // world to the clip space of the camera and of the shadow map.
  void Cull(const glm::mat4& view, const glm::mat4& sun);

  // Empty when no shown object is tagged "MainCamera".
  const std::optional<ViewCamera>& Camera() const { return camera_; }
  const SunLight& Sun() const { return sun_; }
  // The lit ones nearest the camera, nearest first, at most kMaxPointLights.
  const std::vector<PointLight>& PointLights() const { return pointLights_; }
  // The rest is what Cull kept.
  const std::vector<MeshInstance>& Instances() const { return instances_; }
  // Opaque batches: first what lies outside the shadow map, one per mesh, so it is drawn while
  // the map is still being filled; then what it reaches, one per mesh, nearest first so hidden
  // pixels are skipped; then the large pieces (ground, roads) in runs of one mesh, the
  // farthest-reaching last.
  const std::vector<DrawBatch>& Opaque() const { return opaque_; }
  // What casts a shadow into the sun's map, one batch per mesh.
  const std::vector<DrawBatch>& Shadow() const { return shadow_; }
  // See-through instances, farthest from the camera first, in runs of one mesh.
  const std::vector<DrawBatch>& Transparent() const { return transparent_; }
  // Decals (instances with a main texture), laid over what is drawn before them, in runs of one
  // picture and mesh; they cast no shadow.
  const std::vector<DrawBatch>& Decals() const { return decals_; }

 private:
  struct Pending {
    MeshInstance instance;
    MeshKey mesh;
    const std::string* picture;  // the material's main texture
    bool caster;
    glm::vec3 centre;  // of a sphere around the shape
    float radius;
    bool large;     // ground, road, kerb: drawn after what stands on it
    bool shadowed;  // within the shadow map's reach, as Cull found
    float order;    // nearest first
  };

  void Clear();
  void FindCamera(const engine::Engine& engine);
  void Visit(const engine::SceneObject& object, const glm::mat4& parentWorld);
  void AddRenderer(const engine::MeshRenderer& renderer, const glm::mat4& world);
  void AddLight(const engine::Light& light, const glm::mat4& world);
  // The light a glowing model casts around it, when it glows enough to light anything.
  void AddGlowLight(const glm::vec3& emission, const glm::vec3& centre, float radius);
  void KeepNearestLights();
  // Appends the pending ones in order as batches, a new batch wherever the mesh or its
  // shadowing changes.
  void AddBatches(const std::vector<Pending*>& pending, std::vector<DrawBatch>& batches);

  std::optional<ViewCamera> camera_;
  glm::vec3 eye_{0.0f};
  bool sunFound_ = false;
  SunLight sun_;
  std::vector<PointLight> pointLights_;
  std::vector<Pending> opaquePending_;
  std::vector<Pending> transparentPending_;
  std::vector<Pending> decalPending_;
  std::vector<Pending*> kept_;
  std::vector<MeshInstance> instances_;
  std::vector<DrawBatch> opaque_;
  std::vector<DrawBatch> shadow_;
  std::vector<DrawBatch> transparent_;
  std::vector<DrawBatch> decals_;
};

}  // namespace backend
