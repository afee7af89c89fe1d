// Draws each player car off screen on a sunny test ground and writes PNGs, for looking at the
// models without playing: every wheel set with a logo each, every logo, the tail, the chase
// camera's view, and the paint glossy, matt and glowing, and one contact sheet of them a car;
// then each car in the first level, driven by the autopilot, as the chase camera shows it, and
// one car again with each of those paints saved as its own, as a player who painted it drives it:
// md_car_screenshots OUTPUT_FOLDER. Needs a display (Xvfb will do).
#include <cstdint>
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "app/HeadlessGame.h"
#include "core/Dunrik_PlayerManager.h"
#include "core/Dunrik_SaveLoad.h"
#include "core/GameManager.h"
#include "core/SaveData.h"
#include "gameplay/Autopilot.h"
#include "platform/backend/render/SceneRenderer.h"
#include "platform/engine/Camera.h"
#include "platform/engine/Collider.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Light.h"
#include "platform/engine/MeshRenderer.h"
#include "platform/engine/SceneObject.h"
#include "platform/racing/RaceStatistics.h"
#include "platform/vehicle/CarController.h"
#include "platform/vehicle/CarLogos.h"
#include "tools/OffscreenShots.h"

namespace {

constexpr int kCars = 5;
// A sheet's cells: the middle of a shot at half size, four to a row.
constexpr int kCellWidth = 480;
constexpr int kCellHeight = 270;
constexpr int kSheetColumns = 4;

using Pixels = std::vector<std::uint8_t>;

struct Paint {
  const char* name;
  engine::Color color;
  engine::Color emission;
  float gloss;
};
constexpr Paint kPaints[] = {{"gloss", {0.1f, 0.3f, 0.85f, 1}, {0, 0, 0, 1}, 1.0f},
                             {"matt", {0.1f, 0.3f, 0.85f, 1}, {0, 0, 0, 1}, 0.0f},
                             {"glow", {0.1f, 0.1f, 0.12f, 1}, {0.1f, 0.9f, 0.3f, 1}, 0.5f}};
// The car that shows the saved paints in the level.
constexpr int kPaintedCar = 1;

// Shots side by side, each cell the middle of a shot averaged down two by two.
class Sheet {
 public:
  void Add(const Pixels& shot) {
    const int column = count_ % kSheetColumns;
    const int row = count_ / kSheetColumns;
    ++count_;
    const int width = kSheetColumns * kCellWidth;
    pixels_.resize(static_cast<std::size_t>(width) * kCellHeight * 4 * (row + 1), 0);
    const int left = (kShotSize.width - 2 * kCellWidth) / 2;
    const int top = (kShotSize.height - 2 * kCellHeight) / 2;
    for (int y = 0; y < kCellHeight; ++y) {
      for (int x = 0; x < kCellWidth; ++x) {
        for (int c = 0; c < 4; ++c) {
          int sum = 0;
          for (int d = 0; d < 4; ++d) {
            const int sx = left + 2 * x + d % 2;
            const int sy = top + 2 * y + d / 2;
            sum += shot[(static_cast<std::size_t>(sy) * kShotSize.width + sx) * 4 + c];
          }
          const std::size_t at = ((static_cast<std::size_t>(row) * kCellHeight + y) * width +
                                  static_cast<std::size_t>(column) * kCellWidth + x) *
                                     4 +
                                 c;
          pixels_[at] = static_cast<std::uint8_t>(sum / 4);
        }
      }
    }
  }
  bool Write(const OffscreenShots& shots, const std::string& name) const {
    const int rows = (count_ + kSheetColumns - 1) / kSheetColumns;
    return shots.Write(name, kSheetColumns * kCellWidth, rows * kCellHeight, pixels_);
  }

 private:
  int count_ = 0;
  Pixels pixels_;
};

class Studio {
 public:
  Studio(OffscreenShots& shots, backend::SceneRenderer& renderer, HeadlessGame& game)
      : shots_(shots), renderer_(renderer), game_(game) {
    engine::Engine& engine = game_.Engine();
    engine::SceneObject& ground = engine.CreateObject("Ground");
    ground.SetPosition({0.0f, -0.5f, 0.0f});
    ground.LocalTransform().localScale = {200.0f, 1.0f, 200.0f};
    ground.AddComponent<engine::Collider>();
    ground.AddComponent<engine::MeshRenderer>().material.SetColor("_Color",
                                                                  {0.46f, 0.47f, 0.45f, 1.0f});
    engine::SceneObject& sun = engine.CreateObject("Sun");
    sun.SetRotation(glm::quat(glm::radians(glm::vec3(50.0f, -30.0f, 0.0f))));
    sun.AddComponent<engine::Light>().kind = engine::LightKind::Directional;
    camera_ = &engine.CreateObject("Camera");
    camera_->SetTag("MainCamera");
    camera_->AddComponent<engine::Camera>().fieldOfView = 40.0f;
  }

  // The camera at the place, looking at the point.
  void LookFrom(const glm::vec3& eye, const glm::vec3& at) {
    camera_->SetPosition(eye);
    camera_->SetRotation(glm::quatLookAtLH(glm::normalize(at - eye), glm::vec3(0, 1, 0)));
  }

  bool Shoot(const std::string& name) {
    game_.Frame();
    shots_.Surface().Clear(0.0f, 0.0f, 0.0f);
    renderer_.Render(game_.Engine(), kShotSize);
    const Pixels pixels = shots_.Surface().ReadPixels();
    sheet_.Add(pixels);
    return shots_.Write(name, kShotSize.width, kShotSize.height, pixels);
  }
  // The sheet of the shots since the last one.
  bool WriteSheet(const std::string& name) {
    const bool written = sheet_.Write(shots_, name);
    sheet_ = Sheet();
    return written;
  }

 private:
  OffscreenShots& shots_;
  backend::SceneRenderer& renderer_;
  HeadlessGame& game_;
  engine::SceneObject* camera_ = nullptr;
  Sheet sheet_;
};

void ShootCar(Studio& studio, HeadlessGame& game, int index) {
  const std::string name = "PlayerCar" + std::to_string(index);
  const engine::Template* source = game.Engine().Assets().LoadTemplate("Cars/" + name);
  if (source == nullptr) {
    return;
  }
  engine::SceneObject* car = game.Engine().Instantiate(
      *source, nullptr, engine::Engine::Placement{{0.0f, 0.6f, 0.0f}, glm::quat(1, 0, 0, 0)});
  auto* driven = car->GetComponent<vehicle::CarController>();
  auto* decals = car->GetComponent<vehicle::CarLogos>();
  if (driven == nullptr || decals == nullptr || decals->LogoCount() == 0) {
    std::cerr << name << " has no car controller or no logos\n";
    return;
  }
  vehicle::CarController& controller = *driven;
  vehicle::CarLogos& logos = *decals;
  game.Frames(120);  // settled on its springs
  const glm::vec3 middle(0.0f, 0.7f, 0.0f);
  for (int set = 0; set < controller.WheelSetCount(); ++set) {
    controller.UseWheelSet(set);
    logos.ShowLogo(set % logos.LogoCount());
    studio.LookFrom({-5.2f, 1.9f, 4.6f}, middle);
    studio.Shoot(name + "_set" + std::to_string(set) + "_logo" +
                 std::to_string(set % logos.LogoCount()));
  }
  controller.UseWheelSet(0);
  for (int logo = 0; logo < logos.LogoCount(); ++logo) {
    logos.ShowLogo(logo);
    studio.LookFrom({6.5f, 1.3f, -0.4f}, middle);
    studio.Shoot(name + "_logo" + std::to_string(logo) + "_side");
  }
  logos.ShowLogo(0);
  studio.LookFrom({4.4f, 2.4f, -5.6f}, middle);
  studio.Shoot(name + "_rear");
  studio.LookFrom({0.0f, 5.5f, -9.0f}, middle);
  studio.Shoot(name + "_chase");
  engine::Material& paint = car->GetComponent<racing::RaceStatistics>()->MainMat->material;
  for (const Paint& p : kPaints) {
    paint.SetColor("_Color", p.color);
    paint.SetColor("_EmissionColor", p.emission);
    paint.SetFloat("_ReflectionGlossiness", p.gloss);
    studio.LookFrom({-5.2f, 1.9f, 4.6f}, middle);
    studio.Shoot(name + "_paint_" + p.name);
  }
  studio.WriteSheet(name + "_sheet");
  game.Engine().Remove(*car);
  game.Frames(2);
}

// The car chosen and driven off in the first level, the level's own camera behind it.
void ShootInLevel(Studio& studio, HeadlessGame& game, int index, const std::string& shot) {
  engine::Engine& engine = game.Engine();
  Dunrik_PlayerManager::Instance(engine).UnlockPlayer(index);
  engine.Settings().SetInt("CurrentPlayer", index);
  GameManager::Instance().CurrentMode = "Default";
  GameManager::Instance().CurrentLevel = 1;
  engine.LoadScene("GamePlay");
  game.Frames(120);
  const std::string problem = game.Click("Canvas/HUD/ObjectivePanel/Ok");
  if (!problem.empty()) {
    std::cerr << "no level to drive in: " << problem << "\n";
    return;
  }
  Autopilot::Set(true);
  game.Wait(5.0);
  studio.Shoot(shot);
}

// The car with each paint saved as its own: the level dresses it so when it creates it.
void ShootPaintedInLevel(Studio& studio, HeadlessGame& game, int index) {
  for (const Paint& p : kPaints) {
    PlayerCarSettings& record = SaveData::Instance().PlayerCarsettings->at(index);
    record.MainClolor = p.color;
    record.EmmisionClolor = p.emission;
    record.Shiness = p.gloss;
    Dunrik_SaveLoad::SaveProgress();
    ShootInLevel(studio, game, index, "PlayerCar" + std::to_string(index) + "_level_" + p.name);
  }
}

}  // namespace

int main(int argc, char** argv) {
  OffscreenShots shots("md_car_screenshots", argc, argv);
  if (shots.ExitCode() != 0) {
    return shots.ExitCode();
  }
  HeadlessGame& game = shots.Game();
  backend::SceneRenderer renderer;
  std::string error;
  if (!renderer.Init(error)) {
    std::cerr << error << "\n";
    return 1;
  }
  Studio studio(shots, renderer, game);
  for (int index = 0; index < kCars; ++index) {
    ShootCar(studio, game, index);
  }
  game.Start("PlayerSelection");
  for (int index = 0; index < kCars; ++index) {
    ShootInLevel(studio, game, index, "PlayerCar" + std::to_string(index) + "_level");
  }
  ShootPaintedInLevel(studio, game, kPaintedCar);
  studio.WriteSheet("levels_sheet");
  return 0;
}
