/*
 * Leads from the start of the game to the next scene by way of consent and the privacy notice.
 * With a recorded consent OnStart goes straight to SetPrivacy; otherwise the consent panel is
 * shown and SetConsent gets there later. SetPrivacy starts StartGame if the notice was shown
 * before, else it shows the notice and runs WaitForPrivacy, and LoadLevel is then what starts
 * StartGame. The two routines share WaitTime: one uses it up, the other waits for the remainder.
 */
#include "screens/Dunrik_SplashScreen.h"

#include "economy/Dunrik_AdsManager.h"
#include "platform/engine/ComponentType.h"
#include "platform/engine/Engine.h"
#include "screens/AppLinks.h"

namespace {

constexpr std::string_view kPrivacyKey = "privacy";

}  // namespace

const engine::ComponentType& Dunrik_SplashScreen::StaticType() {
  static const engine::ComponentType type =
      engine::ComponentType::Define<Dunrik_SplashScreen>("Dunrik_SplashScreen")
          .Part(&Dunrik_SplashScreen::flow)
          .Field("WaitTime", &Dunrik_SplashScreen::WaitTime)
          .Field("privacyPanel", &Dunrik_SplashScreen::privacyPanel)
          .Field("consentPanel", &Dunrik_SplashScreen::consentPanel)
          .Part(&Dunrik_SplashScreen::popup)
          .Operation("SetConsent", &Dunrik_SplashScreen::SetConsent)
          .Operation("SetPrivacy", &Dunrik_SplashScreen::SetPrivacy)
          .Operation("LoadLevel", &Dunrik_SplashScreen::LoadLevel)
          .Operation("ShowPrivacy", &Dunrik_SplashScreen::ShowPrivacy);
  return type;
}

bool Dunrik_SplashScreen::IsShown(const engine::ObjectRef& panel) {
  return panel && panel->ActiveInHierarchy();
}

void Dunrik_SplashScreen::OnStart() {
  // First, so that the save file is loaded and the managers exist before anything else here.
  ScreenFlow::StartScreen(GetEngine());
  if (Dunrik_AdsManager::IsConsentRecorded()) {
    Dunrik_AdsManager::Initialize();
    SetPrivacy();
  } else {
    // Advertising is not initialized on this path until SetConsent has recorded an answer.
    engine::SetShown(consentPanel, true);
  }
  GetEngine().App().SetScreenNeverSleeps();
}

// Either answer moves the splash on; it is recorded before Initialize, the same order that OnStart
// keeps.
void Dunrik_SplashScreen::SetConsent(bool value) {
  Dunrik_AdsManager::RecordConsent(value);
  Dunrik_AdsManager::Initialize();
  SetPrivacy();
}

void Dunrik_SplashScreen::SetPrivacy() {
  engine::SettingsStore& settings = GetEngine().Settings();
  // Only the presence of the key counts; its value is never read here.
  if (settings.HasKey(kPrivacyKey)) {
    StartRoutine(StartGame());
    return;
  }
  engine::SetShown(privacyPanel, true);
  StartRoutine(WaitForPrivacy());
  // Written when the notice is shown, not when it is acknowledged: closing the app while it
  // is up must not show it again.
  settings.SetInt(kPrivacyKey, 1);
}

engine::Routine Dunrik_SplashScreen::WaitForPrivacy() {
  while (IsShown(privacyPanel)) {
    WaitTime -= static_cast<float>(GetEngine().Time().Delta().value);
    co_await engine::NextFrame{};
  }
  // With WaitTime 3, a notice read for 1.2 seconds leaves 1.8 to wait; one read for 5 seconds
  // would leave -2, which becomes 0.
  if (WaitTime < 0.0f) {
    WaitTime = 0.0f;
  }
}

engine::Routine Dunrik_SplashScreen::StartGame() {
  co_await engine::WaitForSeconds(engine::GameSeconds{WaitTime});
  ScreenFlow::LoadAtOnce(GetEngine(), flow.NextScene);
}

void Dunrik_SplashScreen::LoadLevel() {
  StartRoutine(StartGame());
}

void Dunrik_SplashScreen::OnUpdate() {
  popup.ShowFailedOpens(GetEngine());
}

void Dunrik_SplashScreen::ShowPrivacy() {
  GetEngine().App().OpenUrl(AppLinks::Load(GetEngine()).privacyPolicyUrl);
}
