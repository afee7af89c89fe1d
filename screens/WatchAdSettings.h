// How the level selection screen makes its watch-ad control: the template it copies onto the
// first locked level and where the copy sits on that level's button. Authored data only.
#pragma once

#include "platform/engine/AuthoredValue.h"
#include "platform/engine/RectPresetExtensions.h"
#include "platform/engine/TemplateRef.h"

struct WatchAdSettings {
  // The control; it carries a button.
  engine::TemplateRef watchAdTemplate;
  // When false no control is ever placed, so locked levels stay locked on this screen.
  bool showWatchAd = false;
  engine::PivotPresets watchAdPivot = engine::PivotPresets::MiddleCenter;
  // Applied with a zero offset from the anchor.
  engine::AnchorPresets watchAdAnchor = engine::AnchorPresets::MiddleCenter;

  static const engine::RecordFields<WatchAdSettings>& Fields();
};
