/*
 * Edits one paint material in place and can roll it back. OpenEditingPanel copies the material's
 * colour, emission and gloss into the component's fields. The change methods then write straight
 * to the material and leave those fields alone, so AppyColor can either keep the edits or write
 * the fields back. An undo returns to the last OpenEditingPanel, so that call has to come before
 * the edits.
 */
#include "garage/PaintCar.h"

#include "platform/engine/ComponentType.h"

namespace {

constexpr const char* kColor = "_Color";
constexpr const char* kEmission = "_EmissionColor";
constexpr const char* kGloss = "_ReflectionGlossiness";
// Marks a colour as not kept. Opaque black still counts as kept, because its alpha is 1.
constexpr engine::Color kNothing{0.0f, 0.0f, 0.0f, 0.0f};

}  // namespace

const engine::ComponentType& PaintCar::StaticType() {
  using Self = PaintCar;
  static const engine::ComponentType type =
      engine::ComponentType::Define<Self>("PaintCar")
          .Field("slider", &Self::slider)
          .Field("MainColorPicker", &Self::MainColorPicker)
          .Field("EmmisionColorPicker", &Self::EmmisionColorPicker)
          .Field("CarColorMat", &Self::CarColorMat)
          .Operation("OpenEditingPanel", &Self::OpenEditingPanel)
          .Operation("ChangeColor", &Self::ChangeColor)
          .Operation("ChangeEmmisionColor", &Self::ChangeEmmisionColor)
          .Operation("SetReflection", &Self::SetReflection)
          .Operation("AppyColor", &Self::AppyColor);
  return type;
}

// Looks the material up on every call, so pointing CarColorMat at another car takes effect at
// once. The result points into the renderer and is null when the reference gives none.
engine::Material* PaintCar::Paint() const {
  engine::MeshRenderer* renderer = CarColorMat.Get();
  return renderer != nullptr ? &renderer->material : nullptr;
}

void PaintCar::OpenEditingPanel() {
  if (engine::Material* paint = Paint()) {
    if (paint->HasColor(kColor)) {
      CurrentColor = paint->GetColor(kColor);
      if (MainColorPicker) {
        MainColorPicker->SetStartingColor(CurrentColor);
      }
    }
    if (paint->HasColor(kEmission)) {
      CurrentEmmisionColor = paint->GetColor(kEmission);
      if (EmmisionColorPicker) {
        EmmisionColorPicker->SetStartingColor(CurrentEmmisionColor);
      }
    }
    if (paint->HasFloat(kGloss)) {
      Smoothness = paint->GetFloat(kGloss);
      if (slider) {
        slider->SetValueWithoutNotify(Smoothness);
      }
    }
  }
  if (MainColorPicker) {
    MainColorPicker->Show();
  }
}

void PaintCar::ChangeColor(const engine::Color& color) {
  if (engine::Material* paint = Paint(); paint != nullptr && paint->HasColor(kColor)) {
    paint->SetColor(kColor, color);
  }
}

void PaintCar::ChangeEmmisionColor(const engine::Color& color) {
  if (engine::Material* paint = Paint(); paint != nullptr && paint->HasColor(kEmission)) {
    paint->SetColor(kEmission, color);
  }
}

void PaintCar::SetReflection(float value) {
  if (engine::Material* paint = Paint(); paint != nullptr && paint->HasFloat(kGloss)) {
    paint->SetFloat(kGloss, value);
  }
}

void PaintCar::AppyColor(bool Bool) {
  engine::Material* paint = Paint();
  if (!Bool && paint != nullptr) {
    if (paint->HasColor(kColor) && CurrentColor != kNothing) {
      paint->SetColor(kColor, CurrentColor);
    }
    if (paint->HasColor(kEmission) && CurrentEmmisionColor != kNothing) {
      paint->SetColor(kEmission, CurrentEmmisionColor);
    }
    // Unlike the colours, the gloss has no empty value to test, so the property check alone
    // decides.
    if (paint->HasFloat(kGloss)) {
      paint->SetFloat(kGloss, Smoothness);
    }
  }
  // Cleared after keep and undo alike, so a later undo cannot put back colours from an earlier
  // opening.
  CurrentColor = kNothing;
  CurrentEmmisionColor = kNothing;
  for (const auto& picker : {MainColorPicker, EmmisionColorPicker}) {
    if (picker) {
      picker->SetBufferColorNull();
    }
  }
  if (MainColorPicker) {
    MainColorPicker->Hide();
  }
}
