// Showing the car on show: its display object alone, its bars filling towards its attributes,
// its lock state with what it requires and its price, the browsing controls, and its looks.
#include <algorithm>

#include "core/SaveData.h"
#include "garage/CarUnlocks.h"
#include "garage/Dunrik_PlayerSelection.h"
#include "platform/engine/Engine.h"
#include "platform/vehicle/CarController.h"

namespace {

constexpr std::string_view kCurrentPlayerKey = "CurrentPlayer";

// Greys a control out while it stays visible; a button left unassigned in the scene is skipped.
void SetInteractable(const engine::ComponentRef<engine::Button>& button, bool interactable) {
  if (button) {
    button->SetInteractable(interactable);
  }
}

// Hides or shows the button's whole object, unlike SetInteractable, which leaves it on screen.
void SetShown(const engine::ComponentRef<engine::Button>& button, bool shown) {
  if (button) {
    button->Owner().SetActive(shown);
  }
}

}  // namespace

// Redraws the whole screen for the car numbered current, so it has to run again after current or
// that car's lock state changes. PurchaseItem clears Locked before calling it for that reason.
void Dunrik_PlayerSelection::GetPlayerInfo() {
  // The helpers below index Players and the save records by current without a check of their own,
  // so an empty roster or a number out of range has to stop here.
  if (current < 0 || current >= CarCount()) {
    return;
  }
  for (int p = 0; p < CarCount(); ++p) {
    engine::SetShown(Players[static_cast<std::size_t>(p)].PlayerObject, p == current);
  }
  // The previous car's fill is ended first, so that two routines never drive the same bars.
  StopRoutines();
  StartRoutine(LerpPlayerAttributes());
  const PlayerAttributes& car = Players[static_cast<std::size_t>(current)];
  if (Selection_UI.NameText) {
    Selection_UI.NameText->SetText(car.Name);
  }
  if (car.Locked) {
    ShowLocked(car);
  } else {
    ShowUnlocked(car);
  }
  ShowBrowsing();
  ShowLook();
}

void Dunrik_PlayerSelection::ShowLocked(const PlayerAttributes& car) {
  const Selection_Elements& ui = Selection_UI;
  SetShown(ui.BuyButton, true);
  SetShown(ui.TryColours, true);
  for (const auto* button : {&ui.PaintButton, &ui.WheelsButton, &ui.LogoButton, &ui.PlayBtn}) {
    SetInteractable(*button, false);
  }
  engine::SceneObject* badge =
      ui.currencyRequired ? ui.currencyRequired->Owner().Parent() : nullptr;
  if (badge != nullptr) {
    badge->SetActive(true);
  }
  // A Level condition replaces the text gathered so far and a currency condition adds to it. Coins
  // "A", a met Level, then Gems "B" reads "Level Unlocked" followed by "B".
  std::string info;
  for (const Unlock_Conditions& condition : car.conditions) {
    const bool level = condition.requiredType == RequiredType::Level;
    if (ShowUnlockConditions) {
      if (level) {
        info = ConditionMet(condition, car.modeType) ? "Level Unlocked" : condition.info;
      } else {
        info += condition.info;
      }
    }
    // Every pass overwrites the badge, so the last condition settles it; a car without conditions
    // keeps it shown from above.
    if (badge != nullptr) {
      badge->SetActive(!level);
    }
    if (!level && ui.currencyRequired) {
      ui.currencyRequired->SetText(std::to_string(condition.amount));
      if (ui.currencyIcon) {
        ui.currencyIcon->sprite = condition.requiredType == RequiredType::Gems
                                      ? "textures/ui/gem.png"
                                      : "textures/ui/coin.png";
      }
    }
  }
  if (ui.InfoText) {
    ui.InfoText->SetText(info);
  }
  engine::SetShown(ui.ChosenMark, false);
}

void Dunrik_PlayerSelection::ShowUnlocked(const PlayerAttributes& car) {
  const Selection_Elements& ui = Selection_UI;
  SetShown(ui.BuyButton, false);
  SetShown(ui.TryColours, false);
  for (const auto* button : {&ui.PaintButton, &ui.WheelsButton, &ui.LogoButton}) {
    SetInteractable(*button, true);
  }
  // From here the paint methods, which reach the material through PaintUnderEdit, work on this
  // car.
  CarColorMat = car.PaintMat;
  if (ui.currencyRequired && ui.currencyRequired->Owner().Parent() != nullptr) {
    ui.currencyRequired->Owner().Parent()->SetActive(false);
  }
  if (ui.InfoText) {
    ui.InfoText->SetText("");
  }
  // Car 0 counts as chosen until the setting has been written.
  const bool chosen = current == GetEngine().Settings().GetInt(kCurrentPlayerKey, 0);
  if (!chosen) {
    SetInteractable(ui.PlayBtn, true);
  }
  engine::SetShown(ui.ChosenMark, chosen);
}

// The ends of the roster do not wrap: with three cars, car 0 disables Previous and car 2 disables
// Next.
void Dunrik_PlayerSelection::ShowBrowsing() {
  SetInteractable(Selection_UI.PrevBtn, current > 0);
  SetInteractable(Selection_UI.NextBtn, current < CarCount() - 1);
}

// The car on show wears its saved paint, the wheel set on show (its fitted one, unless the list
// previews another) and its chosen logo; the try-out edits its paint. Done once it is shown: a
// car shown for the first time fits the chosen car's wheels as it is created.
void Dunrik_PlayerSelection::ShowLook() {
  if (vehicle::CarController* controller = ShownController()) {
    const PlayerCarSettings& saved = Record(current);
    controller->SetColor(saved.MainClolor, saved.EmmisionClolor, saved.Shiness);
  }
  FitShownWheels();
  ShowLogoOnCar(ChosenLogo(current));
  LabelOptions();
  if (TryPaint) {
    TryPaint->CarColorMat = Players[static_cast<std::size_t>(current)].PaintMat;
  }
}

engine::Routine Dunrik_PlayerSelection::LerpPlayerAttributes() {
  const Selection_Elements& ui = Selection_UI;
  // The order must match the values in targets, which are paired with the bars by position.
  const auto bars = {&ui.Speed_Bar, &ui.Handling_Bar, &ui.Acceleration_Bar};
  // Read from the car on show at every frame.
  const auto targets = [this] {
    const PlayerAttributes& car = Players[static_cast<std::size_t>(current)];
    // Attributes are on a scale of 100 and fills on a scale of 1, so 85 fills 0.85 of a bar.
    return std::vector<float>{car.Speed / 100.0f, car.Handling / 100.0f, car.Acceleration / 100.0f};
  };
  double elapsed = 0.0;
  while (elapsed < kAttributeSeconds) {
    const double delta = GetEngine().Time().Delta().value;
    // A frame longer than a second would otherwise carry the bar past its target.
    const float factor = static_cast<float>(std::min(delta, 1.0));
    const std::vector<float> values = targets();
    std::size_t i = 0;
    for (const auto* bar : bars) {
      if (*bar) {
        engine::Image& image = *bar->Get();
        image.SetFillAmount(image.fillAmount + (values[i] - image.fillAmount) * factor);
      }
      // Counted for a missing bar too, so the later bars keep their own values.
      ++i;
    }
    elapsed += delta;
    co_await engine::NextFrame{};
  }
  const std::vector<float> values = targets();
  std::size_t i = 0;
  for (const auto* bar : bars) {
    if (*bar) {
      bar->Get()->SetFillAmount(values[i]);
    }
    ++i;
  }
}
