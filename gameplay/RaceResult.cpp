/*
 * Turns a finishing place into a shown result, coins and level progress. OnCreate registers
 * OnRaceResult with the race manager on the same object; when called, it fills the panel and goes
 * to Pass or Fail by the level's worst passing place. Pass pays and saves before it reports the
 * task complete, and the controller guards against results that come after play has ended.
 */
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
          .Field("PlaceText", &RaceResult::PlaceText)
          .Field("RewardText", &RaceResult::RewardText)
          .Field("InstructionText", &RaceResult::InstructionText)
          .Field("NextLevelButton", &RaceResult::NextLevelButton)
          .Operation("OnRaceResult", &RaceResult::OnRaceResult);
  return type;
}

void RaceResult::OnCreate() {
  if (auto* races = Owner().GetComponent<racing::RaceManager>()) {
    // The handler keeps a plain this, so this component must still exist whenever the race manager
    // calls it.
    races->SetRaceResultHandler([this](int position) { OnRaceResult(position); });
  }
}

// Gives the last place that still passes, with 0 meaning that any place does: level 2 gives 0,
// level 3 gives 3, level 4 gives 2, and level 5 and up give 1.
int RaceResult::WorstPassing(int level) {
  if (level <= 2) {
    return 0;
  }
  if (level == 3) {
    return 3;
  }
  if (level == 4) {
    return 2;
  }
  return 1;
}

bool RaceResult::IsPassed(int level, int position) {
  const int worst = WorstPassing(level);
  return worst == 0 || position <= worst;
}

std::string RaceResult::Ordinal(int position) {
  const int tens = position % 100;
  const int units = position % 10;
  const char* suffix = "th";
  // 11, 12 and 13 keep "th" in every hundred: 21 gives "21st", but 111 gives "111th".
  if (tens < 11 || tens > 13) {
    suffix = units == 1 ? "st" : units == 2 ? "nd" : units == 3 ? "rd" : "th";
  }
  return std::to_string(position) + suffix;
}

std::string RaceResult::PlaceLine(int level, int position, int racers) {
  const std::string place = Ordinal(position);
  if (IsPassed(level, position)) {
    // The field size is left out when it is smaller than the place, as with the 0 passed for a
    // missing race manager. On level 3, place 2 of 6 reads "2nd of 6" and place 4 reads "4th -
    // only the top 3 count".
    return racers >= position ? place + " of " + std::to_string(racers) : place;
  }
  const int worst = WorstPassing(level);
  return place + (worst == 1 ? " - only 1st place counts"
                             : " - only the top " + std::to_string(worst) + " count");
}

int RaceResult::CoinsFor(int position) const {
  const auto* races = Owner().GetComponent<racing::RaceManager>();
  // Places beyond the reward list earn 0, so a list of three pays nothing for 4th; this also keeps
  // the index below in range.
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
  const auto* races = Owner().GetComponent<racing::RaceManager>();
  const std::string place = PlaceLine(level, position, races != nullptr ? races->RacerCount() : 0);
  Write(PlaceText, place);
  if (IsPassed(level, position)) {
    Pass(CoinsFor(position), place);
  } else {
    Fail();
  }
  // Comes after both outcomes, so a pass on level 10 or later hides the button too.
  if (level >= kFirstLevelWithoutNext && NextLevelButton) {
    NextLevelButton->SetActive(false);
  }
}

void RaceResult::Pass(int coins, const std::string& place) {
  Write(RewardText, std::to_string(coins));
  Write(InstructionText, "'You Got It'");
  if (Dunrik_InventoryManager* inventory = Dunrik_InventoryManager::Instance()) {
    inventory->AddCoin(coins);
  }
  // Saved after the coins are added, so the save is made with the new balance.
  Dunrik_SaveLoad::SaveProgress();
  // Before the objective is counted: the win that it may bring shows them.
  if (controller) {
    controller->CountRaceReward(coins, place);
  }
  // Only one of the two is told, so a race counts as a single completed task.
  if (taskManager) {
    taskManager->TaskComplete();
  } else {
    GameManager::Instance().TaskComplete();
  }
}

void RaceResult::Fail() {
  Write(RewardText, "0");
  Write(InstructionText, "You Have To Race Again");
  if (NextLevelButton) {
    NextLevelButton->SetActive(false);
  }
}
