/*
 * Moves a list of panels, the owner's children, to rest on one panel at a time. Positions are
 * counted in panels, so 1.5 is halfway between panels 1 and 2. Buttons and released drags both go
 * through GoToPanel, which sets the target; OnUpdate eases towards it and Settle reports the
 * arrival. Until Place has run, queries answer from startingPanel.
 */
#include "platform/engine/ScrollSnapList.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/Engine.h"
#include "platform/engine/SceneObject.h"

namespace engine {
namespace {

// Quick at first and gentle at the end, as a flicked page comes to rest.
float EaseOut(float t) {
  // Halfway through the time, 1 - 0.5 * 0.5 * 0.5 = 0.875 of the way is done.
  const float rest = 1.0f - t;
  return 1.0f - rest * rest * rest;
}

}  // namespace

const ComponentType& ScrollSnapList::StaticType() {
  static const ComponentType type =
      ComponentType::Define<ScrollSnapList>("ScrollSnapList")
          .Field("startingPanel", &ScrollSnapList::startingPanel)
          .Field("panelSpacing", &ScrollSnapList::panelSpacing)
          .Field("snapSeconds", &ScrollSnapList::snapSeconds)
          .Field("interactable", &ScrollSnapList::interactable)
          .Field("onPanelSettled", &ScrollSnapList::onPanelSettled)
          .Operation("SetStartingPanel", &ScrollSnapList::SetStartingPanel)
          .Operation("GoToPanel", &ScrollSnapList::GoToPanel)
          .Operation("NextPanel", &ScrollSnapList::NextPanel)
          .Operation("PreviousPanel", &ScrollSnapList::PreviousPanel);
  return type;
}

int ScrollSnapList::PanelCount() const {
  return static_cast<int>(Owner().ChildCount());
}

int ScrollSnapList::Clamp(int panel) const {
  // The inner max keeps the range valid for an empty list, which gives 0.
  return std::clamp(panel, 0, std::max(0, PanelCount() - 1));
}

void ScrollSnapList::Place() {
  if (placed_) {
    return;
  }
  placed_ = true;
  target_ = settled_ = settledFrom_ = Clamp(startingPanel);
  position_ = static_cast<float>(target_);
}

int ScrollSnapList::CurrentPanel() const {
  return placed_ ? target_ : Clamp(startingPanel);
}

int ScrollSnapList::SettledFrom() const {
  return placed_ ? settledFrom_ : Clamp(startingPanel);
}

float ScrollSnapList::Position() const {
  return placed_ ? position_ : static_cast<float>(Clamp(startingPanel));
}

void ScrollSnapList::SetStartingPanel(int panel) {
  startingPanel = panel;
  if (!placed_) {
    return;
  }
  // Jumps without easing and without invoking onPanelSettled; settledFrom_ keeps its value.
  moving_ = false;
  dragging_ = false;
  target_ = settled_ = Clamp(panel);
  position_ = static_cast<float>(target_);
}

void ScrollSnapList::GoToPanel(int panel) {
  if (PanelCount() == 0) {
    return;
  }
  Place();
  dragging_ = false;
  target_ = Clamp(panel);
  // With nothing to animate the list settles at once, and the event fires even when the panel is
  // the one already settled on.
  if (!Owner().ActiveInHierarchy() || snapSeconds <= 0.0f ||
      position_ == static_cast<float>(target_)) {
    Settle();
    return;
  }
  // Starts from the present position, so a new target in mid-move causes no jump.
  from_ = position_;
  elapsed_ = 0.0;
  moving_ = true;
}

void ScrollSnapList::NextPanel() {
  // CurrentPanel is the target, not the position, so two quick calls from panel 0 lead to panel 2.
  GoToPanel(CurrentPanel() + 1);
}

void ScrollSnapList::PreviousPanel() {
  GoToPanel(CurrentPanel() - 1);
}

bool ScrollSnapList::BeginDrag() {
  if (!interactable || !Owner().ActiveInHierarchy() || PanelCount() == 0) {
    return false;
  }
  Place();
  moving_ = false;
  dragging_ = true;
  // A drag that catches a moving list counts from the panel it was heading for.
  dragFrom_ = target_;
  dragStart_ = position_;
  return true;
}

void ScrollSnapList::DragBy(float panels) {
  // Clamping would let a NaN through into the position.
  if (!dragging_ || !std::isfinite(panels)) {
    return;
  }
  const float last = static_cast<float>(PanelCount() - 1);
  position_ = std::clamp(position_ + panels, -kOverscroll, last + kOverscroll);
}

void ScrollSnapList::EndDrag() {
  if (dragging_) {
    GoToPanel(DragTarget());
  }
}

int ScrollSnapList::DragTarget() const {
  const int nearest = Clamp(static_cast<int>(std::lround(position_)));
  const float travelled = position_ - dragStart_;
  // A short swipe still turns one panel: dragged from 2.0 to 2.3 the nearest is 2, but if 0.3
  // reaches kSwipeShare the target is 3. Dragged to 3.6, the nearest panel, 4, is taken.
  if (nearest == dragFrom_ && std::fabs(travelled) >= kSwipeShare) {
    return Clamp(dragFrom_ + (travelled > 0.0f ? 1 : -1));
  }
  return nearest;
}

void ScrollSnapList::OnUpdate() {
  if (!moving_) {
    return;
  }
  elapsed_ += GetEngine().Time().RealDelta().value;
  const float t = static_cast<float>(std::min(1.0, elapsed_ / snapSeconds));
  position_ = from_ + (static_cast<float>(target_) - from_) * EaseOut(t);
  if (t >= 1.0f) {
    Settle();
  }
}

void ScrollSnapList::OnHide() {
  // The owner already counts as hidden here, so GoToPanel settles at once and no half-finished
  // move remains.
  if (dragging_) {
    EndDrag();
  } else if (moving_) {
    Settle();
  }
}

void ScrollSnapList::Settle() {
  moving_ = false;
  position_ = static_cast<float>(target_);
  // Must precede the next line: going from 1 to 3, the event carries 3 and then 1.
  settledFrom_ = settled_;
  settled_ = target_;
  // Last: a listener may remove the list.
  onPanelSettled.Invoke(EventArg{IntPair{settled_, settledFrom_}});
}

float ScrollSnapList::PanelSpan(float listWidth) const {
  return panelSpacing > 0.0f ? panelSpacing : listWidth;
}

UiRect ScrollSnapList::PanelFrame(int index, const UiRect& listRect) const {
  // At position 1.5 with a span of 400, panel 1 is shifted by -200 and panel 2 by 200.
  const float offset = (static_cast<float>(index) - Position()) * PanelSpan(listRect.Size().x);
  return {listRect.min + glm::vec2(offset, 0.0f), listRect.max + glm::vec2(offset, 0.0f)};
}

}  // namespace engine
