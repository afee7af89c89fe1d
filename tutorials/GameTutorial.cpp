/*
 * Steps through the messages with two fields: x, the number expected next, and nextMsg, which is
 * true only while a message is up. Begin opens message 1; ShowInstruction closes the open one and
 * starts Continue, which waits and then opens the next or calls Complete.
 */
#include "tutorials/GameTutorial.h"

#include "core/GameManager.h"
#include "core/LevelRun.h"
#include "platform/engine/ComponentType.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/SceneObject.h"

namespace {

// No level loaded (a lesson on a screen of its own) counts as being played.
bool LevelIsPlayed() {
  ActiveLevel* level = GameManager::Instance().Level();
  return level == nullptr || level->Run().IsPlaying();
}

}  // namespace

const engine::ComponentType& GameTutorial::StaticType() {
  static const engine::ComponentType type =
      engine::ComponentType::Define<GameTutorial>("GameTutorial")
          .RequiredField("Instruction", &GameTutorial::Instruction)
          .Field("MsgPanel", &GameTutorial::MsgPanel)
          .Field("tutorialName", &GameTutorial::tutorialName)
          .Field("frequency", &GameTutorial::frequency)
          .Operation("ShowInstruction", &GameTutorial::ShowInstruction);
  return type;
}

void GameTutorial::OnStart() {
  StartRoutine(Begin());
}

// An empty name never reaches the count. With frequency 1, a stored 1 is enough.
bool GameTutorial::CountReached() const {
  return !tutorialName.empty() && GetEngine().Settings().GetInt(tutorialName) >= frequency;
}

engine::Routine GameTutorial::Begin() {
  while (!LevelIsPlayed()) {
    co_await engine::NextFrame{};
  }
  if (Instruction.empty() || CountReached()) {
    if (Instruction.empty()) {
      engine::LogError("The lesson '" + Owner().Path() + "' has no messages; it is passed over");
    }
    // One past the last message makes Finished true, and nextMsg stays false, so no answer is
    // taken. The run is not counted.
    x = static_cast<int>(Instruction.size()) + 1;
    GameManager::Instance().TaskComplete();
    co_return;
  }
  x = 1;
  ShowMessage(1);
}

void GameTutorial::ShowInstruction(int count) {
  if (!nextMsg || x != count) {
    return;
  }
  // After the last of 3 messages x is 4, so Finished is true before the pause ends and Complete
  // runs.
  x = count + 1;
  // Continue waits in game time, which would not pass at a time scale of 0.
  GetEngine().Time().SetTimeScale(1.0);
  engine::SetShown(MsgPanel, false);
  engine::SetShown(Instruction[static_cast<std::size_t>(count - 1)], false);
  nextMsg = false;
  StartRoutine(Continue(count));
}

engine::Routine GameTutorial::Continue(int answered) {
  co_await engine::WaitForSeconds(kPause);
  if (answered == static_cast<int>(Instruction.size())) {
    Complete();
    co_return;
  }
  ShowMessage(answered + 1);
}

void GameTutorial::ShowMessage(int number) {
  engine::SetShown(MsgPanel, true);
  engine::SetShown(Instruction[static_cast<std::size_t>(number - 1)], true);
  nextMsg = true;
}

void GameTutorial::Complete() {
  if (!tutorialName.empty()) {
    engine::SettingsStore& settings = GetEngine().Settings();
    const int count = settings.GetInt(tutorialName);
    // A stored -2 or 0 becomes 1, and 1 becomes 2.
    settings.SetInt(tutorialName, count < 1 ? 1 : count + 1);
  }
  GameManager::Instance().TaskComplete();
}
