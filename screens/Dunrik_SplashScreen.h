// Controller of the first scene: makes sure the game state exists, obtains the advertising
// consent the first time, shows the privacy notice once per installation, keeps the splash up
// for WaitTime seconds of game time and then loads NextScene. Lives as long as its scene.
#pragma once

#include "core/Scenes.h"
#include "flow/MessagePopup.h"
#include "flow/ScreenFlow.h"
#include "platform/engine/Component.h"
#include "platform/engine/ObjectRef.h"
#include "platform/engine/Routine.h"

class Dunrik_SplashScreen : public engine::Component {
 public:
  static const engine::ComponentType& StaticType();
  const engine::ComponentType& Type() const override { return StaticType(); }

  // Authored. NextScene: loaded at once when the splash is over.
  ScreenFlow flow{.NextScene = Scenes::MainMenu};
  // Minimum splash time after the consent step; the privacy notice's time counts against it.
  float WaitTime = 0.0f;
  engine::ObjectRef privacyPanel;
  engine::ObjectRef consentPanel;
  // "message": says so when the privacy page could not be opened.
  MessagePopup popup;

  void SetConsent(bool value);
  void SetPrivacy();
  void LoadLevel();
  void ShowPrivacy();

 protected:
  // Screen start, once per scene.
  void OnStart() override;
  // Every frame: a web page the device could not open is reported in the pop-up.
  void OnUpdate() override;

 private:
  engine::Routine WaitForPrivacy();
  engine::Routine StartGame();
  static bool IsShown(const engine::ObjectRef& panel);
};
