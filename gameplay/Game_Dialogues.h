// The gameplay screen's authored panels and widgets, as the level controller reaches them.
// The controller hides the panels at set-up and never shows the end panels itself: authored
// events do. Plain authored data.
#pragma once

#include "platform/engine/AuthoredValue.h"
#include "platform/engine/ComponentType.h"
#include "platform/engine/Image.h"
#include "platform/engine/ObjectRef.h"
#include "platform/engine/Text.h"

struct Game_Dialogues {
  engine::ObjectRef LevelComplete;
  engine::ObjectRef FinalComplete;
  engine::ObjectRef LevelFailed;
  engine::ObjectRef ReasonObject;  // the failure panel's reason area
  engine::ComponentRef<engine::Image> GameOverLogo;
  engine::ComponentRef<engine::Text> GameOverText;
  engine::ObjectRef GameExit;
  engine::ObjectRef PauseMenu;
  engine::ObjectRef HelpScreen;
  engine::ObjectRef LoadingScreen;
  engine::ComponentRef<engine::Image> FillBar;  // the loading progress bar
  engine::ObjectRef ObjectivePanel;
  engine::ObjectRef Timer;
  engine::ComponentRef<engine::Text> Timer_txt;
  engine::ComponentRef<engine::Text> InstructionText;

  static const engine::RecordFields<Game_Dialogues>& Fields();
};
