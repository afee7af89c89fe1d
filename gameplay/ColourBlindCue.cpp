/*
 * Compares the display setting with the state last applied and switches the object's direct
 * children only when the two differ, on showing and in every frame.
 */
#include "gameplay/ColourBlindCue.h"

#include "platform/engine/ComponentType.h"
#include "platform/engine/DisplayPreferences.h"
#include "platform/engine/Engine.h"
#include "platform/engine/SceneObject.h"

const engine::ComponentType& ColourBlindCue::StaticType() {
  static const engine::ComponentType type =
      engine::ComponentType::Define<ColourBlindCue>("ColourBlindCue");
  return type;
}

void ColourBlindCue::OnShow() {
  OnUpdate();
}

void ColourBlindCue::OnUpdate() {
  const bool on = engine::DisplayPreferences(GetEngine().Settings()).ColourBlindMode();
  // An empty shown_ equals neither true nor false, so the first check writes the children's state.
  if (shown_ == on) {
    return;
  }
  shown_ = on;
  engine::SceneObject& owner = Owner();
  for (std::size_t i = 0; i < owner.ChildCount(); ++i) {
    owner.Child(i)->SetActive(on);
  }
}
