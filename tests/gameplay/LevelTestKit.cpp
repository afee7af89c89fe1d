#include "tests/gameplay/LevelTestKit.h"

#include <cmath>

#include "app/GameComponents.h"
#include "core/GameManager.h"
#include "platform/engine/Collider.h"
#include "platform/engine/Rigidbody.h"

LevelTest::LevelTest() {
  GameManager::ResetInstance();
  // The game's start-up (save file, managers) is not what these tests look at.
  GameManager::Instance().Initialized = true;
  RegisterGameComponents(fixture.Registry());
}

LevelTest::~LevelTest() {
  GameManager::ResetInstance();
}

void LevelTest::Wait(double seconds) {
  const auto frames = std::llround(seconds / kFrameSeconds);
  for (long long i = 0; i < frames; ++i) {
    fixture.Frame(kFrameSeconds);
  }
}

engine::SceneObject& LevelTest::Object(const std::string& name, engine::SceneObject* parent) {
  return Engine().CreateObject(name, parent);
}

engine::SceneObject& LevelTest::Box(const std::string& name, glm::vec3 position, glm::vec3 size,
                                    bool trigger, float mass, int layer,
                                    engine::SceneObject* parent) {
  engine::SceneObject& object = Object(name, parent);
  object.SetPosition(position);
  object.layer = layer;
  auto collider = std::make_unique<engine::Collider>();
  collider->size = size;
  collider->isTrigger = trigger;
  object.AddComponent(std::move(collider));
  if (mass > 0.0f) {
    auto body = std::make_unique<engine::Rigidbody>();
    body->mass = mass;
    object.AddComponent(std::move(body));
  }
  return object;
}

void LevelTest::Drive(engine::SceneObject& body, glm::vec3 from, glm::vec3 velocity,
                      double seconds) {
  auto* rigidbody = body.GetComponent<engine::Rigidbody>();
  ASSERT_NE(rigidbody, nullptr);
  rigidbody->Teleport(from, glm::quat(1, 0, 0, 0));
  const auto frames = std::llround(seconds / kFrameSeconds);
  for (long long i = 0; i < frames; ++i) {
    rigidbody->SetVelocity(velocity);
    fixture.Frame(kFrameSeconds);
  }
}
