/*
 * Ties one action's row to the engine's input bindings. A click only starts a capture for its
 * slot; the result comes back through the bindings, whose revision OnUpdate compares with the one
 * last shown before ShowBindings rewrites the texts. The row keeps no copy of the controls, just
 * that revision number.
 */
#include "screens/BindingRow.h"

#include <string>

#include "platform/engine/ComponentType.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/SceneObject.h"

namespace {

// The order must match the key, altKey, pad arrays built in OnCreate and ShowBindings, since one
// index picks both the button and its slot.
constexpr std::array<engine::BindingSlot, engine::kBindingSlotCount> kSlots{
    engine::BindingSlot::Key, engine::BindingSlot::AltKey, engine::BindingSlot::Pad};

engine::Text* TextOf(const engine::Button* button) {
  return button != nullptr ? button->Owner().GetComponent<engine::Text>() : nullptr;
}

}  // namespace

const engine::ComponentType& BindingRow::StaticType() {
  using Self = BindingRow;
  static const engine::ComponentType type = engine::ComponentType::Define<Self>("BindingRow")
                                                .Field("action", &Self::action)
                                                .Field("label", &Self::label)
                                                .Field("key", &Self::key)
                                                .Field("altKey", &Self::altKey)
                                                .Field("pad", &Self::pad);
  return type;
}

void BindingRow::OnCreate() {
  // Back is the default value of action, so it marks a row whose action was left out. Its buttons
  // get no click actions.
  if (action == engine::Key::Back) {
    engine::LogError("The settings row " + Owner().Name() + " names no rebindable action");
    return;
  }
  const std::array<engine::Button*, engine::kBindingSlotCount> buttons{key.Get(), altKey.Get(),
                                                                       pad.Get()};
  for (std::size_t i = 0; i < buttons.size(); ++i) {
    if (buttons[i] == nullptr) {
      continue;
    }
    // The row lives as long as its buttons, which are its children.
    buttons[i]->onClick.AddAction(
        [this, slot = kSlots[i]] { GetEngine().Bindings().StartCapture(action, slot); });
  }
}

void BindingRow::OnShow() {
  ShowBindings();
}

void BindingRow::OnUpdate() {
  // shownRevision_ starts at -1 and is set by each ShowBindings, so an unchanged row costs one
  // comparison per frame.
  if (GetEngine().Bindings().Revision() != shownRevision_) {
    ShowBindings();
  }
}

void BindingRow::ShowBindings() {
  engine::InputBindings& bindings = GetEngine().Bindings();
  shownRevision_ = bindings.Revision();
  if (engine::Text* text = label.Get()) {
    text->SetText(std::string(engine::ActionLabel(action)));
  }
  // A row without a rebindable action still gets its label, but its control texts stay as they
  // were.
  if (action == engine::Key::Back) {
    return;
  }
  const auto capture = bindings.Capture();
  const std::array<engine::Button*, engine::kBindingSlotCount> buttons{key.Get(), altKey.Get(),
                                                                       pad.Get()};
  for (std::size_t i = 0; i < buttons.size(); ++i) {
    if (engine::Text* text = TextOf(buttons[i])) {
      // Both action and slot must match: while the alternative key is being captured, that button
      // alone shows the dots and the other two keep their control names.
      const bool waiting = capture && capture->first == action && capture->second == kSlots[i];
      text->SetText(waiting ? "..."
                            : engine::ControlLabel(kSlots[i], bindings.Control(action, kSlots[i])));
    }
  }
}
