/*
 * Gives each level-component test fresh game state and steps its engine frame by frame. The
 * constructor resets the manager before marking it initialized, as a later reset would drop the
 * mark, and the destructor resets it again so that nothing carries over to the next test. Waiting
 * and driving both turn seconds into whole frames of the same length.
 */
#include "tests/gameplay/LevelTestKit.h"

#include <cmath>

#include "app/GameComponents.h"
#include "core/GameManager.h"
#include "platform/engine/Rigidbody.h"
#include "tests/fixtures/PhysicsBox.h"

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
  // Rounded, not cut off, so a division that lands just under a whole number loses no frame: 1.5 s
  // is 90 frames.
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
  return MakePhysicsBox(Object(name, parent), position, size, trigger, mass, layer);
}

void LevelTest::Drive(engine::SceneObject& body, glm::vec3 from, glm::vec3 velocity,
                      double seconds) {
  auto* rigidbody = body.GetComponent<engine::Rigidbody>();
  // A failed assertion leaves only this helper; the calling test goes on.
  ASSERT_NE(rigidbody, nullptr);
  rigidbody->Teleport(from, glm::quat(1, 0, 0, 0));
  const auto frames = std::llround(seconds / kFrameSeconds);
  for (long long i = 0; i < frames; ++i) {
    // Set again before each frame, so that whatever the physics did to the velocity in the last
    // one does not add up over the drive.
    rigidbody->SetVelocity(velocity);
    fixture.Frame(kFrameSeconds);
  }
}
