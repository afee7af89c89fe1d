// Where the shown UI objects of the loaded scenes lie on screen this moment, in draw order
// (scene order: parents before children, later siblings on top), and which one takes a
// pointer. A scroll-snap list's panels stand where the list's row puts them, cut to the list.
// The control a tutorial step's spotlight points at (engine::Spotlight) comes again right after
// the spotlight's own dimming image, lifted over it, followed by the ring round it.
// At a UI scale above 100% a screen whose authored layout would not fit, a rectangle stretched
// with the screen whose parts would come to overlap or stick out, is scaled only as far as they
// still fit (see CollectUiItems).
// Rebuilt for every frame and every pointer event, never kept across a frame: the engine may free
// objects between them.
#pragma once

#include <optional>
#include <vector>

#include <glm/vec2.hpp>

#include "platform/backend/window/FrameSize.h"
#include "platform/engine/RectTransform.h"

namespace engine {
class ColorPicker;
class DirectionArrow;
class Engine;
class Image;
class Minimap;
class SceneObject;
class ScrollSnapList;
class Slider;
class Spotlight;
class Text;
}  // namespace engine

namespace backend {

// The reference screen for a window: 720 units high and as wide as the window's shape allows;
// at least 1280 wide, taller instead, when the window is narrower than 16:9. The UI scale (1 at
// 100%) makes every unit that many times larger, and the reference screen as many times smaller.
struct UiFrame {
  FrameSize pixels;
  float scale = 1.0f;  // pixels per reference unit
  glm::vec2 reference{kReferenceWidth, kReferenceHeight};
  float uiScale = 1.0f;

  static UiFrame For(FrameSize size, float uiScale = 1.0f);
  // Reference units (origin bottom left) to pixels (origin top left), and back.
  glm::vec2 ToPixels(const glm::vec2& point) const;
  glm::vec2 ToReference(const glm::vec2& pixel) const;
};

struct UiItem {
  engine::SceneObject* object = nullptr;
  // After the appear animations of the object and its ancestors; reference units.
  engine::UiRect rect;
  // The appear animations' combined scale, which texts and corners follow.
  float scale = 1.0f;
  engine::Image* image = nullptr;  // shown only while enabled
  engine::Text* text = nullptr;
  engine::Slider* slider = nullptr;
  engine::ScrollSnapList* scrollList = nullptr;
  engine::ColorPicker* picker = nullptr;
  engine::Minimap* minimap = nullptr;
  engine::DirectionArrow* arrow = nullptr;
  // The object itself or its nearest ancestor with a button, tick box, slider, scroll-snap list
  // or colour picker.
  engine::SceneObject* control = nullptr;
  // Takes the pointer: an enabled image, or a control without one.
  bool takesPointer = false;
  // Drawn and hit only inside clip (reference units): the panels of a scroll-snap list, which
  // slide out of its rectangle.
  bool clipped = false;
  engine::UiRect clip;
  // The object or an ancestor is a dialog (engine::Dialog) or a tutorial step's spotlight:
  // drawn over the top banner.
  bool inDialog = false;
  // A copy of a spotlight's target drawn over the spotlight's dim; the control it belongs to
  // only while the spotlight lets the target take presses.
  bool lifted = false;
  // The ring round a spotlight's target (rect is the target's): drawn, never hit.
  const engine::Spotlight* ring = nullptr;
};

// The first item of a shown dialog: everything before it is the screen beneath the dialogs.
std::vector<UiItem>::const_iterator FirstDialogItem(const std::vector<UiItem>& items);
// The last item of a shown dialog that covers the whole visible reference screen in an opaque
// plain colour: nothing drawn before it, the banner included, can be seen, so painting starts
// there (a store over the menu draws the store alone). items.end() when no dialog does.
std::vector<UiItem>::const_iterator OpaqueCover(const std::vector<UiItem>& items,
                                                const glm::vec2& reference);

// reference is the frame's reference screen and uiScale its UI scale. Where a rectangle that
// changes with the screen's size holds parts that do not overlap each other and lie within it at
// 100%, and at uiScale some would overlap or stick out, its parts are laid out and drawn at the
// largest scale at which they fit, down to 100% at the least.
std::vector<UiItem> CollectUiItems(const engine::Engine& engine, const glm::vec2& reference,
                                   float uiScale = 1.0f);

// The topmost item under the point that takes the pointer; -1 when none does.
int HitTest(const std::vector<UiItem>& items, const glm::vec2& point);

// The control the pointer at the point would press; nullptr when the topmost item has none.
engine::SceneObject* ControlAt(const std::vector<UiItem>& items, const glm::vec2& point);

// Where a player points to press the object: the centre of what is drawn of it (within a
// scroll-snap list's rectangle for its panels); none when nothing of it is drawn.
std::optional<glm::vec2> PointOn(const std::vector<UiItem>& items,
                                 const engine::SceneObject& object);

// Shown, interactable button, tick box, slider, scroll-snap list or colour picker.
bool IsInteractable(const engine::SceneObject& control);

}  // namespace backend
