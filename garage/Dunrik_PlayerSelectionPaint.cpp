// Painting the car on show: the pickers and the gloss slider edit its paint material live, from
// the saved paint; applying pays a cost drawn anew every time and saves the paint, cancelling
// puts the saved paint back. A write to a property the material lacks is skipped, except when
// applying or cancelling.
#include <random>

#include "core/Dunrik_InventoryManager.h"
#include "core/Dunrik_SaveLoad.h"
#include "garage/Dunrik_PlayerSelection.h"
#include "garage/PaintColor.h"
#include "platform/engine/Engine.h"

namespace {

constexpr const char* kColor = "_Color";
constexpr const char* kEmission = "_EmissionColor";
constexpr const char* kGloss = "_ReflectionGlossiness";

}  // namespace

engine::Material* Dunrik_PlayerSelection::PaintUnderEdit() const {
  engine::MeshRenderer* renderer = CarColorMat.Get();
  return renderer != nullptr ? &renderer->material : nullptr;
}

void Dunrik_PlayerSelection::OpenEditingPanel() {
  engine::Material* paint = PaintUnderEdit();
  if (!IsUnlocked(current) || paint == nullptr) {
    return;
  }
  const PlayerCarSettings& saved = Record(current);
  if (paint->HasColor(kColor) && MainColorPicker) {
    MainColorPicker->SetStartingColor(saved.MainClolor);
  }
  if (paint->HasColor(kEmission) && EmmisionColorPicker) {
    EmmisionColorPicker->SetStartingColor(saved.EmmisionClolor);
  }
  if (paint->HasFloat(kGloss) && slider) {
    slider->SetValueWithoutNotify(saved.Shiness);
  }
  engine::SetShown(PaintPanel, true);
  for (const auto* picker : {&EmmisionColorPicker, &MainColorPicker}) {
    if (*picker) {
      picker->Get()->Show();
    }
  }
  CanApplyPaint();
}

void Dunrik_PlayerSelection::ChangeColor(const engine::Color& color) {
  if (engine::Material* paint = PaintUnderEdit(); paint != nullptr && paint->HasColor(kColor)) {
    paint->SetColor(kColor, color);
  }
  CanApplyPaint();
}

void Dunrik_PlayerSelection::ChangeEmmisionColor(const engine::Color& color) {
  if (engine::Material* paint = PaintUnderEdit(); paint != nullptr && paint->HasColor(kEmission)) {
    paint->SetColor(kEmission, color);
  }
  CanApplyPaint();
}

void Dunrik_PlayerSelection::SetReflection(float value) {
  if (engine::Material* paint = PaintUnderEdit(); paint != nullptr && paint->HasFloat(kGloss)) {
    paint->SetFloat(kGloss, value);
  }
}

// Applying is offered only for a change of colour; the gloss alone does not count.
void Dunrik_PlayerSelection::CanApplyPaint() {
  const engine::Material* paint = PaintUnderEdit();
  if (!ApplyPaint || paint == nullptr || current >= CarCount()) {
    return;
  }
  const PlayerCarSettings& saved = Record(current);
  ApplyPaint->SetInteractable(!(SameColor(saved.MainClolor, paint->GetColor(kColor)) &&
                                SameColor(saved.EmmisionClolor, paint->GetColor(kEmission))));
}

void Dunrik_PlayerSelection::AppyColor(bool Bool) {
  engine::Material* paint = PaintUnderEdit();
  if (paint != nullptr && IsUnlocked(current)) {
    PlayerCarSettings& saved = Record(current);
    if (Bool) {
      std::uniform_int_distribution<int> draw(kPaintDrawLow, kPaintDrawHigh);
      const int cost = kPaintBase + draw(GetEngine().Random());
      Dunrik_InventoryManager* inventory = Dunrik_InventoryManager::Instance();
      if (inventory == nullptr || inventory->Coins() < cost) {
        // The edit stays on the car until it is shown again; nothing is saved.
        ShowMessage("You Don't Have Enough Coins!", false);
      } else {
        inventory->AddCoin(-cost);
        saved.MainClolor = paint->GetColor(kColor);
        saved.EmmisionClolor = paint->GetColor(kEmission);
        saved.Shiness = slider ? slider->value : saved.Shiness;
        Dunrik_SaveLoad::SaveProgress();
        ShowMessage("Paint Has Been Done Successfully For " + std::to_string(cost) + " Coins",
                    true);
      }
      LoadCurrencyUI();
    } else {
      paint->SetColor(kColor, saved.MainClolor);
      paint->SetColor(kEmission, saved.EmmisionClolor);
      // As a drag would: the slider's listener puts the gloss back.
      if (slider) {
        slider->SetValue(saved.Shiness);
      }
    }
  }
  for (const auto* picker : {&MainColorPicker, &EmmisionColorPicker}) {
    if (*picker) {
      picker->Get()->SetBufferColorNull();
      picker->Get()->Hide();
    }
  }
  engine::SetShown(PaintPanel, false);
}
