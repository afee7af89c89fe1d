// One car of the garage, authored on the screen in the order of the cars' numbers: its name,
// its display object, the template its display car is copied from, its attribute bars (0 to
// 100), its mode and unlock requirements, and the authored lock state, which the screen
// recomputes at every start. The paint and logo materials and the logo options are the display
// car's own (its race statistics' paint and its CarLogos), taken when the garage is created.
#pragma once

#include <string>
#include <vector>

#include "core/ModeTypes.h"
#include "garage/Unlock_Conditions.h"
#include "platform/engine/AuthoredValue.h"
#include "platform/engine/MeshRenderer.h"
#include "platform/engine/ObjectRef.h"
#include "platform/engine/TemplateRef.h"
#include "platform/vehicle/Logo.h"

struct PlayerAttributes {
  // Authored.
  std::string Name;
  // Holds the display car, its first child once the garage is created.
  engine::ObjectRef PlayerObject;
  engine::TemplateRef CarModel;
  int Speed = 0;
  int Handling = 0;
  int Acceleration = 0;
  bool Locked = true;
  ModeTypes modeType = ModeTypes::Default;  // the mode its Level conditions count in
  std::vector<Unlock_Conditions> conditions;

  // From the display car.
  engine::ComponentRef<engine::MeshRenderer> PaintMat;
  std::vector<engine::ComponentRef<engine::MeshRenderer>> LogoMats;
  std::vector<vehicle::Logo> Logos;

  static const engine::RecordFields<PlayerAttributes>& Fields();
};
