// Controller of the main menu: shows the coin and gem balances and the top banner, leads on to
// NextScene at once and to the garage through the loading routine, opens help, the exit dialog
// and the web pages, keeps the advertising-consent tick box and resets progress.
// Lives as long as its scene; the garage load waits 1 s of real time, whatever the game clock.
#pragma once

#include "core/Scenes.h"
#include "flow/MessagePopup.h"
#include "flow/ScreenFlow.h"
#include "platform/engine/Component.h"
#include "platform/engine/ObjectRef.h"
#include "platform/engine/Text.h"

class Dunrik_MainMenu : public engine::Component {
 public:
  static const engine::ComponentType& StaticType();
  const engine::ComponentType& Type() const override { return StaticType(); }

  // Authored. NextScene: the Play control, at once; LoadingScreen and FillBar: the garage
  // control's loading routine. The menu has no back move.
  ScreenFlow flow{.NextScene = Scenes::ModeSelection};
  Scenes GrageScene = Scenes::PlayerSelection;
  engine::ObjectRef HelpScreen;
  engine::ObjectRef ExitDialogue;
  // The tick mark; its parent is the consent tick box, kept in step with it.
  engine::ObjectRef consentCheck;
  engine::ComponentRef<engine::Text> totalCoins;
  engine::ComponentRef<engine::Text> totalGems;
  // "message": says what a reset did, and when a web page could not be opened.
  MessagePopup popup;

  void InitializeUI();
  // Also an authored operation: what pays on the menu (a daily reward's claim) calls it, so
  // the balances follow at once.
  void LoadCurrencyUI();
  void PlayBtn();
  void OpenGrage();
  void ShowAds();
  void SetConsent(bool value);
  void ShowPrivacy();
  void ShowRateUs();
  void MoreFunBtn();
  void Exit();
  // Replaces the save file with a fresh record, then has the inventory, mode and roster
  // managers take their lists from it as at start-up, shows the fresh balances and says what
  // it did in the pop-up. The reset control asks first (its dialog calls this).
  void ResetSaveData();

 protected:
  // Once per scene: the tick mark follows the consent recorded with the advertising package.
  void OnCreate() override;
  // Once per scene.
  void OnStart() override;
  // Every frame: a press of the back key that no dialog took shows the exit dialog; a web page
  // the device could not open is reported in the pop-up; the balances follow the inventory.
  void OnUpdate() override;

 private:
  void ShowConsent(bool accepted);
  void ReadoptProgress();
};
