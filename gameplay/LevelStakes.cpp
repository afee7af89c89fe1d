#include "gameplay/LevelStakes.h"

#include <algorithm>
#include <functional>
#include <map>
#include <utility>

#include "platform/engine/ComponentType.h"
#include "platform/engine/RectTransform.h"
#include "platform/engine/SceneObject.h"

namespace {

// The rewards' box: its heading with the margins, and one line of the table (reference units).
constexpr float kRewardsHeading = 52.0f;
constexpr float kRewardLine = 20.0f;
constexpr float kBoxGap = 5.0f;  // between the boxes, as between the stakes' row and the rewards

// The amount with the item's name as players read it ("500 coins", "1 rifle").
std::string Amount(const InventoryItem& paid) {
  const bool one = paid.Amount == 1;
  std::string name;
  switch (paid.item) {
    case Items::Coins:
      name = one ? "coin" : "coins";
      break;
    case Items::Gems:
      name = one ? "gem" : "gems";
      break;
    case Items::Bullet:
      name = one ? "bullet" : "bullets";
      break;
    case Items::Rifle:
      name = one ? "rifle" : "rifles";
      break;
    case Items::Armor:
      name = "armour";
      break;
    case Items::nitro:
      name = "nitro";
      break;
  }
  return std::to_string(paid.Amount) + " " + name;
}

std::string Clock(int seconds) {
  const std::string secondsText = std::to_string(seconds % 60);
  return std::to_string(seconds / 60) + ":" + (seconds % 60 < 10 ? "0" : "") + secondsText;
}

int CeilDiv(int a, int b) {
  return (a + b - 1) / b;
}

// The whole seconds left that give a percentage in the band: the countdown leaves whole seconds,
// and the percentage is truncated.
std::string RangeText(const Reward_Data& band, int length) {
  if (band.MinTime <= 0 && band.MaxTime >= 100) {
    return "Any win";
  }
  const int low = CeilDiv(std::max(band.MinTime, 0) * length, 100);
  const int high = band.MaxTime >= 100 ? length : CeilDiv((band.MaxTime + 1) * length, 100) - 1;
  return Clock(low) + "\u2013" + Clock(high) + " left";
}

}  // namespace

const engine::ComponentType& LevelStakes::StaticType() {
  using S = LevelStakes;
  static const engine::ComponentType type = engine::ComponentType::Define<S>("LevelStakes")
                                                .Field("timeLimit", &S::timeLimit)
                                                .Field("rewards", &S::rewards)
                                                .Field("bestRow", &S::bestRow)
                                                .Field("best", &S::best)
                                                .Field("items", &S::items);
  return type;
}

void LevelStakes::ShowStakes(const Level_Data& level, const LevelRecord* record) {
  if (timeLimit) {
    timeLimit->SetText(TimeLimitText(level));
  }
  const std::string lines = RewardLines(level);
  if (rewards) {
    rewards->SetText(lines);
  }
  engine::SetShown(bestRow, level.isTimeBased);
  if (best) {
    best->SetText(BestText(record));
  }
  LayOut(level.isTimeBased, lines);
}

void LevelStakes::LayOut(bool timed, const std::string& lines) {
  if (auto* rect = timeLimit ? timeLimit->Owner().GetComponent<engine::RectTransform>() : nullptr) {
    rect->anchorMax.x = timed ? 0.5f : 1.0f;
  }
  engine::SceneObject* box = rewards ? rewards->Owner().Parent() : nullptr;
  auto* rect = box ? box->GetComponent<engine::RectTransform>() : nullptr;
  if (rect == nullptr) {
    return;
  }
  const auto count = static_cast<float>(std::count(lines.begin(), lines.end(), '\n') + 1);
  rect->sizeDelta.y = kRewardsHeading + count * kRewardLine;
  if (auto* below = items ? items->GetComponent<engine::RectTransform>() : nullptr) {
    const float bottom = rect->anchoredPosition.y - rect->sizeDelta.y * rect->pivot.y;
    below->anchoredPosition.y = bottom - kBoxGap - below->sizeDelta.y * (1.0f - below->pivot.y);
  }
}

std::string LevelStakes::TimeLimitText(const Level_Data& level) {
  return level.isTimeBased ? "Time limit " + Clock(level.Minutes * 60 + level.Seconds)
                           : "No time limit";
}

std::string LevelStakes::RewardLines(const Level_Data& level) {
  const int length = level.Minutes * 60 + level.Seconds;
  // Keyed by (MinTime, -MaxTime), largest first: the table runs from what a quick win pays down
  // to what any win pays. An untimed level is won with all its time left, so only the bands that
  // hold 100 % pay, all on one line.
  std::map<std::pair<int, int>, std::string, std::greater<>> lines;
  for (const Reward_Data& band : level.RewardLevels) {
    const bool pays = level.isTimeBased ? band.MinTime <= band.MaxTime && length > 0
                                        : band.MinTime <= 100 && band.MaxTime >= 100;
    if (!level.GiveReward || !pays) {
      continue;
    }
    const std::pair<int, int> key =
        level.isTimeBased ? std::pair(band.MinTime, -band.MaxTime) : std::pair(0, -100);
    std::string& line = lines[key];
    line += (line.empty() ? "" : ", ") + Amount(band.RewardInfo);
  }
  std::string text;
  for (const auto& [range, paid] : lines) {
    const Reward_Data band{range.first, -range.second, {}};
    const std::string when = level.isTimeBased ? RangeText(band, length) : "Every win";
    text += (text.empty() ? "" : "\n") + when + ": " + paid;
  }
  return text.empty() ? "No reward for the time left" : text;
}

std::string LevelStakes::BestText(const LevelRecord* record) {
  return record != nullptr ? "Best " + RecordTimeText(record->bestSeconds) : "Best: none yet";
}
