/*
 * Refreshes the level HUD each frame from one LevelGuide reading. OnUpdate takes the reading, runs
 * Gather once when the level is ready, then hands the same reading to the parts that need it;
 * coins come from the gathered references and splits from the controller. Gather must come before
 * the minimap step, which uses the route, rivals and police it stores. Write and Show touch a text
 * or object only when its value differs.
 */
#include "gameplay/LevelHud.h"

#include <algorithm>
#include <string>

#include "gameplay/HudText.h"
#include "gameplay/SplitStyle.h"
#include "platform/engine/ComponentType.h"
#include "platform/engine/Engine.h"
#include "platform/engine/SceneObject.h"
#include "platform/racing/RaceManager.h"

namespace {

constexpr const char* kPoliceTag = "Police";

void Write(const engine::ComponentRef<engine::Text>& text, const std::string& value) {
  if (text && text->Value() != value) {
    text->SetText(value);
  }
}

void Show(const engine::ObjectRef& object, bool shown) {
  if (object && object->ActiveSelf() != shown) {
    object->SetActive(shown);
  }
}

// Hidden objects included: a coin picked up before the level is gathered still counts.
void Collect(engine::SceneObject& object, std::vector<engine::ComponentRef<CoinPickup>>& coins,
             std::vector<engine::ObjectRef>& police) {
  if (auto* coin = object.GetComponent<CoinPickup>()) {
    coins.emplace_back(object.Ref(), coin);
  }
  if (object.Tag() == kPoliceTag) {
    police.push_back(object.Ref());
  }
  // Children are walked whatever the object itself was, so coins below a police car are found too.
  for (std::size_t i = 0; i < object.ChildCount(); ++i) {
    Collect(*object.Child(i), coins, police);
  }
}

}  // namespace

const engine::ComponentType& LevelHud::StaticType() {
  using H = LevelHud;
  static const engine::ComponentType type = engine::ComponentType::Define<H>("LevelHud")
                                                .Field("controller", &H::controller)
                                                .Field("pointer", &H::pointer)
                                                .Field("pointerArrow", &H::pointerArrow)
                                                .Field("distanceText", &H::distanceText)
                                                .Field("minimap", &H::minimap)
                                                .Field("speedText", &H::speedText)
                                                .Field("raceStanding", &H::raceStanding)
                                                .Field("placeText", &H::placeText)
                                                .Field("lapText", &H::lapText)
                                                .Field("coinCounter", &H::coinCounter)
                                                .Field("coinsText", &H::coinsText)
                                                .Field("split", &H::split)
                                                .Field("splitText", &H::splitText);
  return type;
}

int LevelHud::CoinsCollected() const {
  // The count is taken afresh from the pickups, with an empty reference counting as not collected,
  // while CoinsTotal still includes it.
  return static_cast<int>(
      std::count_if(coins_.begin(), coins_.end(),
                    [](const engine::ComponentRef<CoinPickup>& c) { return c && c->Collected(); }));
}

void LevelHud::OnUpdate() {
  if (!controller) {
    return;
  }
  const LevelGuide guide = LevelGuide::Read(*controller.Get());
  // Without a placed car or a level in play the lists stay empty, and the test is made again next
  // frame.
  if (!gathered_ && guide.car != nullptr && controller->IsPlaying()) {
    Gather();
  }
  ShowPointer(guide);
  FeedMinimap(guide);
  ShowSpeed(guide);
  ShowRace(guide);
  ShowCoins();
  ShowSplit();
}

void LevelHud::Gather() {
  // Set before anything is looked up, so a level without a root object is not searched for again
  // each frame.
  gathered_ = true;
  const int level = controller->currentLevel() - 1;
  if (level >= 0 && level < static_cast<int>(controller->Levels().size())) {
    if (engine::SceneObject* root =
            controller->Levels()[static_cast<std::size_t>(level)].LevelObject.Get()) {
      Collect(*root, coins_, police_);
    }
  }
  const racing::RaceManager* races = controller->Racemanager.Get();
  if (races == nullptr) {
    return;
  }
  route_ = races->DrivenRoute();
  routeLoops_ = races->IsRace();
  for (engine::SceneObject* car : races->Standings()) {
    // The player's car gets its own marker on the minimap, so it is kept out of the rivals.
    if (car != races->PlayerCar()) {
      rivals_.push_back(car->Ref());
    }
  }
}

void LevelHud::ShowPointer(const LevelGuide& guide) {
  // The object is hidden before the early return; the arrow and distance then keep their last
  // values out of sight.
  Show(pointer, guide.objective.has_value());
  if (!guide.objective) {
    return;
  }
  if (pointerArrow) {
    pointerArrow->angleDegrees = guide.ObjectiveBearing();
  }
  Write(distanceText, HudText::Distance(guide.objectiveDistance));
}

void LevelHud::ShowSpeed(const LevelGuide& guide) {
  Write(speedText, HudText::Speed(guide.speedKmh));
}

void LevelHud::ShowRace(const LevelGuide& guide) {
  // Places count from 1, so a 0 in a race hides the row instead of showing "0th".
  const bool racing = guide.isRace && guide.place > 0;
  Show(raceStanding, racing);
  if (racing) {
    Write(placeText, HudText::Place(guide.place, guide.racers));
    Write(lapText, HudText::Lap(guide.lap, guide.laps));
  }
}

void LevelHud::ShowCoins() {
  // The total stays 0 until Gather has run, which keeps the counter hidden until then.
  Show(coinCounter, CoinsTotal() > 0);
  if (CoinsTotal() > 0) {
    Write(coinsText, HudText::Coins(CoinsCollected(), CoinsTotal()));
  }
}

void LevelHud::ShowSplit() {
  const std::optional<LevelSplits::Split>& last = controller->Splits().Last();
  // A split met at 10.0 still shows at 12.9 and is gone at 13.0. Its age is in game time, so a
  // stopped clock keeps it up.
  const bool shown = last && GetEngine().Time().Now().value - last->metAt.value < kSplitSeconds;
  Show(split, shown);
  if (shown && splitText) {
    Write(splitText, SplitStyle::Text(*last));
    splitText->color = SplitStyle::ColorOf(SplitStyle::KindOf(*last));
  }
}
