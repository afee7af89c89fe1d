// The engine sound on the shipped cars: each hums on a looping engine source (the player's
// louder and more important than the others), the pitch rises with speed from idle, pulling
// hard sounds higher and louder than braking through the same speed, and the player's pedal
// revs the engine even when the car is stuck against a wall.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/engine/AudioSource.h"
#include "platform/engine/InputState.h"
#include "platform/vehicle/EngineSound.h"
#include "tests/platform/vehicle/CarTestKit.h"

namespace {

using cartest::CarController;
using cartest::kShippedCars;
using cartest::SceneObject;
using engine::AudioSource;
using vehicle::EngineSound;
using EngineSoundTest = cartest::CarTest;

TEST_F(EngineSoundTest, EveryShippedCarHumsOnALoopingEngineSource) {
  Ground();
  for (const char* path : kShippedCars) {
    SCOPED_TRACE(path);
    SceneObject& shipped = PlaceCar(path, {0, 0.6f, 0});
    fixture.Frame();
    const auto* source = shipped.GetComponent<AudioSource>();
    const auto* sound = shipped.GetComponent<EngineSound>();
    ASSERT_NE(source, nullptr);
    ASSERT_NE(sound, nullptr);
    EXPECT_EQ(source->clip, "sounds/engine.wav");
    EXPECT_TRUE(source->IsPlaying());
    EXPECT_LT(sound->idlePitch, sound->topPitch);
    EXPECT_LE(sound->idleVolume, sound->fullVolume);
    const bool player = shipped.Tag() == "Player";
    // A lower priority number means a more important source, so the player's car has to be below
    // 128 and the others at or above it.
    EXPECT_EQ(source->priority < 128, player) << "the player's engine is never the one dropped";
    EXPECT_EQ(sound->fullVolume > 0.3f, player) << "other cars are quieter";
    Engine().Remove(shipped);
    // The cars share one spot, so the removed car is given a frame to go before the next is placed
    // there.
    fixture.Frame();
  }
}

TEST_F(EngineSoundTest, PitchRisesWithSpeedFromIdle) {
  Ground();
  CarController& controller = ReadyCar("Cars/PlayerCar0");
  const auto& sound = *car->GetComponent<EngineSound>();
  const auto& source = *car->GetComponent<AudioSource>();
  EXPECT_NEAR(sound.Pitch(), sound.idlePitch, 0.02f);
  EXPECT_NEAR(sound.Volume(), sound.idleVolume, 0.02f);
  float slower = sound.Pitch();
  // Each speed is compared with the one before, so the pitch has to climb by more than 0.1 at
  // every step and not just end up higher.
  for (float kmh : {30.0f, 60.0f, 90.0f, 115.0f}) {
    SCOPED_TRACE(kmh);
    SpeedUpTo(controller, kmh);
    // Cruise sets the throttle to a fifth of the missing km/h, so 3 km/h short gives 0.6 and 5 or
    // more gives full. It never brakes, and two seconds of it let the sound settle at a steady
    // speed.
    Cruise(controller, kmh, 2.0f, [] {});
    EXPECT_GT(sound.Pitch(), slower + 0.1f);
    EXPECT_FLOAT_EQ(source.pitch, sound.Pitch()) << "the source plays what the engine sets";
    EXPECT_FLOAT_EQ(source.volume, sound.Volume());
    slower = sound.Pitch();
  }
  EXPECT_LT(slower, sound.topPitch + sound.pullPitch);
}

TEST_F(EngineSoundTest, PullingHardSoundsHigherAndLouderThanBrakingThroughTheSameSpeed) {
  Ground();
  CarController& controller = ReadyCar("Cars/RivalCar");
  const auto& sound = *car->GetComponent<EngineSound>();
  controller.SetThrottle(1.0f);
  RunUntil([&] { return controller.SpeedKmh() >= 50.0f; }, 20);
  // The pulling values are copied now because the sound keeps changing. The car then goes on to 80
  // and comes back down to 50 under light braking, so the two readings share a speed and differ in
  // load.
  const float pullingPitch = sound.Pitch();
  const float pullingVolume = sound.Volume();
  EXPECT_GT(sound.Pull(), 0.7f);
  SpeedUpTo(controller, 80);
  controller.SetBrake(0.3f);
  RunUntil([&] { return controller.SpeedKmh() <= 50.0f; }, 20);
  EXPECT_LT(sound.Pull(), 0.05f);
  EXPECT_GT(pullingPitch, sound.Pitch() + 0.15f);
  EXPECT_GT(pullingVolume, sound.Volume() + 0.05f);
}

TEST_F(EngineSoundTest, ThePlayersPedalRevsTheEngineAgainstAWall) {
  Ground();
  // The wall's near face is at z = -497.5, 2.5 m ahead of the car's origin, so there is no room to
  // pick up speed.
  Block("Wall", {0, 1.5f, -497}, {10, 3, 1});
  CarController& controller = ReadyCar("Cars/PlayerCar0");
  const auto& sound = *car->GetComponent<EngineSound>();
  controller.playerInput = true;
  Engine().Input().SetAxis(engine::Axis::Throttle, 1.0f);
  Seconds(2);
  EXPECT_LT(std::abs(controller.SpeedKmh()), 2.0f) << "held by the wall";
  EXPECT_GT(sound.Pull(), 0.95f);
  // With the car held still, speed adds next to nothing to the pitch, so the rise above idle has
  // to come from the pedal through Pull.
  EXPECT_GT(sound.Pitch(), sound.idlePitch + 0.8f * sound.pullPitch);

  Engine().Input().SetAxis(engine::Axis::Throttle, 0.0f);
  Seconds(1);
  EXPECT_NEAR(sound.Pitch(), sound.idlePitch, 0.03f) << "back to idle off the pedal";
}

}  // namespace
