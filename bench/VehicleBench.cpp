// Six shipped cars driving round a walled square on flat ground: the CPU cost of one 1/60 s
// frame, which is one physics step with the cars' controllers, their wheel rays and Bullet's
// step. Goal: well under 0.1 ms for the six cars.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include <glm/gtc/quaternion.hpp>

#include "app/GameComponents.h"
#include "platform/engine/Collider.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Light.h"
#include "platform/engine/MeshRenderer.h"
#include "platform/engine/Rigidbody.h"
#include "platform/engine/Time.h"
#include "platform/vehicle/CarController.h"
#include "tests/fixtures/TempDataDir.h"

namespace {

constexpr const char* kCars[] = {"Cars/PlayerCar0", "Cars/PlayerCar1", "Cars/PlayerCar2",
                                 "Cars/PlayerCar3", "Cars/PlayerCar4", "Cars/RivalCar"};

// A whole engine without a window: the constructor builds the ground, walls and cars, and Frames
// then moves them on.
class Track {
 public:
  Track() {
    RegisterGameComponents(registry_);
    engine_ = std::make_unique<engine::Engine>(clock_, registry_, MD_ASSETS_DIR);
    // Centred at -0.5 and 1 high, the ground has its top at y = 0, where the walls, 2 high and
    // centred at 1, stand.
    Block({0, -0.5f, 0}, {400, 1, 400});
    for (float side : {-1.0f, 1.0f}) {
      Block({side * 60.0f, 1, 0}, {1, 2, 120});
      Block({0, 1, side * 60.0f}, {120, 2, 1});
    }
    for (int i = 0; i < 6; ++i) {
      const engine::Template* source = engine_->Assets().LoadTemplate(kCars[i]);
      // The cars start in a row 10 apart, from x = -25 to 25, a little above the ground.
      const glm::vec3 at{-25.0f + 10.0f * static_cast<float>(i), 0.6f, -30.0f};
      auto* car = engine_->Instantiate(*source, nullptr, engine::Engine::Placement{at});
      auto* controller = car->GetComponent<vehicle::CarController>();
      controller->SetThrottle(0.35f);
      // Throttle and steering are set once and held; even and odd cars turn opposite ways.
      controller->SetSteer(i % 2 == 0 ? 0.6f : -0.6f);
    }
    // Two seconds of driving, so the cars have dropped onto their wheels and are moving before a
    // caller times anything.
    Frames(120);
  }

  void Frames(int count) {
    for (int i = 0; i < count; ++i) {
      // Exactly one physics step of clock time per RunFrame, so the real duration of a frame
      // cannot change how many steps are simulated.
      clock_.Advance(engine::RealSeconds{engine::GameTime::kPhysicsStepSeconds});
      engine_->RunFrame();
    }
  }

 private:
  void Block(const glm::vec3& position, const glm::vec3& size) {
    engine::SceneObject& block = engine_->CreateObject("Block");
    block.SetPosition(position);
    auto collider = std::make_unique<engine::Collider>();
    collider->size = size;
    block.AddComponent(std::move(collider));
  }

  TempDataDir dataDir_;
  // The clock and registry are declared before the engine built on them, so they are destroyed
  // after it.
  engine::ManualClock clock_;
  engine::ComponentRegistry registry_;
  std::unique_ptr<engine::Engine> engine_;
};

void BM_SixCarsOnePhysicsStep(benchmark::State& state) {
  // Built outside the loop and kept through it: each iteration continues the same drive.
  Track track;
  for (auto _ : state) {
    track.Frames(1);
  }
  state.SetLabel("6 cars, 1 step per frame");
}
BENCHMARK(BM_SixCarsOnePhysicsStep)->Unit(benchmark::kMicrosecond);

}  // namespace
