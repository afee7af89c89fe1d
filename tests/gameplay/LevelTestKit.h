// Shared set-up of the level-component tests: an engine on the hand-driven clock over the
// fixture scenes, knowing the game's and the engine's component types, with fresh game state,
// plus boxes with colliders and a helper that drives a box through the world.
#pragma once

#include <string>

#include <gtest/gtest.h>
#include <glm/vec3.hpp>

#include "platform/engine/Engine.h"
#include "platform/engine/SceneObject.h"
#include "tests/fixtures/EngineFixture.h"

class LevelTest : public ::testing::Test {
 protected:
  static constexpr double kFrameSeconds = 1.0 / 60.0;

  LevelTest();
  ~LevelTest() override;

  engine::Engine& Engine() { return fixture.Engine(); }
  // Frames of 1/60 s of real time adding up to the seconds.
  void Wait(double seconds);

  engine::SceneObject& Object(const std::string& name, engine::SceneObject* parent = nullptr);
  // A box collider; a moving body when mass is above 0.
  engine::SceneObject& Box(const std::string& name, glm::vec3 position, glm::vec3 size,
                           bool trigger, float mass = 0.0f, int layer = 0,
                           engine::SceneObject* parent = nullptr);
  // Puts the body at from and pushes it along velocity for the seconds.
  void Drive(engine::SceneObject& body, glm::vec3 from, glm::vec3 velocity, double seconds);

  EngineFixture fixture;
};
