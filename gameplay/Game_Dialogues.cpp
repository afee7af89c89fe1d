/*
 * Ties the authored keys of the gameplay screen's panels and widgets to the members that the level
 * controller reaches them through, in a table built on the first call and shared afterwards.
 */
#include "gameplay/Game_Dialogues.h"

const engine::RecordFields<Game_Dialogues>& Game_Dialogues::Fields() {
  // The keys are plain strings, so renaming a member does not change them, while changing a string
  // stops it matching data already authored under the old key. A new widget needs an entry here as
  // well as a member.
  static const auto fields = engine::RecordFields<Game_Dialogues>()
                                 .Field("LevelComplete", &Game_Dialogues::LevelComplete)
                                 .Field("FinalComplete", &Game_Dialogues::FinalComplete)
                                 .Field("LevelFailed", &Game_Dialogues::LevelFailed)
                                 .Field("ReasonObject", &Game_Dialogues::ReasonObject)
                                 .Field("GameOverLogo", &Game_Dialogues::GameOverLogo)
                                 .Field("GameOverText", &Game_Dialogues::GameOverText)
                                 .Field("GameExit", &Game_Dialogues::GameExit)
                                 .Field("PauseMenu", &Game_Dialogues::PauseMenu)
                                 .Field("HelpScreen", &Game_Dialogues::HelpScreen)
                                 .Field("LoadingScreen", &Game_Dialogues::LoadingScreen)
                                 .Field("FillBar", &Game_Dialogues::FillBar)
                                 .Field("ObjectivePanel", &Game_Dialogues::ObjectivePanel)
                                 .Field("Timer", &Game_Dialogues::Timer)
                                 .Field("Timer_txt", &Game_Dialogues::Timer_txt)
                                 .Field("InstructionText", &Game_Dialogues::InstructionText);
  return fields;
}
