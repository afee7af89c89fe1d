/*
 * Gives each frame of the player's car either to the lesson drill, which works the input state, or
 * to the car's AIDriver, which follows its route or a set destination. Set puts the component on
 * the level controller's object and flips active. OnUpdate then presses a waiting Continue, finds
 * the driver, offers the frame to DriveLesson and updates the driver only if the lesson declined.
 * destination_ remembers the point last given to the driver and is cleared wherever the driver is
 * stopped.
 */
#include "gameplay/Autopilot.h"

#include "core/GameManager.h"
#include "gameplay/Dunrik_GameController.h"
#include "gameplay/LevelGuide.h"
#include "gameplay/Lights.h"
#include "gameplay/NitroBoost.h"
#include "platform/engine/ComponentType.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneObject.h"
#include "platform/racing/AIDriver.h"
#include "platform/racing/RaceManager.h"
#include "platform/vehicle/CarController.h"

const engine::ComponentType& Autopilot::StaticType() {
  static const engine::ComponentType type =
      engine::ComponentType::Define<Autopilot>("Autopilot").Field("active", &Autopilot::active);
  return type;
}

// The component is added at the first call, even one that switches off, and stays on the object
// afterwards with active as its switch.
bool Autopilot::Set(bool on) {
  Dunrik_GameController* controller = Dunrik_GameController::Loaded();
  if (controller == nullptr) {
    engine::LogError("The autopilot needs a level being played");
    return false;
  }
  engine::SceneObject* holder = &controller->Owner();
  auto* autopilot = holder->GetComponent<Autopilot>();
  if (autopilot == nullptr) {
    autopilot = &holder->AddComponent<Autopilot>();
  }
  autopilot->active = on;
  if (!on) {
    // active is already false here, so Driver returns an existing driver but does not add one just
    // to stop it.
    if (racing::AIDriver* driver = autopilot->Driver(*controller)) {
      driver->SetDriving(false);
    }
    // OnUpdate returns before DriveLesson while inactive, so the drill's hold on the input has to
    // end here.
    autopilot->drill_.Release(controller->GetEngine().Input());
    autopilot->destination_.reset();
  }
  return true;
}

// Reuses the driver already on the player's car. Otherwise it adds one, only while active, and
// gives it the race's route that one time. Without a race manager or a player car the result is
// nullptr, and OnUpdate tries again in the next frame.
racing::AIDriver* Autopilot::Driver(Dunrik_GameController& controller) {
  racing::RaceManager* race = controller.Racemanager.Get();
  engine::SceneObject* car = race != nullptr ? race->PlayerCar() : nullptr;
  if (car == nullptr) {
    return nullptr;
  }
  if (auto* driver = car->GetComponent<racing::AIDriver>()) {
    return driver;
  }
  if (!active) {
    return nullptr;
  }
  auto& driver = car->AddComponent<racing::AIDriver>();
  driver.SetRoute(race->RoutePoints(), race->IsRace());
  return &driver;
}

// The lesson's gate is tested before the race, so a lesson that asks for its gate gets it even in
// a race.
std::optional<glm::vec3> Autopilot::Destination(const Dunrik_GameController& controller) const {
  const DrivingLesson* lesson = GameManager::Instance().Lesson();
  if (lesson != nullptr && lesson->Asked() == LessonAsk::ReachGate) {
    return lesson->GatePoint();
  }
  const racing::RaceManager* race = controller.Racemanager.Get();
  if (race != nullptr && race->IsRace()) {
    return std::nullopt;
  }
  return LevelGuide::ObjectivePoint(controller);
}

void Autopilot::OnUpdate() {
  auto* controller = Owner().GetComponent<Dunrik_GameController>();
  if (!active || controller == nullptr) {
    return;
  }
  ContinueCutScene();
  racing::AIDriver* driver = Driver(*controller);
  if (driver == nullptr || DriveLesson(*driver)) {
    return;
  }
  if (!driver->IsDriving()) {
    driver->SetDriving(true);
  }
  const std::optional<glm::vec3> destination = Destination(*controller);
  // Two empty optionals compare equal, so an unchanged target costs the driver no call, while an
  // objective point that moves is sent again.
  if (destination == destination_) {
    return;
  }
  destination_ = destination;
  if (destination) {
    driver->SetDestination(*destination);
  } else {
    driver->ClearDestination();
  }
}

// The null tests come first in the condition because the drill call reads both the lesson and the
// car.
bool Autopilot::DriveLesson(racing::AIDriver& driver) {
  const DrivingLesson* lesson = GameManager::Instance().Lesson();
  const auto* car = driver.Owner().GetComponent<vehicle::CarController>();
  engine::InputState& input = GetEngine().Input();
  if (lesson == nullptr || car == nullptr ||
      !drill_.Drive(input, lesson->Asked(), *car, lesson->GatePoint())) {
    drill_.Release(input);
    return false;
  }
  // The controls are the player's while the drill has them.
  if (driver.IsDriving()) {
    driver.SetDriving(false);
    // Forgetting the point makes it differ from the next one, so the driver is given its
    // destination again when it takes over from the drill.
    destination_.reset();
  }
  if (NitroBoost* nitro = drill_.TapsNitro() ? Nitro() : nullptr) {
    nitro->UseNitro();
  }
  return true;
}

// The first nitro met in the loaded scenes is kept. A search that finds none is repeated at the
// next tap.
NitroBoost* Autopilot::Nitro() {
  if (!nitro_) {
    for (const engine::Scene* scene : GetEngine().LoadedScenes()) {
      for (std::size_t i = 0; i < scene->RootCount() && !nitro_; ++i) {
        if (auto* found = scene->Root(i)->GetComponentInChildren<NitroBoost>()) {
          nitro_ = engine::ComponentRef<NitroBoost>(found->Owner().Ref(), found);
        }
      }
    }
  }
  return nitro_.Get();
}

void Autopilot::ContinueCutScene() {
  if (!continueSought_) {
    // Set before the walk, so the loaded scenes are walked once even when no Continue is found.
    continueSought_ = true;
    for (const engine::Scene* scene : GetEngine().LoadedScenes()) {
      scene->ForEach([this](engine::SceneObject& object) {
        const auto* lights = object.GetComponent<Lights>();
        engine::SceneObject* fade = lights != nullptr ? lights->Fade.Get() : nullptr;
        auto* button = fade != nullptr ? fade->GetComponent<engine::Button>() : nullptr;
        if (button != nullptr && !continue_) {
          continue_ = engine::ComponentRef<engine::Button>(fade->Ref(), button);
        }
      });
    }
  }
  engine::Button* button = continue_.Get();
  // The reference is kept while the button is hidden, and the button is pressed in every frame
  // that finds it showing.
  if (button != nullptr && button->Owner().ActiveInHierarchy()) {
    button->Press();
  }
}
