#include "gameplay/RaceResult.h"

#include <string>

#include "core/Dunrik_InventoryManager.h"
#include "core/Dunrik_SaveLoad.h"
#include "core/GameManager.h"
#include "platform/engine/ComponentType.h"
#include "platform/engine/SceneObject.h"
#include "platform/racing/RaceManager.h"

namespace {

constexpr int kFirstLevelWithoutNext = 10;  // from here on the race panel offers no next level

void Write(const engine::ComponentRef<engine::Text>& text, const std::string& value) {
  if (text) {
    text->SetText(value);
  }
}

}  // namespace

const engine::ComponentType& RaceResult::StaticType() {
  static const engine::ComponentType type =
      engine::ComponentType::Define<RaceResult>("RaceResult")
          .Field("controller", &RaceResult::controller)
          .Field("taskManager", &RaceResult::taskManager)
          .Field("RacePanel", &RaceResult::RacePanel)
          .Field("LevelText", &RaceResult::LevelText)
          .Field("RewardText", &RaceResult::RewardText)
          .Field("InstructionText", &RaceResult::InstructionText)
          .Field("NextLevelButton", &RaceResult::NextLevelButton)
          .Operation("OnRaceResult", &RaceResult::OnRaceResult);
  return type;
}

void RaceResult::OnCreate() {
  if (auto* races = Owner().GetComponent<racing::RaceManager>()) {
    races->SetRaceResultHandler([this](int position) { OnRaceResult(position); });
  }
}

bool RaceResult::IsPassed(int level, int position) {
  if (level <= 2) {
    return true;
  }
  if (level == 3) {
    return position <= 3;
  }
  if (level == 4) {
    return position <= 2;
  }
  return position == 1;
}

int RaceResult::CoinsFor(int position) const {
  const auto* races = Owner().GetComponent<racing::RaceManager>();
  if (races == nullptr || position < 1 || position > static_cast<int>(races->rewards.size())) {
    return 0;
  }
  return races->rewards[static_cast<std::size_t>(position - 1)];
}

void RaceResult::OnRaceResult(int position) {
  // A race that ends after the level was decided (time ran out first) pays nothing.
  if (controller && !controller->IsPlaying()) {
    return;
  }
  const int level =
      controller ? controller->SpecifyCurrentLevel() : GameManager::Instance().CurrentLevel;
  if (RacePanel) {
    RacePanel->SetActive(true);
  }
  Write(LevelText, "LEVEL " + std::to_string(level));
  if (IsPassed(level, position)) {
    Pass(CoinsFor(position));
  } else {
    Fail();
  }
  if (level >= kFirstLevelWithoutNext && NextLevelButton) {
    NextLevelButton->SetActive(false);
  }
}

void RaceResult::Pass(int coins) {
  Write(RewardText, std::to_string(coins));
  Write(InstructionText, "'You Got It'");
  if (Dunrik_InventoryManager* inventory = Dunrik_InventoryManager::Instance()) {
    inventory->AddCoin(coins);
  }
  Dunrik_SaveLoad::SaveProgress();
  if (taskManager) {
    taskManager->TaskComplete();
  } else {
    GameManager::Instance().TaskComplete();
  }
}

void RaceResult::Fail() {
  Write(RewardText, "00000");
  Write(InstructionText, "You Have To Race Again");
  if (NextLevelButton) {
    NextLevelButton->SetActive(false);
  }
}
