// The HUD of the level being played, on an object under the HUD: every frame it reads the level
// guide and shows the pointer to the next objective with its distance, the minimap (the player,
// the next objective, the way there, rivals and police), the speed, in a race the place and
// lap, the coins of the level picked up so far and, for a few seconds after an objective of a
// timed level is met, its split against the player's best. Runs while its object is shown, on every
// frame (a frozen game clock leaves what it shows unchanged); it gathers the level's coins,
// police cars, rivals and route once, on the first frame the level is played with the player's
// car placed. Lives as long as its scene.
#pragma once

#include <optional>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "gameplay/CoinPickup.h"
#include "gameplay/Dunrik_GameController.h"
#include "gameplay/LevelGuide.h"
#include "platform/engine/Component.h"
#include "platform/engine/DirectionArrow.h"
#include "platform/engine/Minimap.h"
#include "platform/engine/ObjectRef.h"
#include "platform/engine/Text.h"

class LevelHud : public engine::Component {
 public:
  static const engine::ComponentType& StaticType();
  const engine::ComponentType& Type() const override { return StaticType(); }

  // Authored.
  engine::ComponentRef<Dunrik_GameController> controller;
  engine::ObjectRef pointer;  // shown while there is an objective to point at
  engine::ComponentRef<engine::DirectionArrow> pointerArrow;
  engine::ComponentRef<engine::Text> distanceText;
  engine::ComponentRef<engine::Minimap> minimap;
  engine::ComponentRef<engine::Text> speedText;
  engine::ObjectRef raceStanding;  // shown in a race
  engine::ComponentRef<engine::Text> placeText;
  engine::ComponentRef<engine::Text> lapText;
  engine::ObjectRef coinCounter;  // shown on a level with coins to pick up
  engine::ComponentRef<engine::Text> coinsText;
  engine::ObjectRef split;  // shown for kSplitSeconds after an objective is met
  engine::ComponentRef<engine::Text> splitText;

  // Seconds of game time a split stays on screen.
  static constexpr double kSplitSeconds = 3.0;

  // The level's coins: picked up so far, and all of them (0 before the level is played).
  int CoinsCollected() const;
  int CoinsTotal() const { return static_cast<int>(coins_.size()); }

 protected:
  void OnUpdate() override;

 private:
  void Gather();
  void ShowPointer(const LevelGuide& guide);
  void ShowSpeed(const LevelGuide& guide);
  void ShowRace(const LevelGuide& guide);
  void ShowCoins();
  void ShowSplit();
  // LevelHudMinimap.cpp.
  void FeedMinimap(const LevelGuide& guide);
  void MarkCars(engine::Minimap& map) const;
  void PlanPath(const LevelGuide& guide, engine::Minimap& map);

  bool gathered_ = false;
  std::vector<engine::ComponentRef<CoinPickup>> coins_;
  std::vector<engine::ObjectRef> police_;
  std::vector<engine::ObjectRef> rivals_;
  std::vector<glm::vec3> route_;  // the level's route; a loop in a race
  bool routeLoops_ = false;
  // Where the minimap's way was last planned from and to: planned again only once the car has
  // moved on a little or the objective changed.
  glm::vec2 plannedFrom_{0.0f};
  std::optional<glm::vec2> plannedTo_;
};
