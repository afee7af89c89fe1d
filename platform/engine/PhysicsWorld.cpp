#include "platform/engine/PhysicsWorld.h"

#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>
#include <btBulletDynamicsCommon.h>

#include <time.h>

#include <algorithm>
#include <cmath>

#include "platform/engine/BulletMath.h"
#include "platform/engine/Collider.h"
#include "platform/engine/Log.h"
#include "platform/engine/SceneObject.h"

namespace engine {

struct PhysicsWorld::FiniteState {
  btRigidBody* body;
  btTransform placement;
  btVector3 velocity;
  btVector3 spin;
  int activation;
  bool reported = false;  // warned since its last finite step: a fault in every step warns once
};

namespace {

constexpr float kGravity = -9.81f;
// Contacts and collision algorithms come from pools made whole when the world is: Bullet's
// default of 4096 each (4 MB) is far more than a level's few cars touching the town at once
// need. A pool that runs out takes further entries from the heap, so play is the same.
constexpr int kContactPoolSize = 512;

std::unique_ptr<btDefaultCollisionConfiguration> MakeConfiguration() {
  btDefaultCollisionConstructionInfo info;
  info.m_defaultMaxPersistentManifoldPoolSize = kContactPoolSize;
  info.m_defaultMaxCollisionAlgorithmPoolSize = kContactPoolSize;
  return std::make_unique<btDefaultCollisionConfiguration>(info);
}

double ThreadCpuSeconds() {
  timespec now{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

const Collider* ColliderOf(const btCollisionObject* object) {
  return static_cast<const Collider*>(object->getUserPointer());
}

// NaN and infinity survive a sum, so one test covers the placement and both speeds; only a
// body already some 1e38 m away could overflow it.
bool IsFinite(const btRigidBody& body) {
  const btTransform& placement = body.getCenterOfMassTransform();
  const btMatrix3x3& basis = placement.getBasis();
  const btVector3 sum = placement.getOrigin() + basis[0] + basis[1] + basis[2] +
                        body.getLinearVelocity() + body.getAngularVelocity();
  return std::isfinite(sum.x() + sum.y() + sum.z());
}

bool IsTrigger(const btCollisionObject* object) {
  return (object->getCollisionFlags() & btCollisionObject::CF_NO_CONTACT_RESPONSE) != 0;
}

// Closest hit among colliders of the asked layers; a ray starting inside a collider ignores it.
struct LayerRayCallback : btCollisionWorld::ClosestRayResultCallback {
  LayerRayCallback(const btVector3& from, const btVector3& to, std::uint32_t mask)
      : ClosestRayResultCallback(from, to), layerMask(mask) {}

  bool needsCollision(btBroadphaseProxy* proxy) const override {
    const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    const Collider* collider = ColliderOf(object);
    return collider != nullptr && (layerMask & (1u << (collider->Owner().layer & 31))) != 0;
  }

  std::uint32_t layerMask;
};

}  // namespace

PhysicsWorld::PhysicsWorld()
    : configuration_(MakeConfiguration()),
      dispatcher_(std::make_unique<btCollisionDispatcher>(configuration_.get())),
      broadphase_(std::make_unique<btDbvtBroadphase>()),
      solver_(std::make_unique<btSequentialImpulseConstraintSolver>()),
      world_(std::make_unique<btDiscreteDynamicsWorld>(dispatcher_.get(), broadphase_.get(),
                                                       solver_.get(), configuration_.get())) {
  world_->setGravity(btVector3(0.0f, kGravity, 0.0f));
  // Bounds are refreshed each step for awake objects only (see Add), not for the whole town.
  world_->setForceUpdateAllAabbs(false);
}

PhysicsWorld::~PhysicsWorld() = default;

void PhysicsWorld::Add(btCollisionObject& object) {
  using Filter = btBroadphaseProxy::CollisionFilterGroups;
  const bool kinematic = object.isKinematicObject();
  const int group = kinematic ? Filter::KinematicFilter : Filter::StaticFilter;
  if (!kinematic) {
    // A static collider stays where it was placed while it is in the world, so its bounds
    // taken here hold: it sleeps, and steps skip it. Bodies meeting it stay awake.
    object.setActivationState(ISLAND_SLEEPING);
  }
  const int mask = Filter::AllFilter ^ (Filter::StaticFilter | Filter::KinematicFilter);
  world_->addCollisionObject(&object, group, mask);
  registered_.insert(&object);
}

void PhysicsWorld::AddBody(btRigidBody& body) {
  using Filter = btBroadphaseProxy::CollisionFilterGroups;
  if (body.isKinematicObject()) {
    world_->addRigidBody(&body, Filter::KinematicFilter,
                         Filter::AllFilter ^ (Filter::StaticFilter | Filter::KinematicFilter));
  } else {
    world_->addRigidBody(&body, Filter::DefaultFilter, Filter::AllFilter);
    finite_.push_back({&body, body.getCenterOfMassTransform(), body.getLinearVelocity(),
                       body.getAngularVelocity(), body.getActivationState()});
  }
  registered_.insert(&body);
}

void PhysicsWorld::Remove(btCollisionObject& object) {
  if (registered_.erase(&object) == 0) {
    return;
  }
  std::erase_if(triggerContacts_, [&object](const Contact& contact) {
    return contact.first == &object || contact.second == &object;
  });
  if (btRigidBody* body = btRigidBody::upcast(&object)) {
    std::erase_if(finite_, [body](const FiniteState& state) { return state.body == body; });
    world_->removeRigidBody(body);
  } else {
    world_->removeCollisionObject(&object);
  }
}

void PhysicsWorld::Step(double seconds) {
  const double start = ThreadCpuSeconds();
  const auto step = static_cast<btScalar>(seconds);
  world_->stepSimulation(step, 1, step);
  ++steps_;
  KeepBodiesFinite();
  ReportTriggers();
  stepCpuSeconds_ += ThreadCpuSeconds() - start;
}

void PhysicsWorld::KeepBodiesFinite() {
  for (FiniteState& last : finite_) {
    btRigidBody& body = *last.body;
    if (IsFinite(body)) {
      last.placement = body.getCenterOfMassTransform();
      last.velocity = body.getLinearVelocity();
      last.spin = body.getAngularVelocity();
      last.activation = body.getActivationState();
      last.reported = false;
      continue;
    }
    if (!last.reported) {
      LogWarning("The physics body of '" + ColliderOf(&body)->Owner().Path() +
                 "' turned non-finite; it is put back to its last finite state");
      last.reported = true;
    }
    // Speeds first: the placement copies them as the ones to interpolate the object with.
    body.setLinearVelocity(last.velocity);
    body.setAngularVelocity(last.spin);
    body.setCenterOfMassTransform(last.placement);
    body.clearForces();
    // Bullet takes a body with unbounded extent out of the simulation.
    body.forceActivationState(last.activation);
    body.getMotionState()->setWorldTransform(last.placement);
  }
}

void PhysicsWorld::ReportTriggers() {
  std::set<Contact> now;
  const int manifolds = dispatcher_->getNumManifolds();
  for (int i = 0; i < manifolds; ++i) {
    const btPersistentManifold* manifold = dispatcher_->getManifoldByIndexInternal(i);
    const btCollisionObject* a = manifold->getBody0();
    const btCollisionObject* b = manifold->getBody1();
    if (IsTrigger(a) == IsTrigger(b)) {
      continue;  // solid against solid, or two zones
    }
    bool touching = false;
    for (int p = 0; p < manifold->getNumContacts() && !touching; ++p) {
      touching = manifold->getContactPoint(p).getDistance() <= 0.0f;
    }
    if (touching) {
      now.insert(IsTrigger(a) ? Contact{a, b} : Contact{b, a});
    }
  }
  std::vector<std::pair<Contact, bool>> events;  // true: enter
  for (const Contact& contact : now) {
    if (!triggerContacts_.contains(contact)) {
      events.push_back({contact, true});
    }
  }
  for (const Contact& contact : triggerContacts_) {
    if (!now.contains(contact)) {
      events.push_back({contact, false});
    }
  }
  triggerContacts_ = std::move(now);
  // Hooks may remove colliders; each event checks that both sides are still in the world.
  for (const auto& [contact, enter] : events) {
    if (!registered_.contains(contact.first) || !registered_.contains(contact.second)) {
      continue;
    }
    Collider::Report(*ColliderOf(contact.first), *ColliderOf(contact.second), enter);
  }
}

std::optional<RayHit> PhysicsWorld::RayCast(const glm::vec3& origin, const glm::vec3& direction,
                                            float maxDistance, std::uint32_t layerMask) const {
  const float length = glm::length(direction);
  if (length <= 0.0f || maxDistance <= 0.0f) {
    return std::nullopt;
  }
  const glm::vec3 end = origin + direction / length * maxDistance;
  LayerRayCallback callback(ToBullet(origin), ToBullet(end), layerMask);
  // The default sub-simplex cast strays by centimetres against large boxes (a long road).
  callback.m_flags |= btTriangleRaycastCallback::kF_UseGjkConvexCastRaytest;
  world_->rayTest(ToBullet(origin), ToBullet(end), callback);
  if (!callback.hasHit()) {
    return std::nullopt;
  }
  const Collider* collider = ColliderOf(callback.m_collisionObject);
  return RayHit{&collider->Owner(), ToGlm(callback.m_hitPointWorld),
                ToGlm(callback.m_hitNormalWorld), callback.m_closestHitFraction * maxDistance};
}

}  // namespace engine
