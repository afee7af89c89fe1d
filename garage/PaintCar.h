// A free try-out of a car's paint: the player picks a body colour and a gloss on the car's paint
// material and keeps or undoes them; nothing is paid and nothing is saved, so the car shows its
// saved paint again the next time the garage puts it on show. On the garage's try-out panel,
// which serves locked cars; the garage points CarColorMat at the paint of the car on show.
// Every write to the material is made only when it has that property.
#pragma once

#include "platform/engine/Color.h"
#include "platform/engine/ColorPicker.h"
#include "platform/engine/Component.h"
#include "platform/engine/MeshRenderer.h"
#include "platform/engine/ObjectRef.h"
#include "platform/engine/Slider.h"

class PaintCar : public engine::Component {
 public:
  static const engine::ComponentType& StaticType();
  const engine::ComponentType& Type() const override { return StaticType(); }

  // Authored.
  engine::ComponentRef<engine::Slider> slider;  // the gloss
  engine::ComponentRef<engine::ColorPicker> MainColorPicker;
  engine::ComponentRef<engine::ColorPicker> EmmisionColorPicker;  // may be left out
  // The paint under edit: the material of this renderer.
  engine::ComponentRef<engine::MeshRenderer> CarColorMat;
  // What the paint was when the panel opened, to undo to; all zero while nothing is kept.
  float Smoothness = 1.0f;
  engine::Color CurrentColor{0.0f, 0.0f, 0.0f, 0.0f};
  engine::Color CurrentEmmisionColor{0.0f, 0.0f, 0.0f, 0.0f};

  // The pickers start from the paint as it is, which is kept to undo to; the slider shows its
  // gloss without reporting it; the main picker shows.
  void OpenEditingPanel();
  void ChangeColor(const engine::Color& color);
  void ChangeEmmisionColor(const engine::Color& color);
  void SetReflection(float value);
  // Keep (true) leaves the edited paint on the car; undo (false) puts back what was kept. Then
  // nothing is kept, both pickers forget their colour and the main picker hides.
  void AppyColor(bool Bool);

 private:
  engine::Material* Paint() const;
};
