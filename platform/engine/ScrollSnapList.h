// A scroll-snap list: its children are its panels (hidden ones too, as empty places), in a row,
// one centred at a time. The player drags the row (the window's pointer) or steps it (arrow
// controls, keys, the d-pad); let go, it snaps to a panel with a short ease-out on real time, so
// it moves while the game is paused as a menu must. Every settle runs onPanelSettled with (new
// panel, previous panel), also a settle back on the panel it started from, so a listener can
// refresh what it shows.
// Hidden, the list has nothing to animate: a move settles (and reports) at once, and hiding it
// while it moves settles it where it was heading.
// The list does not move its children: where panel i stands is the list's own rectangle shifted
// by (i - Position()) panel spans (PanelFrame), which the window uses to draw and hit-test them,
// so a panel keeps its authored anchors (a stretched panel fills the list).
#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/ComponentType.h"
#include "platform/engine/Event.h"
#include "platform/engine/RectTransform.h"

namespace engine {

class ScrollSnapList : public Component {
 public:
  static const ComponentType& StaticType();
  const ComponentType& Type() const override { return StaticType(); }

  // A drag may pull the row this far (in panels) past its first or last panel.
  static constexpr float kOverscroll = 0.25f;
  // A drag of at least this share of a panel moves on to the next panel, even if it was let go
  // nearer the one it started on: a short swipe turns a page.
  static constexpr float kSwipeShare = 0.2f;

  // Authored.
  // The panel the list shows first (clamped to its panels).
  int startingPanel = 0;
  // Reference units between neighbouring panels' centres; 0: the list's own width, so one
  // panel is on show at a time.
  float panelSpacing = 0.0f;
  // Real seconds a snap takes; 0 or less snaps at once.
  float snapSeconds = 0.25f;
  // Whether the pointer, keys and d-pad move it; GoToPanel and the steps always do.
  bool interactable = true;
  // Runs with IntPair{new panel, previous panel} at every settle.
  Event onPanelSettled{ArgKind::IntPair};

  // Before the list has shown a panel, the panel it starts on; after, the list jumps there at
  // once, with no animation and no report (the next settle reports it as the previous panel).
  void SetStartingPanel(int panel);
  // Moves to the panel (clamped to the panels) and reports when it settles there; ends a drag.
  void GoToPanel(int panel);
  // One panel on from, or back from, the panel the list is on or heading to.
  void NextPanel();
  void PreviousPanel();

  // The pointer's drag. BeginDrag is refused (false) when the list is hidden or not
  // interactable; DragBy moves the row by the pointer's travel in panels (positive: towards
  // the later panels) and does nothing without a drag; EndDrag snaps as described above.
  bool BeginDrag();
  void DragBy(float panels);
  void EndDrag();
  bool IsDragging() const { return dragging_; }

  int PanelCount() const;
  // The panel the list is on, or heading to while it moves; the last report's new panel once
  // it has settled.
  int CurrentPanel() const;
  // The panel the last settle left from (the previous panel of the last report).
  int SettledFrom() const;
  // Where the row stands, in panels: 1.5 is half way between panels 1 and 2.
  float Position() const;
  bool IsSettled() const { return !moving_ && !dragging_; }

  // Reference units from one panel to the next, for a list of the given width.
  float PanelSpan(float listWidth) const;
  // The rectangle panel i is laid out in (its parent rectangle), for the list's rectangle.
  UiRect PanelFrame(int index, const UiRect& listRect) const;

 protected:
  void OnCreate() override { Place(); }
  void OnUpdate() override;
  void OnHide() override;

 private:
  // Takes the starting panel the first time the list shows or is moved; until then the
  // getters read the starting panel.
  void Place();
  int Clamp(int panel) const;
  int DragTarget() const;
  void Settle();

  bool placed_ = false;
  float position_ = 0.0f;
  int target_ = 0;
  int settled_ = 0;
  int settledFrom_ = 0;
  bool moving_ = false;
  bool dragging_ = false;
  float from_ = 0.0f;
  double elapsed_ = 0.0;
  int dragFrom_ = 0;
  float dragStart_ = 0.0f;
};

}  // namespace engine
