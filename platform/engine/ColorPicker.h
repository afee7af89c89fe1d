// A colour picker: hue, saturation and value, chosen on the window's hue bar and
// saturation-value square with the pointer, or nudged one channel at a time with keys and the
// d-pad (a press picks the next channel); alpha stays as it was given. Every change of the
// colour, as the player drags, runs onColorChanged with the new colour.
// It remembers the colour it last held across hiding and showing; SetBufferColorNull forgets
// it, so the next showing starts from startingColor. Showing it is no change and reports
// nothing.
#pragma once

#include "platform/engine/Color.h"
#include "platform/engine/Component.h"
#include "platform/engine/ComponentType.h"
#include "platform/engine/Event.h"

namespace engine {

// Hue 0 to 1 around the colour circle (0 and 1 are red), saturation and value 0 to 1.
struct Hsv {
  float h = 0.0f;
  float s = 0.0f;
  float v = 1.0f;

  bool operator==(const Hsv&) const = default;
};

// The hue of a grey, and the hue and saturation of black, are not in the colour; they are
// taken from keep, so a picker dragged through grey or black keeps its place.
Hsv HsvOf(const Color& color, const Hsv& keep = {});
Color ColorOf(const Hsv& hsv, float alpha);

enum class PickerChannel { Hue, Saturation, Value };

class ColorPicker : public Component {
 public:
  static const ComponentType& StaticType();
  const ComponentType& Type() const override { return StaticType(); }

  // A nudge moves the hue by a 36th of the circle, saturation and value by a 20th.
  static constexpr float kHueStep = 1.0f / 36.0f;
  static constexpr float kShareStep = 0.05f;

  // Authored.
  Color startingColor{1.0f, 1.0f, 1.0f, 1.0f};
  // Whether the pointer, keys and d-pad change it; SetColor always does.
  bool interactable = true;
  // Runs with the new colour at every change.
  Event onColorChanged{ArgKind::Color};

  // The colour the next showing starts from when nothing is remembered; while nothing is,
  // also the colour it holds now.
  void SetStartingColor(const Color& color);
  // Components are clamped to 0..1. SetColor notifies, and only when the colour changed;
  // SetColorWithoutNotify only sets it.
  void SetColor(const Color& color);
  void SetColorWithoutNotify(const Color& color);
  // The pointer's drag: the colour of the hue, saturation and value (clamped), alpha kept;
  // notifies as SetColor does. The player's: nothing happens while the picker is hidden or not
  // interactable, as with Nudge.
  void SetHsv(const Hsv& hsv);
  // Shows or hides the picker's object.
  void Show();
  void Hide();
  // Forgets the remembered colour: the next showing starts from startingColor.
  void SetBufferColorNull();

  // Keys and the d-pad: the channel they move, and a move of it by steps (hue goes round).
  PickerChannel ActiveChannel() const { return channel_; }
  void NextChannel();
  void Nudge(int steps);

  // The colour it holds, and the same as hue, saturation and value.
  Color CurrentColor() const;
  Hsv CurrentHsv() const;
  bool Remembers() const { return remembered_; }

 protected:
  void OnShow() override;

 private:
  // Starts remembering from the starting colour, unless it already remembers a colour.
  void Remember();
  void Change(const Color& color, const Hsv& hsv);

  bool remembered_ = false;
  Color color_;
  Hsv hsv_;
  PickerChannel channel_ = PickerChannel::Hue;
};

}  // namespace engine
