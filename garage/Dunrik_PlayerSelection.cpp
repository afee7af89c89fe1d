/*
 * Runs the garage screen, where the player browses cars and picks one to drive. OnCreate prepares
 * the saved records, the display cars and the starting car; OnStart then works out the locks and
 * shows that car. Next and Previous move the shared index current and leave the rest to ShowCar,
 * which brings tyres, panel, car details and turntable into line. A car's Locked flag is rebuilt
 * by SetPlayers from the roster and its Level conditions, and PlayLevel relies on it.
 */
#include "garage/Dunrik_PlayerSelection.h"

#include <algorithm>

#include "core/BalanceTexts.h"
#include "core/Dunrik_InventoryManager.h"
#include "core/Dunrik_ModeManager.h"
#include "core/Dunrik_PlayerManager.h"
#include "core/Dunrik_SaveLoad.h"
#include "core/GameManager.h"
#include "core/GameSettings.h"
#include "economy/Dunrik_AdsManager.h"
#include "garage/CarUnlocks.h"
#include "garage/ShowroomCar.h"
#include "platform/engine/ComponentType.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/racing/RaceStatistics.h"
#include "platform/vehicle/CarLogos.h"

namespace {

constexpr std::string_view kCurrentPlayerKey = "CurrentPlayer";

// Keeps the list free of duplicates, so it can run on every visit to the garage without the saved
// lists growing.
void AddIfMissing(std::vector<int>& list, int value) {
  if (std::find(list.begin(), list.end(), value) == list.end()) {
    list.push_back(value);
  }
}

// A car never painted takes the paint its display car, the same model, leaves the factory with.
void TakeFactoryPaint(PlayerCarSettings& record,
                      const engine::ComponentRef<engine::MeshRenderer>& paint) {
  // Without a display material the record is left as it is.
  if (paint) {
    const engine::Material& factory = paint->material;
    record.TakeFactoryPaint(factory.GetColor("_Color"), factory.GetColor("_EmissionColor"),
                            factory.GetFloat("_ReflectionGlossiness"));
  }
}

void SetInteractable(const engine::ComponentRef<engine::Button>& button, bool interactable) {
  if (button) {
    button->SetInteractable(interactable);
  }
}

}  // namespace

const engine::ComponentType& Dunrik_PlayerSelection::StaticType() {
  using Self = Dunrik_PlayerSelection;
  static const engine::ComponentType type =
      engine::ComponentType::Define<Self>("Dunrik_PlayerSelection")
          .Part(&Self::flow)
          .Field("Selection_UI", &Self::Selection_UI)
          .Field("ShowUnlockConditions", &Self::ShowUnlockConditions)
          .Field("Players", &Self::Players)
          .Field("Turntable", &Self::Turntable)
          .Field("ApplyPaint", &Self::ApplyPaint)
          .Field("PaintPanel", &Self::PaintPanel)
          .Field("WheelsPanel", &Self::WheelsPanel)
          .Field("WheelsPrices", &Self::WheelsPrices)
          .Field("WheelsPriceText", &Self::WheelsPriceText)
          .Field("EquipWheels", &Self::EquipWheels)
          .Field("TexturePanel", &Self::TexturePanel)
          .Field("TexturesPrices", &Self::TexturesPrices)
          .Field("TexturePriceText", &Self::TexturePriceText)
          .Field("EquipLogo", &Self::EquipLogo)
          .Field("slider", &Self::slider)
          .Field("MainColorPicker", &Self::MainColorPicker)
          .Field("EmmisionColorPicker", &Self::EmmisionColorPicker)
          .Field("TyresParent", &Self::TyresParent)
          .Field("TryPaint", &Self::TryPaint)
          .Operation("SetPlayers", &Self::SetPlayers)
          .Operation("GetPlayerInfo", &Self::GetPlayerInfo)
          .Operation("Next", &Self::Next)
          .Operation("Previous", &Self::Previous)
          .Operation("Buy", &Self::Buy)
          .Operation("PurchaseItem", &Self::PurchaseItem)
          .Operation("PlayLevel", &Self::PlayLevel)
          .Operation("LevelStart", &Self::LevelStart)
          .Operation("BackBtn", &Self::BackBtn)
          .Operation("LoadCurrencyUI", &Self::LoadCurrencyUI)
          .Operation("ShowAds", &Self::ShowAds)
          .Operation("updateWheelsModel", &Self::updateWheelsModel)
          .Operation("BuyTyres", &Self::BuyTyres)
          .Operation("SaveWheels", &Self::SaveWheels)
          .Operation("CloseWheels", &Self::CloseWheels)
          .Operation("GoToPanelTexture", &Self::GoToPanelTexture)
          .Operation("UpdateTextures", &Self::UpdateTextures)
          .Operation("SetTexture", &Self::SetTexture)
          .Operation("BuyTexture", &Self::BuyTexture)
          .Operation("CloseTextures", &Self::CloseTextures)
          .Operation("OpenEditingPanel", &Self::OpenEditingPanel)
          .Operation("ChangeColor", &Self::ChangeColor)
          .Operation("ChangeEmmisionColor", &Self::ChangeEmmisionColor)
          .Operation("SetReflection", &Self::SetReflection)
          .Operation("CanApplyPaint", &Self::CanApplyPaint)
          .Operation("AppyColor", &Self::AppyColor);
  return type;
}

int Dunrik_PlayerSelection::CarCount() const {
  // Limited by both the authored cars and the saved records, so an index below this count is valid
  // in Players and in the save data alike.
  return std::min(static_cast<int>(Players.size()), GameSettings::TOTALPLAYERS);
}

PlayerCarSettings& Dunrik_PlayerSelection::Record(int p) const {
  // The index is not checked here: callers must pass one from 0 to CarCount() - 1.
  return (*SaveData::Instance().PlayerCarsettings)[static_cast<std::size_t>(p)];
}

bool Dunrik_PlayerSelection::IsUnlocked(int p) const {
  // The range is tested before Players is read, so an index outside the garage simply counts as
  // locked.
  return p >= 0 && p < CarCount() && !Players[static_cast<std::size_t>(p)].Locked;
}

void Dunrik_PlayerSelection::OnCreate() {
  engine::Engine& engine = GetEngine();
  // The records below are the save file's: it must have been read before they are touched.
  GameManager::Instance().InitializeGame(engine);
  // Comes after the game is initialized and only logs; the loops that follow stay within
  // CarCount().
  ReportAuthoringFaults();
  for (PlayerCarSettings& record : *SaveData::Instance().PlayerCarsettings) {
    // Wheel set 0 and texture 0 belong to every car, so each record owns at least one of each,
    // even in a new save.
    AddIfMissing(record.UnlockedWheels, 0);
    AddIfMissing(record.UnlockedTextures, 0);
  }
  MakeDisplayCars();
  // Saved after the display cars are made, so the added wheels, textures and factory paint are all
  // in what is written.
  Dunrik_SaveLoad::SaveProgress();
  // The roster corrects a setting that names no car or a car not unlocked.
  current = std::clamp(Dunrik_PlayerManager::Instance(engine).CurrentPlayer(engine.Settings()), 0,
                       std::max(CarCount() - 1, 0));
  // With no cars there is no record to read, and CurrentTyres keeps its value.
  if (CarCount() > 0) {
    GameManager::Instance().CurrentTyres = Record(current).Wheels;
  }
  if (WheelsPanel) {
    // The starting panel is set as well as the current one, so the wheels panel opens on the
    // wheels this car has fitted.
    WheelsPanel->SetStartingPanel(GameManager::Instance().CurrentTyres);
    WheelsPanel->GoToPanel(GameManager::Instance().CurrentTyres);
  }
}

void Dunrik_PlayerSelection::ReportAuthoringFaults() const {
  const int authored = static_cast<int>(Players.size());
  // Starts at the first index without a record; when the authored cars fit, the loop does not run.
  for (int p = GameSettings::TOTALPLAYERS; p < authored; ++p) {
    engine::LogError("Garage car " + std::to_string(p) + " has no saved record (the save file " +
                     "keeps " + std::to_string(GameSettings::TOTALPLAYERS) +
                     "); it is left out of the garage");
  }
  Dunrik_ModeManager* modes = Dunrik_ModeManager::Instance();
  for (int p = 0; p < CarCount(); ++p) {
    const PlayerAttributes& car = Players[static_cast<std::size_t>(p)];
    // Only Level conditions depend on a mode's record, so a car asking just for coins or gems is
    // not reported.
    const bool counts = std::any_of(
        car.conditions.begin(), car.conditions.end(),
        [](const Unlock_Conditions& c) { return c.requiredType == RequiredType::Level; });
    const std::string mode = engine::NameOf(car.modeType);
    if (counts && (modes == nullptr || modes->GetMode_Data(mode) == nullptr)) {
      engine::LogError("Garage car " + std::to_string(p) + " counts levels of the mode " + mode +
                       ", which has no record; its Level conditions cannot be met");
    }
  }
}

void Dunrik_PlayerSelection::MakeDisplayCars() {
  for (int p = 0; p < CarCount(); ++p) {
    PlayerAttributes& car = Players[static_cast<std::size_t>(p)];
    engine::SceneObject* holder = car.PlayerObject.Get();
    engine::SceneObject* shown = holder != nullptr && car.CarModel
                                     ? PlaceShowroomCar(GetEngine(), *car.CarModel.source, *holder)
                                     : nullptr;
    // A car without a holder or a model, or whose model could not be placed, is skipped; its paint
    // and logo fields stay as they were.
    if (shown == nullptr) {
      continue;
    }
    if (auto* statistics = shown->GetComponent<racing::RaceStatistics>()) {
      // The display car's own material is kept, and it must be set before the next line, which
      // reads the factory paint from it.
      car.PaintMat = statistics->MainMat;
      TakeFactoryPaint(Record(p), car.PaintMat);
    }
    // Looked up apart from the statistics, so a model may carry either component without the
    // other.
    if (const auto* logos = shown->GetComponent<vehicle::CarLogos>()) {
      car.LogoMats = logos->LogoMats;
      car.Logos = logos->Logos;
    }
  }
}

void Dunrik_PlayerSelection::OnStart() {
  engine::Engine& engine = GetEngine();
  flow.HideLoading();
  ScreenFlow::StartScreen(engine);
  Dunrik_AdsManager::HideBanner();
  // Must come before GetPlayerInfo, so the first car is shown with its lock state and condition
  // texts already worked out.
  SetPlayers();
  if (CarCount() > 0) {
    GetPlayerInfo();
  }
}

void Dunrik_PlayerSelection::OnUpdate() {
  // Polled every frame, so the back key works here as on the other screens that use the flow.
  flow.BackOnKey(GetEngine());
}

void Dunrik_PlayerSelection::SetPlayers() {
  LoadCurrencyUI();
  engine::Engine& engine = GetEngine();
  Dunrik_PlayerManager& roster = Dunrik_PlayerManager::Instance(engine);
  // Taken afresh on each call, so a car unlocked since the last one is seen.
  unlockedPlayers = roster.UnlockedPlayers;
  for (int p = 0; p < CarCount(); ++p) {
    PlayerAttributes& car = Players[static_cast<std::size_t>(p)];
    const bool inRoster =
        std::find(unlockedPlayers->begin(), unlockedPlayers->end(), p) != unlockedPlayers->end();
    // A car without conditions is free: it is added to the roster if it is not there yet, and no
    // lock state needs working out.
    if (car.conditions.empty()) {
      if (!inRoster) {
        roster.UnlockPlayer(p);
      }
      car.Locked = false;
      continue;
    }
    // Called even for a car already in the roster, because it also refreshes the condition texts.
    LockState(p);
    // Has to follow LockState: a car once unlocked stays open even if a Level condition fails now.
    if (inRoster) {
      car.Locked = false;
    }
  }
}

// A failing Level condition locks the car; a met one unlocks it only when it is in the roster,
// and currency conditions change nothing: a car whose levels are met is claimed through Buy.
void Dunrik_PlayerSelection::LockState(int p) {
  PlayerAttributes& car = Players[static_cast<std::size_t>(p)];
  for (Unlock_Conditions& condition : car.conditions) {
    // Written for every condition, met or not, and before the lock test, so the text is there
    // whatever the outcome. When all Level conditions are met, Locked keeps the value it had.
    condition.info = ConditionInfo(condition, car.modeType);
    if (condition.requiredType == RequiredType::Level && !ConditionMet(condition, car.modeType)) {
      car.Locked = true;
    }
  }
}

void Dunrik_PlayerSelection::Next() {
  // Steps without a range check; ShowCar brings the index back into range.
  ++current;
  ShowCar(1);
}

void Dunrik_PlayerSelection::Previous() {
  --current;
  ShowCar(-1);
}

void Dunrik_PlayerSelection::ShowCar(int direction) {
  // The ends do not wrap: with 5 cars, Next from car 4 gives 5, which is pulled back to 4. The
  // inner max keeps the upper bound at 0 in an empty garage, since clamp needs its bounds in
  // order.
  current = std::clamp(current, 0, std::max(CarCount() - 1, 0));
  if (CarCount() == 0) {
    return;
  }
  // The tyres shown belong to the car, so they are switched before the panel and the car details
  // are refreshed.
  GameManager::Instance().CurrentTyres = Record(current).Wheels;
  if (WheelsPanel) {
    WheelsPanel->SetStartingPanel(GameManager::Instance().CurrentTyres);
    WheelsPanel->GoToPanel(GameManager::Instance().CurrentTyres);
  }
  GetPlayerInfo();
  // The direction is passed on so the car slides in from the side the player is moving towards.
  if (Turntable) {
    Turntable->Present(direction);
  }
}

void Dunrik_PlayerSelection::PlayLevel() {
  // A locked car can be looked at but not chosen: the saved choice, the button and the mark all
  // stay unchanged.
  if (!IsUnlocked(current)) {
    return;
  }
  // Stores the index in the settings; OnCreate gets its starting car from the roster, which is
  // given those same settings.
  GetEngine().Settings().SetInt(kCurrentPlayerKey, current);
  SetInteractable(Selection_UI.PlayBtn, false);
  engine::SetShown(Selection_UI.ChosenMark, true);
}

void Dunrik_PlayerSelection::LevelStart() {
  // Runs as a routine because leaving the screen takes several frames, with a wait and an
  // interstitial on the way. The choice of car is not touched here; PlayLevel stores it.
  StartRoutine(
      flow.Forward(GetEngine(), flow.NextScene, LoadingAd::Interstitial, ScreenFlow::kLoadingWait));
}

void Dunrik_PlayerSelection::BackBtn() {
  // The same flow also handles the back key in OnUpdate, so the button and the key share one
  // object's settings.
  flow.Back(GetEngine());
}

void Dunrik_PlayerSelection::LoadCurrencyUI() {
  ::ShowBalances(Selection_UI.TotalCoins, Selection_UI.TotalGems);
}

void Dunrik_PlayerSelection::ShowAds(const std::string& SceneName) {
  // The scene name is passed on unchanged; the shared screen code decides what to show.
  ScreenFlow::ShowAds(SceneName);
}
