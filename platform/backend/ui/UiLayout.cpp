#include "platform/backend/ui/UiLayout.h"

#include <algorithm>

#include <glm/common.hpp>
#include <glm/vector_relational.hpp>

#include "platform/engine/AppearAnimation.h"
#include "platform/engine/Button.h"
#include "platform/engine/ColorPicker.h"
#include "platform/engine/Dialog.h"
#include "platform/engine/DirectionArrow.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Image.h"
#include "platform/engine/Minimap.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/ScrollSnapList.h"
#include "platform/engine/Slider.h"
#include "platform/engine/Spotlight.h"
#include "platform/engine/Text.h"
#include "platform/engine/Toggle.h"

namespace backend {
namespace {

// Uniform scale then offset: how the appear animations above an object move its rectangle.
struct Placement {
  float scale = 1.0f;
  glm::vec2 offset{0.0f};

  glm::vec2 Apply(const glm::vec2& point) const { return point * scale + offset; }
  // This placement after a scale about a centre.
  Placement ScaledAbout(const glm::vec2& centre, float by) const {
    return {scale * by, offset + scale * (centre - by * centre)};
  }
};

// The UI components of one object, found in one pass over its components: the collector
// visits every shown object of the loaded scenes, the 3D world's too, in every frame.
struct UiParts {
  engine::RectTransform* rect = nullptr;
  engine::AppearAnimation* appear = nullptr;
  engine::Image* image = nullptr;
  engine::Text* text = nullptr;
  engine::Slider* slider = nullptr;
  engine::ScrollSnapList* scrollList = nullptr;
  engine::ColorPicker* picker = nullptr;
  engine::Minimap* minimap = nullptr;
  engine::DirectionArrow* arrow = nullptr;
  engine::Button* button = nullptr;
  engine::Toggle* toggle = nullptr;
  engine::Dialog* dialog = nullptr;
  engine::Spotlight* spotlight = nullptr;

  // A button, tick box, slider, scroll-snap list or colour picker.
  bool IsControl() const {
    return button != nullptr || toggle != nullptr || slider != nullptr || scrollList != nullptr ||
           picker != nullptr;
  }
};

// The first component of the type, as GetComponent finds it.
template <typename T>
void Take(T*& slot, engine::Component& component) {
  if (slot == nullptr && &component.Type() == &T::StaticType()) {
    slot = static_cast<T*>(&component);
  }
}

UiParts PartsOf(const engine::SceneObject& object) {
  UiParts parts;
  for (const auto& owned : object.Components()) {
    engine::Component& component = *owned;
    Take(parts.rect, component);
    Take(parts.appear, component);
    Take(parts.image, component);
    Take(parts.text, component);
    Take(parts.slider, component);
    Take(parts.scrollList, component);
    Take(parts.picker, component);
    Take(parts.minimap, component);
    Take(parts.arrow, component);
    Take(parts.button, component);
    Take(parts.toggle, component);
    Take(parts.dialog, component);
    Take(parts.spotlight, component);
  }
  return parts;
}

// Where drawing and the pointer are cut off; nothing is, unless on.
struct Clip {
  bool on = false;
  engine::UiRect rect;

  Clip Within(const engine::UiRect& other) const {
    if (!on) {
      return {true, other};
    }
    return {true, {glm::max(rect.min, other.min), glm::min(rect.max, other.max)}};
  }
};

// Reference units a fitted part may stick out or overlap by: the rounding of laid-out edges.
constexpr float kFitTolerance = 0.5f;
// The UI scale is lowered in steps of this much until a crowded screen fits.
constexpr float kFitStep = 0.05f;

bool Within(const engine::UiRect& inner, const engine::UiRect& outer) {
  return inner.min.x >= outer.min.x - kFitTolerance && inner.min.y >= outer.min.y - kFitTolerance &&
         inner.max.x <= outer.max.x + kFitTolerance && inner.max.y <= outer.max.y + kFitTolerance;
}

bool Overlap(const engine::UiRect& a, const engine::UiRect& b) {
  return a.min.x < b.max.x - kFitTolerance && b.min.x < a.max.x - kFitTolerance &&
         a.min.y < b.max.y - kFitTolerance && b.min.y < a.max.y - kFitTolerance;
}

// The rectangle an object's parts are laid out in: where it lies (reference units before the
// placement), where it would lie at 100% (authored) and the scale its parts are laid out at.
struct Layout {
  engine::UiRect rect;
  engine::UiRect authored;
  float scale = 1.0f;
};

// The shown parts of an object with UI rectangles, and how they lie at 100%: the faults a fit
// looks for are those they do not have there. A dialog lies over the parts drawn before it by
// design; a part drawn after it must stay clear of it.
class PartsFit {
 public:
  PartsFit(const engine::SceneObject& object, const engine::UiRect& authored) {
    for (std::size_t i = 0; i < object.ChildCount(); ++i) {
      const engine::SceneObject& child = *object.Child(i);
      if (const auto* rect = child.GetComponent<engine::RectTransform>();
          rect != nullptr && child.ActiveSelf()) {
        rects_.push_back(rect);
        authored_.push_back(rect->Resolve(authored));
        inside_.push_back(Within(authored_.back(), authored));
        dialog_.push_back(child.GetComponent<engine::Dialog>() != nullptr);
      }
    }
  }

  // Whether the parts laid out in the rectangle overlap or stick out where they did not.
  bool Fits(const engine::UiRect& rect) const {
    std::vector<engine::UiRect> laid;
    laid.reserve(rects_.size());
    for (std::size_t i = 0; i < rects_.size(); ++i) {
      laid.push_back(rects_[i]->Resolve(rect));
      if (inside_[i] && !Within(laid[i], rect)) {
        return false;
      }
    }
    for (std::size_t i = 0; i < laid.size(); ++i) {
      for (std::size_t j = i + 1; j < laid.size(); ++j) {
        if (!dialog_[j] && Overlap(laid[i], laid[j]) && !Overlap(authored_[i], authored_[j])) {
          return false;
        }
      }
    }
    return true;
  }

 private:
  std::vector<const engine::RectTransform*> rects_;
  std::vector<engine::UiRect> authored_;
  std::vector<bool> inside_;
  std::vector<bool> dialog_;
};

// The largest scale, from the layout's down to 1, at which the object's parts fit in the room
// its rectangle takes on screen; only a rectangle that changes with the screen can crowd them.
float FitScale(const engine::SceneObject& object, const Layout& layout) {
  const glm::vec2 room = layout.rect.Size() * layout.scale;
  if (layout.scale <= 1.0f || object.ChildCount() == 0 ||
      glm::all(glm::lessThanEqual(glm::abs(layout.rect.Size() - layout.authored.Size()),
                                  glm::vec2(kFitTolerance)))) {
    return layout.scale;
  }
  const PartsFit parts(object, layout.authored);
  for (float scale = layout.scale; scale > 1.0f; scale -= kFitStep) {
    if (parts.Fits({layout.rect.min, layout.rect.min + room / scale})) {
      return scale;
    }
  }
  return 1.0f;
}

// Whether the object is the ancestor or lies beneath it.
bool IsWithin(const engine::SceneObject* object, const engine::SceneObject& ancestor) {
  for (; object != nullptr; object = object->Parent()) {
    if (object == &ancestor) {
      return true;
    }
  }
  return false;
}

class Collector {
 public:
  explicit Collector(std::vector<UiItem>& items) : items_(items) {}

  void Visit(engine::SceneObject& object, const Layout& parent, Placement placement,
             engine::SceneObject* control, const Clip& clip, bool inDialog) {
    if (!object.ActiveSelf()) {
      return;
    }
    VisitShown(object, parent, placement, control, clip, inDialog);
  }

  // Lifts the topmost spotlight's target over the spotlight's dim and rings it; once every
  // object is visited. The target's items follow each other, as its subtree is drawn in one go.
  void LiftSpotlightTarget() {
    const engine::SceneObject* target = spotlight_ != nullptr ? spotlight_->Target() : nullptr;
    if (target == nullptr) {
      return;
    }
    const auto within = [target](const UiItem& item) { return IsWithin(item.object, *target); };
    const auto first = std::find_if(items_.begin(), items_.end(), within);
    if (first == items_.end()) {
      return;
    }
    const auto end = std::find_if_not(first, items_.end(), within);
    UiItem ring;
    ring.object = &spotlight_->Owner();
    ring.rect = first->rect;
    ring.ring = spotlight_;
    // A target drawn after the spotlight is over it already.
    if (first - items_.begin() >= static_cast<std::ptrdiff_t>(spotlightEnd_)) {
      ring.inDialog = (end - 1)->inDialog;
      items_.insert(end, ring);
      return;
    }
    // Over the spotlight, and so over the banner too.
    std::vector<UiItem> lifted(first, end);
    for (UiItem& copy : lifted) {
      copy.lifted = true;
      copy.inDialog = true;
      if (!spotlight_->targetTakesPresses) {
        copy.control = nullptr;
      }
    }
    ring.inDialog = true;
    lifted.push_back(ring);
    items_.insert(items_.begin() + static_cast<std::ptrdiff_t>(spotlightEnd_), lifted.begin(),
                  lifted.end());
  }

 private:
  void VisitShown(engine::SceneObject& object, const Layout& parent, Placement placement,
                  engine::SceneObject* control, const Clip& clip, bool inDialog) {
    const UiParts parts = PartsOf(object);
    const engine::UiRect rect = parts.rect ? parts.rect->Resolve(parent.rect) : parent.rect;
    const engine::UiRect authored =
        parts.rect ? parts.rect->Resolve(parent.authored) : parent.authored;
    if (parts.appear != nullptr) {
      placement = placement.ScaledAbout((rect.min + rect.max) * 0.5f, parts.appear->Scale());
    }
    if (placement.scale <= 0.0f) {
      return;
    }
    if (parts.IsControl()) {
      control = &object;
    }
    // A tutorial step's spotlight dims the banner with the screen, as a dialog does.
    inDialog = inDialog || parts.dialog != nullptr || parts.spotlight != nullptr;
    Add(object, parts, rect, placement, control, clip, inDialog);
    // The last one seen is drawn over the others.
    if (parts.spotlight != nullptr) {
      spotlight_ = parts.spotlight;
      spotlightEnd_ = items_.size();
    }
    const engine::ScrollSnapList* list = parts.scrollList;
    if (list == nullptr) {
      Layout inner{rect, authored, parent.scale};
      // Only a UI rectangle lays out parts; the 3D world's objects pass the layout through.
      const float fit = parts.rect != nullptr ? FitScale(object, inner) : inner.scale;
      if (fit < inner.scale) {
        // Laid out in more room and drawn smaller by as much, within the same rectangle.
        inner.rect.max = rect.min + rect.Size() * (inner.scale / fit);
        placement = placement.ScaledAbout(rect.min, fit / inner.scale);
        inner.scale = fit;
      }
      for (std::size_t i = 0; i < object.ChildCount(); ++i) {
        Visit(*object.Child(i), inner, placement, control, clip, inDialog);
      }
      return;
    }
    // Each panel in its own frame along the row, cut to the list.
    const Clip panelClip = clip.Within({placement.Apply(rect.min), placement.Apply(rect.max)});
    for (std::size_t i = 0; i < object.ChildCount(); ++i) {
      const int panel = static_cast<int>(i);
      Visit(*object.Child(i),
            {list->PanelFrame(panel, rect), list->PanelFrame(panel, authored), parent.scale},
            placement, control, panelClip, inDialog);
    }
  }

  void Add(engine::SceneObject& object, const UiParts& parts, const engine::UiRect& rect,
           const Placement& placement, engine::SceneObject* control, const Clip& clip,
           bool inDialog) {
    UiItem item;
    item.object = &object;
    item.rect = {placement.Apply(rect.min), placement.Apply(rect.max)};
    item.clipped = clip.on;
    item.clip = clip.rect;
    item.scale = placement.scale;
    item.image = parts.image != nullptr && parts.image->enabled ? parts.image : nullptr;
    item.text = parts.text;
    item.slider = parts.slider;
    item.scrollList = parts.scrollList;
    item.picker = parts.picker;
    item.minimap = parts.minimap;
    item.arrow = parts.arrow;
    if (item.image == nullptr && item.text == nullptr && item.slider == nullptr &&
        item.minimap == nullptr && item.arrow == nullptr && control != &object) {
      return;
    }
    item.control = control;
    item.takesPointer = item.image != nullptr || control == &object;
    item.inDialog = inDialog;
    items_.push_back(item);
  }

  std::vector<UiItem>& items_;
  const engine::Spotlight* spotlight_ = nullptr;
  std::size_t spotlightEnd_ = 0;  // where the items drawn over the spotlight's own begin
};

}  // namespace

UiFrame UiFrame::For(FrameSize size, float uiScale) {
  UiFrame frame;
  frame.pixels = size;
  frame.uiScale = uiScale;
  if (size.width > 0 && size.height > 0) {
    const float width = static_cast<float>(size.width);
    const float height = static_cast<float>(size.height);
    // Scaled by the height; a window narrower than the reference shape is scaled by its width
    // instead, so the authored screen never loses its sides.
    frame.scale = uiScale * std::min(height / kReferenceHeight, width / kReferenceWidth);
    frame.reference = {width / frame.scale, height / frame.scale};
  }
  return frame;
}

glm::vec2 UiFrame::ToPixels(const glm::vec2& point) const {
  return {point.x * scale, (reference.y - point.y) * scale};
}

glm::vec2 UiFrame::ToReference(const glm::vec2& pixel) const {
  return {pixel.x / scale, reference.y - pixel.y / scale};
}

std::vector<UiItem> CollectUiItems(const engine::Engine& engine, const glm::vec2& reference,
                                   float uiScale) {
  std::vector<UiItem> items;
  Collector collector(items);
  const Layout screen{{{0.0f, 0.0f}, reference}, {{0.0f, 0.0f}, reference * uiScale}, uiScale};
  for (const engine::Scene* scene : engine.LoadedScenes()) {
    for (std::size_t i = 0; i < scene->RootCount(); ++i) {
      collector.Visit(*scene->Root(i), screen, Placement{}, nullptr, Clip{}, false);
    }
  }
  collector.LiftSpotlightTarget();
  return items;
}

std::vector<UiItem>::const_iterator FirstDialogItem(const std::vector<UiItem>& items) {
  return std::find_if(items.begin(), items.end(), [](const UiItem& item) { return item.inDialog; });
}

std::vector<UiItem>::const_iterator OpaqueCover(const std::vector<UiItem>& items,
                                                const glm::vec2& reference) {
  // Rounding of a rectangle stretched over the screen, in reference units.
  constexpr float kEdge = 0.01f;
  for (auto it = items.end(); it != items.begin();) {
    --it;
    const engine::Image* image = it->image;
    // A picture may have clear pixels, and a bar or a clipped panel leaves part of it open.
    if (it->inDialog && image != nullptr && image->enabled && image->sprite.empty() &&
        image->color.a >= 1.0f && image->fillAmount >= 1.0f && !it->clipped &&
        it->rect.min.x <= kEdge && it->rect.min.y <= kEdge &&
        it->rect.max.x >= reference.x - kEdge && it->rect.max.y >= reference.y - kEdge) {
      return it;
    }
  }
  return items.end();
}

int HitTest(const std::vector<UiItem>& items, const glm::vec2& point) {
  for (int i = static_cast<int>(items.size()) - 1; i >= 0; --i) {
    const UiItem& item = items[static_cast<std::size_t>(i)];
    if (item.takesPointer && item.rect.Contains(point) &&
        (!item.clipped || item.clip.Contains(point))) {
      return i;
    }
  }
  return -1;
}

engine::SceneObject* ControlAt(const std::vector<UiItem>& items, const glm::vec2& point) {
  const int hit = HitTest(items, point);
  return hit >= 0 ? items[static_cast<std::size_t>(hit)].control : nullptr;
}

std::optional<glm::vec2> PointOn(const std::vector<UiItem>& items,
                                 const engine::SceneObject& object) {
  for (const UiItem& item : items) {
    if (item.object != &object) {
      continue;
    }
    glm::vec2 min = item.rect.min;
    glm::vec2 max = item.rect.max;
    if (item.clipped) {
      min = glm::max(min, item.clip.min);
      max = glm::min(max, item.clip.max);
    }
    if (min.x > max.x || min.y > max.y) {
      return std::nullopt;
    }
    return 0.5f * (min + max);
  }
  return std::nullopt;
}

bool IsInteractable(const engine::SceneObject& control) {
  if (!control.ActiveInHierarchy()) {
    return false;
  }
  if (const auto* button = control.GetComponent<engine::Button>()) {
    return button->interactable;
  }
  if (const auto* toggle = control.GetComponent<engine::Toggle>()) {
    return toggle->interactable;
  }
  if (const auto* list = control.GetComponent<engine::ScrollSnapList>()) {
    return list->interactable;
  }
  if (const auto* picker = control.GetComponent<engine::ColorPicker>()) {
    return picker->interactable;
  }
  const auto* slider = control.GetComponent<engine::Slider>();
  return slider != nullptr && slider->interactable;
}

}  // namespace backend
