/*
 * Applies presses, drags and steps to controls, and decides where the navigation highlight may go.
 * It keeps no state: the caller passes the current highlight and the list of laid-out items, whose
 * order is the drawing order that hit testing relies on. Reachability rests on ControlAt at a
 * control's centre, and the highlight functions choose among controls that pass that test. The
 * rectangles are in reference units with y up, so points must be given in the same units.
 */
#include "platform/backend/ui/UiControls.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/Button.h"
#include "platform/engine/ColorPicker.h"
#include "platform/engine/Dialog.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Slider.h"
#include "platform/engine/Spotlight.h"
#include "platform/engine/Toggle.h"

namespace backend {
namespace {

glm::vec2 Centre(const engine::UiRect& rect) {
  return (rect.min + rect.max) * 0.5f;
}

float Area(const engine::UiRect& rect) {
  const glm::vec2 size = rect.Size();
  return size.x * size.y;
}

// Takes the first match. A control lifted by a spotlight is listed twice, and its original item
// comes before the copy. nullptr means the object has no item in this layout.
const UiItem* ItemOf(const std::vector<UiItem>& items, const engine::SceneObject& control) {
  for (const UiItem& item : items) {
    if (item.object == &control) {
      return &item;
    }
  }
  return nullptr;
}

}  // namespace

// One component acts at most: an object with both a Button and a Toggle is pressed as a button.
void PressControl(engine::SceneObject& control) {
  if (auto* button = control.GetComponent<engine::Button>()) {
    button->Press();
  } else if (auto* toggle = control.GetComponent<engine::Toggle>()) {
    toggle->Press();
  } else if (auto* picker = control.GetComponent<engine::ColorPicker>()) {
    picker->NextChannel();
  }
}

// With a rectangle from x = 100 to 300 and a range of 0 to 10, a point at x = 150 gives a share of
// 0.25 and the value 2.5.
void DragSlider(const std::vector<UiItem>& items, engine::SceneObject& control,
                const glm::vec2& point) {
  auto* slider = control.GetComponent<engine::Slider>();
  const UiItem* item = ItemOf(items, control);
  if (slider == nullptr || item == nullptr || !slider->interactable) {
    return;
  }
  const float width = item->rect.Size().x;
  // A drag past either end holds the slider at that end. A rectangle without width gives the
  // minimum instead of a division by zero.
  const float share =
      width > 0.0f ? std::clamp((point.x - item->rect.min.x) / width, 0.0f, 1.0f) : 0.0f;
  slider->SetValue(slider->minValue + share * (slider->maxValue - slider->minValue));
}

bool StepSlider(engine::SceneObject& control, int steps) {
  auto* slider = control.GetComponent<engine::Slider>();
  if (slider == nullptr) {
    return false;
  }
  // In a range of 0 to 50 a step is 5, so -2 steps from 20 ask for 10.
  const float step = (slider->maxValue - slider->minValue) * 0.1f;
  slider->SetValue(slider->value + step * static_cast<float>(steps));
  return true;
}

// The pointers lead into items and are valid only while that vector is left unchanged.
std::vector<const UiItem*> ReachableControls(const std::vector<UiItem>& items) {
  std::vector<const UiItem*> reachable;
  for (const UiItem& item : items) {
    // A spotlight's lifted copy stands where its control does: the control is counted once.
    if (item.lifted || item.control != item.object || !IsInteractable(*item.object)) {
      continue;
    }
    // The hit test respects clipping, so a control whose centre is scrolled out of its list drops
    // out. So does a spotlight's target that takes no presses, because its lifted copy lies on top
    // with no control.
    if (ControlAt(items, Centre(item.rect)) == item.object) {
      reachable.push_back(&item);
    }
  }
  return reachable;
}

// Makes the same tests for a single control without building the list; a null control is simply
// not reachable.
bool IsReachable(const std::vector<UiItem>& items, const engine::SceneObject* control) {
  const UiItem* item = control != nullptr ? ItemOf(items, *control) : nullptr;
  return item != nullptr && item->control == item->object && IsInteractable(*control) &&
         ControlAt(items, Centre(item->rect)) == control;
}

// Looks at the topmost dialog alone; a dialog beneath it does not supply a start.
engine::SceneObject* DialogStart(const engine::Engine& engine, const std::vector<UiItem>& items) {
  const engine::Dialog* dialog = engine::Dialog::Topmost(engine);
  if (dialog == nullptr || !dialog->closeButton) {
    return nullptr;
  }
  engine::SceneObject& control = dialog->closeButton->Owner();
  return IsReachable(items, &control) ? &control : nullptr;
}

engine::SceneObject* SpotlightStart(const std::vector<UiItem>& items) {
  const auto ring = std::find_if(items.begin(), items.end(),
                                 [](const UiItem& item) { return item.ring != nullptr; });
  // No ring, or a ring without a target, leaves this null, which IsReachable accepts.
  engine::SceneObject* target = ring != items.end() ? ring->ring->Target() : nullptr;
  return IsReachable(items, target) ? target : nullptr;
}

engine::SceneObject* NextHighlight(const std::vector<UiItem>& items,
                                   const engine::SceneObject* current, int dx, int dy) {
  const std::vector<const UiItem*> reachable = ReachableControls(items);
  if (reachable.empty()) {
    return nullptr;
  }
  const auto from = std::find_if(reachable.begin(), reachable.end(),
                                 [current](const UiItem* item) { return item->object == current; });
  // Current is null or can no longer be reached, so there is no origin to measure from.
  if (from == reachable.end()) {
    const auto largest = std::max_element(
        reachable.begin(), reachable.end(),
        [](const UiItem* a, const UiItem* b) { return Area(a->rect) < Area(b->rect); });
    return (*largest)->object;
  }
  // Reference units point up; the direction is given down the screen.
  const glm::vec2 direction{static_cast<float>(dx), static_cast<float>(-dy)};
  const glm::vec2 origin = Centre((*from)->rect);
  const UiItem* best = nullptr;
  float bestScore = 0.0f;
  for (const UiItem* item : reachable) {
    const glm::vec2 offset = Centre(item->rect) - origin;
    // The distance ahead in the direction of travel, negative for controls behind.
    const float along = offset.x * direction.x + offset.y * direction.y;
    // The one-unit threshold also drops controls level with the current one, whose centres may
    // differ by rounding.
    if (item == *from || along <= 1.0f) {
      continue;
    }
    // The distance to the side counts double: a control 100 ahead in line scores 100, while one 40
    // ahead and 50 aside scores 140 and loses.
    const float across = std::fabs(offset.x * direction.y - offset.y * direction.x);
    // Straight ahead wins over a nearer control far to the side.
    const float score = along + 2.0f * across;
    // The strict comparison keeps the earlier item, the one drawn first, when scores are equal.
    if (best == nullptr || score < bestScore) {
      best = item;
      bestScore = score;
    }
  }
  return best != nullptr ? best->object : (*from)->object;
}

engine::SceneObject* StepHighlight(const std::vector<UiItem>& items,
                                   const engine::SceneObject* current, int steps) {
  std::vector<const UiItem*> reachable = ReachableControls(items);
  if (reachable.empty()) {
    return nullptr;
  }
  // Top down first (reference units point up), then each control joins the row above it when
  // its centre is close enough, and the rows read from the left.
  std::sort(reachable.begin(), reachable.end(),
            [](const UiItem* a, const UiItem* b) { return Centre(a->rect).y > Centre(b->rect).y; });
  // The row is the centre height of the control that opened it, shared by the controls that join.
  struct Place {
    float row = 0.0f;
    float x = 0.0f;
    engine::SceneObject* object = nullptr;
  };
  std::vector<Place> reading;
  for (const UiItem* item : reachable) {
    const glm::vec2 centre = Centre(item->rect);
    // Measured from the row's first control, so a staircase of small drops cannot chain into one
    // row. With heights of 40 and centres at 500, 490 and 440, the second is 10 below and joins,
    // while the third is 60 below, more than 20, and opens a new row.
    const bool newRow =
        reading.empty() || reading.back().row - centre.y > 0.5f * item->rect.Size().y;
    // The row's value is copied unchanged, which lets the sort below compare rows for exact
    // equality.
    reading.push_back({newRow ? centre.y : reading.back().row, centre.x, item->object});
  }
  // Stable, so controls with the same row and x keep their order from the first sort.
  std::stable_sort(reading.begin(), reading.end(), [](const Place& a, const Place& b) {
    return a.row != b.row ? a.row > b.row : a.x < b.x;
  });
  const auto count = static_cast<int>(reading.size());
  const auto at = std::find_if(reading.begin(), reading.end(),
                               [current](const Place& place) { return place.object == current; });
  int index = steps >= 0 ? 0 : count - 1;
  if (at != reading.end()) {
    // The remainder of a negative number is negative in C++, hence the added count: from index 1
    // of 5, -3 steps give -2, then 3. The count is not zero, as an empty list returned earlier.
    index = ((static_cast<int>(at - reading.begin()) + steps) % count + count) % count;
  }
  return reading[static_cast<std::size_t>(index)].object;
}

}  // namespace backend
