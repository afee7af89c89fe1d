#include "screens/Dunrik_MainMenu.h"

#include <string>

#include "core/BalanceTexts.h"
#include "core/Dunrik_InventoryManager.h"
#include "core/Dunrik_ModeManager.h"
#include "core/Dunrik_PlayerManager.h"
#include "core/Dunrik_SaveLoad.h"
#include "core/SaveData.h"
#include "economy/Dunrik_AdsManager.h"
#include "platform/engine/ComponentType.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Toggle.h"
#include "platform/engine/Url.h"
#include "screens/AppLinks.h"

namespace {

constexpr engine::RealSeconds kGarageWait{1.0};

// The identifier can only ever be the one "id" query value of the address.
std::string WithId(const std::string& address, const std::string& id) {
  return address + "?id=" + engine::PercentEncode(id);
}

}  // namespace

const engine::ComponentType& Dunrik_MainMenu::StaticType() {
  static const engine::ComponentType type =
      engine::ComponentType::Define<Dunrik_MainMenu>("Dunrik_MainMenu")
          .Part(&Dunrik_MainMenu::flow)
          .Field("GrageScene", &Dunrik_MainMenu::GrageScene)
          .Field("HelpScreen", &Dunrik_MainMenu::HelpScreen)
          .Field("ExitDialogue", &Dunrik_MainMenu::ExitDialogue)
          .Field("consentCheck", &Dunrik_MainMenu::consentCheck)
          .Field("totalCoins", &Dunrik_MainMenu::totalCoins)
          .Field("totalGems", &Dunrik_MainMenu::totalGems)
          .Part(&Dunrik_MainMenu::popup)
          .Operation("LoadCurrencyUI", &Dunrik_MainMenu::LoadCurrencyUI)
          .Operation("PlayBtn", &Dunrik_MainMenu::PlayBtn)
          .Operation("OpenGrage", &Dunrik_MainMenu::OpenGrage)
          .Operation("ShowAds", &Dunrik_MainMenu::ShowAds)
          .Operation("SetConsent", &Dunrik_MainMenu::SetConsent)
          .Operation("ShowPrivacy", &Dunrik_MainMenu::ShowPrivacy)
          .Operation("ShowRateUs", &Dunrik_MainMenu::ShowRateUs)
          .Operation("MoreFunBtn", &Dunrik_MainMenu::MoreFunBtn)
          .Operation("Exit", &Dunrik_MainMenu::Exit)
          .Operation("ResetSaveData", &Dunrik_MainMenu::ResetSaveData);
  return type;
}

void Dunrik_MainMenu::OnCreate() {
  ShowConsent(Dunrik_AdsManager::IsConsentAccepted());
}

void Dunrik_MainMenu::OnStart() {
  // The loading panel and bar stay as authored.
  ScreenFlow::StartScreen(GetEngine());
  InitializeUI();
  Dunrik_AdsManager::ShowBanner(Dunrik_AdsManager::BannerPosition::Top);
}

void Dunrik_MainMenu::OnUpdate() {
  if (ScreenFlow::BackPressed(GetEngine())) {
    engine::SetShown(ExitDialogue, true);
  }
  popup.ShowFailedOpens(GetEngine());
  // Purchases and rewards over the menu (the store) change the balances: they show at once.
  LoadCurrencyUI();
}

void Dunrik_MainMenu::InitializeUI() {
  engine::SetShown(HelpScreen, false);
  engine::SetShown(ExitDialogue, false);
  LoadCurrencyUI();
}

void Dunrik_MainMenu::LoadCurrencyUI() {
  ::ShowBalances(totalCoins, totalGems);
}

void Dunrik_MainMenu::PlayBtn() {
  ScreenFlow::LoadAtOnce(GetEngine(), flow.NextScene);
}

void Dunrik_MainMenu::OpenGrage() {
  StartRoutine(flow.Forward(GetEngine(), GrageScene, LoadingAd::None, kGarageWait));
}

void Dunrik_MainMenu::ShowAds() {
  Dunrik_AdsManager::ShowBanner(Dunrik_AdsManager::BannerPosition::Top);
}

void Dunrik_MainMenu::SetConsent(bool value) {
  Dunrik_AdsManager::RecordConsent(value);
  ShowConsent(value);
}

void Dunrik_MainMenu::ShowConsent(bool accepted) {
  engine::SetShown(consentCheck, accepted);
  // The tick box holding the mark starts from the recorded answer, so one press always flips
  // what the player sees.
  if (consentCheck && consentCheck->Parent() != nullptr) {
    if (auto* box = consentCheck->Parent()->GetComponent<engine::Toggle>()) {
      box->SetIsOnWithoutNotify(accepted);
    }
  }
}

void Dunrik_MainMenu::ShowPrivacy() {
  GetEngine().App().OpenUrl(AppLinks::Load(GetEngine()).privacyPolicyUrl);
}

void Dunrik_MainMenu::ShowRateUs() {
  engine::Application& app = GetEngine().App();
  app.OpenUrl(WithId(AppLinks::Load(GetEngine()).storeDetailsUrl, app.PackageIdentifier()));
}

void Dunrik_MainMenu::MoreFunBtn() {
  const AppLinks links = AppLinks::Load(GetEngine());
  GetEngine().App().OpenUrl(WithId(links.storePublisherUrl, links.publisherIdentifier));
}

void Dunrik_MainMenu::Exit() {
  GetEngine().App().Quit();
}

void Dunrik_MainMenu::ResetSaveData() {
  Dunrik_SaveLoad::DeleteProgress();
  SaveData::MakeNewCurrent();
  // No file now: writes the fresh record with its digest.
  Dunrik_SaveLoad::LoadProgress();
  ReadoptProgress();
  LoadCurrencyUI();
  const Dunrik_InventoryManager* inventory = Dunrik_InventoryManager::Instance();
  const int coins = inventory != nullptr ? inventory->Coins() : 0;
  const int gems = inventory != nullptr ? inventory->Gems() : 0;
  popup.Show("Progress reset. You start a new game with " + std::to_string(coins) + " coins and " +
             std::to_string(gems) + " gems, and the levels, modes and cars of a first launch.");
}

void Dunrik_MainMenu::ReadoptProgress() {
  // As at start-up, modes first; each manager's own set-up seeds or rebuilds its list in the
  // fresh record and saves, so the old lists belong to nobody and can never be written back.
  if (Dunrik_ModeManager* modes = Dunrik_ModeManager::Instance()) {
    modes->Initialize();
  }
  if (Dunrik_InventoryManager* inventory = Dunrik_InventoryManager::Instance()) {
    inventory->Initialize();
  }
  // The roster creates itself on first use; one already in use adopts the fresh list again.
  engine::Engine& engine = GetEngine();
  Dunrik_PlayerManager::Instance(engine).Initialize(engine);
}
