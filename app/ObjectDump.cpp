/*
 * Writes a scene as text by visiting its objects and putting each on one line: path, visibility,
 * component names, then the columns its components call for. DumpLoadedScenes goes through the
 * engine's scenes and DumpScene through one scene's objects; DumpObject writes the line and leaves
 * the value column to DumpValue. Columns are set apart by two spaces.
 */
#include "app/ObjectDump.h"

#include <nlohmann/json.hpp>

#include "platform/engine/Button.h"
#include "platform/engine/ColorPicker.h"
#include "platform/engine/ComponentType.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/ScrollSnapList.h"
#include "platform/engine/Slider.h"
#include "platform/engine/Text.h"
#include "platform/engine/Toggle.h"

namespace {

// What a slider, scroll-snap list or colour picker holds, so a script's dump shows its effect.
void DumpValue(const engine::SceneObject& object, std::ostream& out) {
  // Three separate tests, so an object with more than one of these components gets a value for
  // each.
  if (const auto* slider = object.GetComponent<engine::Slider>()) {
    out << "  value " << slider->value;
  }
  if (const auto* list = object.GetComponent<engine::ScrollSnapList>()) {
    out << "  panel " << list->CurrentPanel() << " of " << list->PanelCount();
  }
  if (const auto* picker = object.GetComponent<engine::ColorPicker>()) {
    const engine::Color color = picker->CurrentColor();
    out << "  colour " << color.r << " " << color.g << " " << color.b << " " << color.a;
  }
}

void DumpObject(const engine::SceneObject& object, std::ostream& out) {
  out << object.Path() << "  " << (object.ActiveInHierarchy() ? "shown" : "hidden") << "  [";
  const auto& components = object.Components();
  for (std::size_t i = 0; i < components.size(); ++i) {
    out << (i > 0 ? ", " : "") << components[i]->Type().Name();
  }
  out << "]";
  // A button is looked for first: an object with both a button and a toggle shows the button's
  // state and no on or off.
  if (const auto* button = object.GetComponent<engine::Button>()) {
    out << "  " << (button->interactable ? "interactable" : "not-interactable");
  } else if (const auto* toggle = object.GetComponent<engine::Toggle>()) {
    out << "  " << (toggle->interactable ? "interactable" : "not-interactable")
        << (toggle->isOn ? " on" : " off");
  }
  DumpValue(object, out);
  // The replace handler turns bytes that are not valid UTF-8 into U+FFFD, where the default one
  // would throw and cut the dump short.
  if (const auto* text = object.GetComponent<engine::Text>()) {
    // JSON quoting keeps a line per object whatever the text holds.
    out << "  "
        << nlohmann::json(text->text)
               .dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
  }
  out << "\n";
}

}  // namespace

void DumpScene(const engine::Scene& scene, std::ostream& out) {
  out << "# scene " << scene.Name() << "\n";
  scene.ForEach([&out](engine::SceneObject& object) { DumpObject(object, out); });
}

void DumpLoadedScenes(const engine::Engine& engine, std::ostream& out) {
  for (const engine::Scene* scene : engine.LoadedScenes()) {
    DumpScene(*scene, out);
  }
}
