#include "platform/backend/render/SceneDrawList.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>

#include "platform/backend/render/Frustum.h"
#include "platform/backend/render/PrimitiveMeshes.h"

#include "platform/engine/Camera.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Light.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneObject.h"

namespace backend {
namespace {

// The data leaves the cone of a spot light unsaid; this one reads as a lamp.
constexpr float kSpotHalfAngleDegrees = 35.0f;
// A model glowing at least this much in one channel (a car's glowing paint) lights what is
// around it, out to this many times its own size, as a lamp of its glow's colour.
constexpr float kGlowLightThreshold = 0.2f;
constexpr float kGlowLightReach = 2.0f;
constexpr float kGlowLightStrength = 3.0f;

glm::vec4 ToVec4(const engine::Color& color) {
  return {color.r, color.g, color.b, color.a};
}

glm::vec3 ToVec3(const engine::Color& color) {
  return {color.r, color.g, color.b};
}

// The object's +Z in the world; fallback when the object is scaled to nothing.
glm::vec3 Forward(const glm::mat4& world, const glm::vec3& fallback) {
  const glm::vec3 forward = glm::mat3(world) * glm::vec3(0.0f, 0.0f, 1.0f);
  const float length = glm::length(forward);
  return length > 1e-6f ? forward / length : fallback;
}

// Pieces wider than this (ground, roads, kerbs) are drawn after everything that stands on them,
// so the pixels the rest covers are not shaded for them first.
constexpr float kLargeRadius = 30.0f;

// A car's paint names its gloss as the garage edits it; every other surface its plain gloss.
float Gloss(const engine::Material& material) {
  const float gloss = material.HasFloat("_ReflectionGlossiness")
                          ? material.GetFloat("_ReflectionGlossiness")
                          : material.GetFloat("_Glossiness");
  return std::clamp(gloss, 0.0f, 1.0f);
}

// Where the renderer's shape lies in its object's space: every primitive fits the unit cube
// around the origin, a model its own bounds.
void LocalBounds(const engine::MeshRenderer& renderer, glm::vec3& centre, glm::vec3& half) {
  if (renderer.model == nullptr) {
    centre = glm::vec3(0.0f);
    half = glm::vec3(0.5f);
    return;
  }
  centre = 0.5f * (renderer.model->boundsMin + renderer.model->boundsMax);
  half = 0.5f * (renderer.model->boundsMax - renderer.model->boundsMin);
}

// Level within a few degrees and no thicker than a tenth of its narrower side.
bool LiesFlat(const glm::mat3& axes, const glm::vec3& halfSize) {
  constexpr float kFlatness = 0.1f;
  constexpr float kLevel = 0.99f;
  const float up = std::abs(glm::normalize(axes[1]).y);
  return up > kLevel && halfSize.y < kFlatness * std::min(halfSize.x, halfSize.z);
}

}  // namespace

bool MeshKey::operator<(const MeshKey& other) const {
  if ((model == nullptr) != (other.model == nullptr)) {
    return model == nullptr;
  }
  return model == nullptr ? kind < other.kind
                          : std::less<const engine::Mesh*>()(model, other.model);
}

SunLight SceneDrawList::DefaultSun() {
  return {glm::normalize(glm::vec3(0.45f, -0.75f, 0.5f)), glm::vec3(1.0f, 0.96f, 0.88f)};
}

void SceneDrawList::Gather(const engine::Engine& engine) {
  Clear();
  FindCamera(engine);
  for (const engine::Scene* scene : engine.LoadedScenes()) {
    if (scene == nullptr) {
      continue;
    }
    for (std::size_t i = 0; i < scene->RootCount(); ++i) {
      Visit(*scene->Root(i), glm::mat4(1.0f));
    }
  }
  if (!sunFound_) {
    sun_ = DefaultSun();
  }
  KeepNearestLights();
}

void SceneDrawList::Cull(const glm::mat4& view, const glm::mat4& sun) {
  instances_.clear();
  opaque_.clear();
  shadow_.clear();
  transparent_.clear();
  decals_.clear();
  auto keep = [this](std::vector<Pending>& all, const Frustum& frustum, bool castersOnly) {
    kept_.clear();
    for (Pending& pending : all) {
      if ((pending.caster || !castersOnly) && frustum.Sees(pending.centre, pending.radius)) {
        kept_.push_back(&pending);
      }
    }
  };
  auto sortKept = [this](auto before) {
    std::stable_sort(kept_.begin(), kept_.end(),
                     [&before](const Pending* a, const Pending* b) { return before(*a, *b); });
  };
  const Frustum camera(view);
  const Frustum sunMap(sun);
  keep(opaquePending_, camera, false);
  for (Pending* pending : kept_) {
    pending->shadowed = pending->large || sunMap.Sees(pending->centre, pending->radius);
  }
  sortKept([](const Pending& a, const Pending& b) {
    if (a.large != b.large) {
      return b.large;
    }
    if (a.shadowed != b.shadowed) {
      return b.shadowed;
    }
    return a.large || a.mesh == b.mesh ? a.order < b.order : a.mesh < b.mesh;
  });
  AddBatches(kept_, opaque_);
  keep(opaquePending_, sunMap, true);
  sortKept([](const Pending& a, const Pending& b) { return a.mesh < b.mesh; });
  AddBatches(kept_, shadow_);
  keep(transparentPending_, camera, false);
  sortKept([](const Pending& a, const Pending& b) { return a.order > b.order; });
  AddBatches(kept_, transparent_);
  keep(decalPending_, camera, false);
  sortKept([](const Pending& a, const Pending& b) {
    return *a.picture != *b.picture ? *a.picture < *b.picture : a.mesh < b.mesh;
  });
  AddBatches(kept_, decals_);
}

void SceneDrawList::Clear() {
  camera_.reset();
  eye_ = glm::vec3(0.0f);
  sunFound_ = false;
  pointLights_.clear();
  opaquePending_.clear();
  transparentPending_.clear();
  decalPending_.clear();
}

void SceneDrawList::FindCamera(const engine::Engine& engine) {
  const engine::SceneObject* object = engine.FindWithTag("MainCamera");
  if (object == nullptr) {
    return;
  }
  const engine::Camera defaults;
  const engine::Camera* settings = object->GetComponent<engine::Camera>();
  if (settings == nullptr) {
    settings = &defaults;
  }
  ViewCamera& view = camera_.emplace();
  view.position = object->Position();
  view.rotation = object->Rotation();
  view.fieldOfView = settings->fieldOfView;
  view.nearClip = settings->nearClip;
  view.farClip = settings->farClip;
  view.skyTop = ToVec3(settings->skyTop);
  view.skyHorizon = ToVec3(settings->skyHorizon);
  eye_ = view.position;
}

void SceneDrawList::Visit(const engine::SceneObject& object, const glm::mat4& parentWorld) {
  if (!object.ActiveSelf()) {
    return;  // hides everything below it too
  }
  const glm::mat4 world = parentWorld * object.LocalTransform().LocalMatrix();
  for (const auto& component : object.Components()) {
    if (const auto* renderer = dynamic_cast<const engine::MeshRenderer*>(component.get())) {
      if (renderer->enabled) {
        AddRenderer(*renderer, world);
      }
    } else if (const auto* light = dynamic_cast<const engine::Light*>(component.get())) {
      AddLight(*light, world);
    }
  }
  for (std::size_t i = 0; i < object.ChildCount(); ++i) {
    Visit(*object.Child(i), world);
  }
}

void SceneDrawList::AddRenderer(const engine::MeshRenderer& renderer, const glm::mat4& world) {
  const engine::Material& material = renderer.material;
  Pending pending;
  pending.instance.model = world;
  pending.instance.albedo = ToVec4(material.GetColor("_Color"));
  const glm::vec3 emission = material.HasColor("_EmissionColor")
                                 ? ToVec3(material.GetColor("_EmissionColor"))
                                 : glm::vec3(0.0f);
  pending.instance.emissionGloss = glm::vec4(emission, Gloss(material));
  pending.mesh = renderer.model != nullptr ? MeshKey{engine::MeshKind::Box, renderer.model}
                                           : MeshKey{renderer.mesh, nullptr};
  pending.picture = &material.MainTexture();
  glm::vec3 centre;
  glm::vec3 half;
  LocalBounds(renderer, centre, half);
  pending.centre = glm::vec3(world * glm::vec4(centre, 1.0f));
  const glm::mat3 axes(world);
  const glm::vec3 size(glm::length(axes[0]) * half.x, glm::length(axes[1]) * half.y,
                       glm::length(axes[2]) * half.z);
  pending.radius = glm::length(size);  // half the diagonal of the bounding box, as scaled
  pending.large = pending.radius > kLargeRadius;
  // Ground, roads and markings (planes and flat slabs) would cast no shadow longer than their
  // thickness, yet their undersides would fill the whole shadow map.
  pending.caster = renderer.castShadows && pending.mesh.kind != engine::MeshKind::Plane &&
                   !(pending.large && LiesFlat(axes, size));
  pending.shadowed = true;
  if (renderer.model != nullptr) {
    AddGlowLight(emission, pending.centre, pending.radius);
  }
  const float distance = glm::distance(eye_, pending.centre);
  if (!pending.picture->empty()) {
    pending.caster = false;
    pending.order = distance;
    decalPending_.push_back(pending);
  } else if (pending.instance.albedo.a < 0.999f) {
    pending.caster = false;
    pending.order = distance;
    transparentPending_.push_back(pending);
  } else {
    // A large piece by its far end: a marking on a road before the road, a road before the land.
    pending.order = pending.large ? distance + pending.radius : distance;
    opaquePending_.push_back(pending);
  }
}

void SceneDrawList::AddGlowLight(const glm::vec3& emission, const glm::vec3& centre, float radius) {
  if (std::max({emission.r, emission.g, emission.b}) < kGlowLightThreshold) {
    return;
  }
  PointLight glow;
  glow.position = centre;
  glow.range = radius * kGlowLightReach;
  glow.color = emission * emission * kGlowLightStrength;  // in linear light, as the shader's
  pointLights_.push_back(glow);
}

void SceneDrawList::AddLight(const engine::Light& light, const glm::mat4& world) {
  const glm::vec3 color = ToVec3(light.color) * light.intensity;
  if (light.kind == engine::LightKind::Directional) {
    if (!sunFound_) {
      sunFound_ = true;
      sun_.direction = Forward(world, DefaultSun().direction);
      sun_.color = color;
    }
    return;
  }
  if (light.intensity <= 0.0f || light.range <= 0.0f) {
    return;
  }
  PointLight point;
  point.position = glm::vec3(world[3]);
  point.range = light.range;
  point.color = color;
  point.direction = Forward(world, point.direction);
  if (light.kind == engine::LightKind::Spot) {
    point.coneCosine = std::cos(glm::radians(kSpotHalfAngleDegrees));
  }
  pointLights_.push_back(point);
}

void SceneDrawList::KeepNearestLights() {
  // Nearest by the edge of a light's reach, so a wide lamp beats a faint one beside the eye.
  auto reachDistance = [this](const PointLight& light) {
    return std::max(0.0f, glm::distance(eye_, light.position) - light.range);
  };
  const auto keep = std::min(pointLights_.size(), kMaxPointLights);
  std::partial_sort(pointLights_.begin(), pointLights_.begin() + static_cast<std::ptrdiff_t>(keep),
                    pointLights_.end(), [&](const PointLight& a, const PointLight& b) {
                      return reachDistance(a) < reachDistance(b);
                    });
  pointLights_.resize(keep);
}

void SceneDrawList::AddBatches(const std::vector<Pending*>& pending,
                               std::vector<DrawBatch>& batches) {
  for (const Pending* each : pending) {
    if (batches.empty() || batches.back().mesh != each->mesh ||
        batches.back().shadowed != each->shadowed || batches.back().picture != *each->picture) {
      batches.push_back({each->mesh, instances_.size(), 0, each->shadowed, *each->picture});
    }
    ++batches.back().count;
    instances_.push_back(each->instance);
  }
}

}  // namespace backend
