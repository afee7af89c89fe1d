// Sets the completion counts of the named tutorial sequences back to 0 (Replay), so each shows
// again the next time its screen opens; the help panel's replay control calls it.
#pragma once

#include <string>
#include <vector>

#include "platform/engine/Component.h"

class TutorialReplay : public engine::Component {
 public:
  static const engine::ComponentType& StaticType();
  const engine::ComponentType& Type() const override { return StaticType(); }

  // Authored: the sequences' tutorialName values.
  std::vector<std::string> tutorialNames;

  void Replay();
};
