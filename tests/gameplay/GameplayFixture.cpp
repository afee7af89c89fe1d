#include "tests/gameplay/GameplayFixture.h"

#include <fstream>

#include <gtest/gtest.h>

#include "core/Dunrik_InventoryManager.h"
#include "core/GameManager.h"
#include "platform/engine/Rigidbody.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Text.h"

namespace {

// A floating box body: zones only notice bodies, and nothing here needs it to fall or drive.
engine::Template StandInCar(const std::string& name) {
  const nlohmann::json components =
      nlohmann::json::array({{{"type", "Collider"}, {"size", {2, 1, 4}}},
                             {{"type", "Rigidbody"}, {"mass", 1000}, {"useGravity", false}}});
  return engine::Template{
      "Fixture/" + name,
      nlohmann::json::array({{{"name", name}, {"tag", "Player"}, {"components", components}}})};
}

}  // namespace

GameplayFixture::GameplayFixture()
    : assetsDir_(dataDir_.Home() / "assets"), carA_(StandInCar("CarA")), carB_(StandInCar("CarB")) {
  // The fixture scenes beside the shipped resources; links, so nothing is copied.
  std::filesystem::create_directories(assetsDir_);
  // The parent folder must exist before the links are made. These overloads throw on failure, so a
  // broken setup ends the test here.
  std::filesystem::create_directory_symlink(std::filesystem::path(MD_FIXTURES_DIR) / "scenes",
                                            assetsDir_ / "scenes");
  std::filesystem::create_directory_symlink(std::filesystem::path(MD_ASSETS_DIR) / "resources",
                                            assetsDir_ / "resources");
  // Created last, as it is given the folder the links have just filled.
  game_ = std::make_unique<HeadlessGame>(assetsDir_);
}

GameplayFixture::~GameplayFixture() = default;

void GameplayFixture::Load(std::string_view mode, int level) {
  game_->Start("GameplayLevels");
  GameManager& game = GameManager::Instance();
  game.InitializeGame(Engine());
  // Set after InitializeGame, so that these values are the ones the first frame finds.
  game.CurrentMode = std::string(mode);
  game.CurrentLevel = level;
  // The references point at this fixture's own templates, and the whole list is replaced, so car
  // index 0 is CarA and 1 is CarB.
  Controller().playerCars = {engine::TemplateRef{&carA_}, engine::TemplateRef{&carB_}};
}

void GameplayFixture::Play(std::string_view mode, int level) {
  Load(mode, level);
  Frame();
}

Dunrik_GameController& GameplayFixture::Controller() {
  return *Engine().FindByPath("GameController")->GetComponent<Dunrik_GameController>();
}

Level_Data& GameplayFixture::AuthoredLevel(int modeRecord, int level) {
  // Levels count from 1 and the vector from 0: level 3 is levels[2]. The reference is to the live
  // record, so a change made before the first frame counts.
  return Controller()
      .gameModes[static_cast<std::size_t>(modeRecord)]
      .levels[static_cast<std::size_t>(level - 1)];
}

racing::RaceManager& GameplayFixture::Races() {
  return *Engine().FindByPath("RaceKit")->GetComponent<racing::RaceManager>();
}

void GameplayFixture::DriveInto(std::string_view zonePath) {
  engine::SceneObject* car = Races().PlayerCar();
  engine::SceneObject* zone = Engine().FindByPath(zonePath);
  // A failed ASSERT leaves only this method; the calling test goes on.
  ASSERT_NE(car, nullptr) << "no player car";
  ASSERT_NE(zone, nullptr) << "no zone at " << zonePath;
  car->GetComponent<engine::Rigidbody>()->Teleport(zone->Position(), car->Rotation());
  game_->Frames(2);
}

std::string GameplayFixture::TextAt(std::string_view path) {
  engine::SceneObject* object = Engine().FindByPath(path);
  if (object == nullptr || object->GetComponent<engine::Text>() == nullptr) {
    ADD_FAILURE() << "no text at " << path;
    return {};
  }
  return object->GetComponent<engine::Text>()->text;
}

bool GameplayFixture::IsShown(std::string_view path) {
  engine::SceneObject* object = Engine().FindByPath(path);
  return object != nullptr && object->ActiveInHierarchy();
}

nlohmann::ordered_json GameplayFixture::SaveFile() const {
  std::ifstream in(dataDir_.GameDir() / "SavedGame.json");
  // With exceptions turned off, a missing or malformed file gives a discarded value instead of a
  // throw.
  return nlohmann::ordered_json::parse(in, nullptr, false);
}

int GameplayFixture::Coins() const {
  return Dunrik_InventoryManager::Instance()->Coins();
}

int GameplayFixture::Gems() const {
  return Dunrik_InventoryManager::Instance()->Gems();
}
