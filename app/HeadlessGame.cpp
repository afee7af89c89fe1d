#include "app/HeadlessGame.h"

#include <cmath>

#include "app/GameComponents.h"
#include "core/Dunrik_PlayerManager.h"
#include "core/GameManager.h"
#include "core/SaveData.h"
#include "economy/Dunrik_AdsManager.h"
#include "gameplay/PlayerCarCustomisation.h"
#include "platform/ads/AdsPackage.h"
#include "platform/engine/Button.h"
#include "platform/engine/Toggle.h"
#include "platform/vehicle/CarCustomisation.h"
#include "screens/AppLinks.h"

namespace {

// Stateless: it reads the current save record and settings at every call.
PlayerCarCustomisation playerCarCustomisation;

void StartFreshProcessState() {
  GameManager::ResetInstance();
  SaveData::MakeNewCurrent();
  Dunrik_PlayerManager::ResetInstance();
  ads::AdsPackage::ResetInstance();
}

// A full-screen advertisement takes the back key as its close control, which closes it once it
// can be closed; until then the key reaches nothing else either.
bool AdvertisementTakesBackKey() {
  ads::AdsPackage& ads = ads::AdsPackage::Instance();
  if (!ads.IsFullScreenShown()) {
    return false;
  }
  ads.Close();
  return true;
}

}  // namespace

HeadlessGame::HeadlessGame(std::filesystem::path assetsDir) {
  StartFreshProcessState();
  RegisterGameComponents(registry_);
  engine_ = std::make_unique<engine::Engine>(clock_, registry_, std::move(assetsDir));
  engine_->App().SetPackageIdentifier(AppLinks::Load(*engine_).packageIdentifier);
  engine_->Back().SetCover(AdvertisementTakesBackKey);
  Dunrik_AdsManager::HoldGameDuringFullScreen(*engine_);
  vehicle::CarCustomisation::Install(&playerCarCustomisation);
}

HeadlessGame::~HeadlessGame() {
  // The package's listener holds the engine; nothing may reach it once the engine is gone.
  ads::AdsPackage::Instance().SetFullScreenListener(nullptr);
  engine_.reset();
  vehicle::CarCustomisation::Install(nullptr);
  StartFreshProcessState();
}

void HeadlessGame::Start(std::string_view firstScene) {
  engine_->LoadScene(firstScene);
}

void HeadlessGame::Frame() {
  RunFrame(engine::RealSeconds{kFrameSeconds});
  ads::AdsPackage& ads = ads::AdsPackage::Instance();
  if (ads.IsInterstitialOnScreen()) {
    ads.CloseInterstitial();
  }
}

void HeadlessGame::RunFrame(engine::RealSeconds elapsed) {
  clock_.Advance(elapsed);
  engine_->RunFrame();
  ads::AdsPackage::Instance().Advance(engine_->Time().RealDelta());
}

void HeadlessGame::Frames(int count) {
  for (int i = 0; i < count; ++i) {
    Frame();
  }
}

void HeadlessGame::Wait(double seconds) {
  Frames(static_cast<int>(std::llround(seconds / kFrameSeconds)));
}

std::string HeadlessGame::Click(std::string_view path) {
  // In the window the advertisement takes every press over it.
  if (ads::AdsPackage::Instance().IsFullScreenShown()) {
    return "a full-screen advertisement covers the screen";
  }
  engine::SceneObject* object = engine_->FindByPath(path);
  if (object == nullptr) {
    return "no object at '" + std::string(path) + "'";
  }
  engine::PressResult result;
  if (auto* button = object->GetComponent<engine::Button>()) {
    result = button->Press();
  } else if (auto* toggle = object->GetComponent<engine::Toggle>()) {
    result = toggle->Press();
  } else {
    return "'" + std::string(path) + "' is not a button";
  }
  switch (result) {
    case engine::PressResult::Pressed:
      return {};
    case engine::PressResult::Hidden:
      return "'" + std::string(path) + "' is hidden";
    case engine::PressResult::NotInteractable:
      return "'" + std::string(path) + "' is not interactable";
    case engine::PressResult::Covered:
      return "'" + std::string(path) + "' is covered by a tutorial step pointing elsewhere";
  }
  return {};
}
