// The physics world on Bullet: static and moving colliders, rigid bodies, trigger zones that
// report which objects enter and leave them, and ray casts filtered by layer. The engine steps
// it at the fixed 1/60 s step of game time, after the components' physics-step hooks; a frozen
// game clock takes no steps. A moving body whose placement or speed turns non-finite in a step
// (NaN or infinity from a faulty force) is put back to its state after the step before, with a
// warning, so one bad value never loses an object for good. Headless: nothing here draws.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <set>
#include <unordered_set>
#include <utility>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

class btBroadphaseInterface;
class btCollisionConfiguration;
class btCollisionDispatcher;
class btCollisionObject;
class btConstraintSolver;
class btDiscreteDynamicsWorld;
class btRigidBody;

namespace engine {

class Collider;
class SceneObject;

struct RayHit {
  SceneObject* object = nullptr;
  glm::vec3 point{0.0f};
  glm::vec3 normal{0.0f};
  float distance = 0.0f;
};

// Layer masks: bit n stands for layer n (0 to 31).
constexpr std::uint32_t kAllLayers = 0xffffffffu;

class PhysicsWorld {
 public:
  PhysicsWorld();
  ~PhysicsWorld();
  PhysicsWorld(const PhysicsWorld&) = delete;
  PhysicsWorld& operator=(const PhysicsWorld&) = delete;

  btDiscreteDynamicsWorld& Bullet() { return *world_; }

  // One fixed step; moving bodies that turned non-finite are put back; then trigger enter and
  // exit are reported to both objects' components.
  void Step(double seconds);

  // The closest collider that the segment from origin along direction (normalised here) for
  // maxDistance touches, among objects whose layer is in layerMask.
  std::optional<RayHit> RayCast(const glm::vec3& origin, const glm::vec3& direction,
                                float maxDistance, std::uint32_t layerMask) const;

  // Colliders register their Bullet objects while shown; the object's user pointer is the
  // Collider. Static objects never meet other static objects, moving (kinematic) ones meet
  // only bodies, so a zone placed on the road reports cars, not the road. Removal also
  // forgets the object's trigger contacts without reporting an exit, as a vanished object
  // leaves no zone.
  void Add(btCollisionObject& object);
  void AddBody(btRigidBody& body);
  void Remove(btCollisionObject& object);

  // Steps taken so far, and the thread CPU time they took (Bullet and the trigger reports).
  std::uint64_t Steps() const { return steps_; }
  double StepCpuSeconds() const { return stepCpuSeconds_; }

 private:
  using Contact = std::pair<const btCollisionObject*, const btCollisionObject*>;
  // A moving body's state after the last step that left it finite.
  struct FiniteState;

  void KeepBodiesFinite();
  void ReportTriggers();

  std::unique_ptr<btCollisionConfiguration> configuration_;
  std::unique_ptr<btCollisionDispatcher> dispatcher_;
  std::unique_ptr<btBroadphaseInterface> broadphase_;
  std::unique_ptr<btConstraintSolver> solver_;
  std::unique_ptr<btDiscreteDynamicsWorld> world_;
  std::set<Contact> triggerContacts_;
  std::unordered_set<const btCollisionObject*> registered_;
  std::vector<FiniteState> finite_;  // one per moving body in the world
  std::uint64_t steps_ = 0;
  double stepCpuSeconds_ = 0.0;
};

}  // namespace engine
