/*
 * Turns pointer drags and sideways steps into calls on a slider, scroll-snap list or colour
 * picker. A ValueDrag holds one control from Begin to End, and each Move looks its item up afresh
 * in the current layout, so the drag follows a control that moves or changes scale. Begin ends an
 * earlier drag first, so a held list gets its EndDrag before another control is taken.
 */
#include "platform/backend/ui/UiValueControls.h"

#include "platform/backend/ui/UiControls.h"
#include "platform/engine/ColorPicker.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/ScrollSnapList.h"
#include "platform/engine/Slider.h"

namespace backend {
namespace {

const UiItem* ItemOf(const std::vector<UiItem>& items, const engine::SceneObject& control) {
  for (const UiItem& item : items) {
    if (item.object == &control) {
      return &item;
    }
  }
  return nullptr;
}

// The row follows the pointer: a pointer moved one panel span to the left shows the next
// panel. Spans are measured as drawn, after the appear animations' scale.
void DragList(engine::ScrollSnapList& list, const UiItem& item, float dx) {
  // PanelSpan is given the width without the scale, and its answer is scaled back to drawn units.
  // With a drawn span of 200, a dx of -100 drags the row by half a panel.
  const float span = list.PanelSpan(item.rect.Size().x / item.scale) * item.scale;
  if (span > 0.0f) {
    list.DragBy(-dx / span);
  }
}

}  // namespace

bool IsValueControl(const engine::SceneObject& control) {
  return control.GetComponent<engine::Slider>() != nullptr ||
         control.GetComponent<engine::ScrollSnapList>() != nullptr ||
         control.GetComponent<engine::ColorPicker>() != nullptr;
}

bool StepValueControl(engine::SceneObject& control, int steps) {
  if (auto* list = control.GetComponent<engine::ScrollSnapList>()) {
    // A list that is not interactable still reports the step as taken, so the caller does not move
    // the highlight off it instead.
    if (list->interactable) {
      list->GoToPanel(list->CurrentPanel() + steps);
    }
    return true;
  }
  if (auto* picker = control.GetComponent<engine::ColorPicker>()) {
    picker->Nudge(steps);
    return true;
  }
  return StepSlider(control, steps);
}

bool ValueDrag::Begin(const std::vector<UiItem>& items, engine::SceneObject& control,
                      const glm::vec2& point) {
  End();
  if (!IsValueControl(control)) {
    return false;
  }
  held_ = control.Ref();
  last_ = point;
  part_ = PickerPart::None;
  if (auto* list = control.GetComponent<engine::ScrollSnapList>()) {
    list->BeginDrag();
  } else if (control.GetComponent<engine::ColorPicker>() != nullptr) {
    if (const UiItem* item = ItemOf(items, control)) {
      // The part is chosen once, here, so a pointer sliding out of the square cannot start
      // changing the hue bar.
      part_ = PickerPartsOf(item->rect).At(point);
    }
  }
  // Moving to the starting point sets a slider or picker from the press itself; a list sees a dx
  // of zero and stays put.
  Move(items, point);
  return true;
}

void ValueDrag::Move(const std::vector<UiItem>& items, const glm::vec2& point) {
  engine::SceneObject* control = held_.Get();
  const UiItem* item = control != nullptr ? ItemOf(items, *control) : nullptr;
  // The control is gone or not laid out now. The last point is left alone, so a list that returns
  // catches up with the whole distance.
  if (item == nullptr) {
    return;
  }
  const float dx = point.x - last_.x;
  last_ = point;
  if (auto* list = control->GetComponent<engine::ScrollSnapList>()) {
    DragList(*list, *item, dx);
  } else if (auto* picker = control->GetComponent<engine::ColorPicker>()) {
    if (part_ != PickerPart::None) {
      picker->SetHsv(PickerPartsOf(item->rect).Pick(part_, point, picker->CurrentHsv()));
    }
  } else {
    DragSlider(items, *control, point);
  }
}

void ValueDrag::End() {
  engine::SceneObject* control = held_.Get();
  // Cleared first, which makes a second End do nothing.
  held_ = {};
  if (control == nullptr) {
    return;
  }
  if (auto* list = control->GetComponent<engine::ScrollSnapList>()) {
    list->EndDrag();
  }
}

}  // namespace backend
