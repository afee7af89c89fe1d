// Paints the collected UI items into a Dear ImGui draw list: images (picture or plain colour,
// tinted, filled from the left), control looks (hovered brighter, pressed darker and sunk,
// not interactable greyed), texts, plain sliders, colour pickers, the panels of scroll-snap
// lists cut to their list, the HUD's minimaps and direction arrows, the ring of a tutorial
// step's spotlight and the navigation highlight.
#pragma once

#include <span>
#include <vector>

#include <imgui.h>

#include "platform/backend/render/TextureCache.h"
#include "platform/backend/ui/HudPainter.h"
#include "platform/backend/ui/UiLayout.h"
#include "platform/backend/ui/UiText.h"

namespace backend {

// Which controls the pointer and the navigation touch this frame.
struct UiInteraction {
  const engine::SceneObject* hovered = nullptr;
  const engine::SceneObject* pressed = nullptr;
  const engine::SceneObject* highlighted = nullptr;
  double seconds = 0.0;  // real time, for the highlight's pulse
};

enum class ControlLook { Plain, Normal, Hovered, Pressed, Disabled };

class UiPainter {
 public:
  UiPainter(TextureCache& textures, UiText& text)
      : textures_(textures), text_(text), hud_(textures) {}

  // Paints the items in order; a part of the collected items may be painted at a time.
  void Paint(ImDrawList& list, std::span<const UiItem> items, const UiFrame& frame,
             const UiInteraction& interaction);

 private:
  void PaintImage(ImDrawList& list, const UiItem& item, ImVec2 min, ImVec2 max, ControlLook look,
                  bool withLip);
  void PaintText(ImDrawList& list, const UiItem& item, ImVec2 min, ImVec2 max, ControlLook look);
  void PaintSlider(ImDrawList& list, const UiItem& item, ImVec2 min, ImVec2 max);
  void PushClip(ImDrawList& list, const engine::UiRect& clip) const;
  void PaintHighlight(ImDrawList& list, const UiItem& item, const UiInteraction& interaction);
  void PaintRing(ImDrawList& list, const UiItem& item, ImVec2 min, ImVec2 max,
                 const UiInteraction& interaction);

  TextureCache& textures_;
  UiText& text_;
  HudPainter hud_;
  const UiFrame* frame_ = nullptr;
};

}  // namespace backend
