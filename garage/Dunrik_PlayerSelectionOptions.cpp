// The wheel sets and logos of the car on show: the lists preview the option they settle on, on
// the car itself; an option is bought once per car for coins and then fitted or chosen free, and
// only an owned one can be. Closing a list without fitting puts the car's own option back.
#include <algorithm>

#include "core/Dunrik_InventoryManager.h"
#include "core/Dunrik_SaveLoad.h"
#include "core/GameManager.h"
#include "garage/Dunrik_PlayerSelection.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/vehicle/CarController.h"

namespace {

constexpr std::string_view kNotEnoughCoins = "You Don't Have Enough Coins!";
constexpr std::string_view kWheelSets = "Wheel Models";

bool Contains(const std::vector<int>& list, int value) {
  return std::find(list.begin(), list.end(), value) != list.end();
}

void ShowBuyControl(const engine::ComponentRef<engine::Button>& button, bool shown) {
  if (button) {
    button->Owner().SetActive(shown);
  }
}

void ShowPrice(const engine::ComponentRef<engine::Text>& text, const std::vector<int>& prices,
               int option) {
  if (text && option >= 0 && option < static_cast<int>(prices.size())) {
    text->SetText(std::to_string(prices[static_cast<std::size_t>(option)]));
  }
}

// The panel that holds a list: the list's parent.
void HideListPanel(const engine::ComponentRef<engine::ScrollSnapList>& list) {
  if (list && list->Owner().Parent() != nullptr) {
    list->Owner().Parent()->SetActive(false);
  }
}

std::string LogoKey(int car) {
  return "CurrentLogo" + std::to_string(car);
}

}  // namespace

bool Dunrik_PlayerSelection::OwnsWheels(int set) const {
  return current < CarCount() && Contains(Record(current).UnlockedWheels, set);
}

bool Dunrik_PlayerSelection::OwnsLogo(int logo) const {
  return current < CarCount() && Contains(Record(current).UnlockedTextures, logo);
}

engine::SceneObject* Dunrik_PlayerSelection::DisplayCar(int p) const {
  if (p < 0 || p >= CarCount()) {
    return nullptr;
  }
  const engine::SceneObject* holder = Players[static_cast<std::size_t>(p)].PlayerObject.Get();
  return holder != nullptr && holder->ChildCount() > 0 ? holder->Child(0) : nullptr;
}

vehicle::CarController* Dunrik_PlayerSelection::ShownController() const {
  engine::SceneObject* car = DisplayCar(current);
  return car != nullptr ? car->GetComponent<vehicle::CarController>() : nullptr;
}

// The car on show wears the set the garage has on show (CurrentTyres): the list's preview, and
// the fitted set when the car comes on show.
void Dunrik_PlayerSelection::FitShownWheels() const {
  if (vehicle::CarController* controller = ShownController()) {
    controller->SetTyres(false);
  }
}

void Dunrik_PlayerSelection::updateWheelsModel(int n, int /*m*/) {
  GameManager::Instance().CurrentTyres = n;
  if (const engine::SceneObject* items = TyresParent.Get()) {
    for (std::size_t i = 0; i < items->ChildCount(); ++i) {
      const engine::SceneObject* cube = items->Child(i)->FindChild("Cube");
      if (cube != nullptr && cube->ChildCount() > 0) {
        cube->Child(0)->SetActive(static_cast<int>(i) == n);
      }
    }
  }
  const bool owned = OwnsWheels(n);
  ShowBuyControl(Selection_UI.BuyWheelsButton, !owned);
  if (!owned) {
    ShowPrice(WheelsPriceText, WheelsPrices, n);
  }
  if (EquipWheels) {
    EquipWheels->SetInteractable(owned);
  }
  FitShownWheels();
}

bool Dunrik_PlayerSelection::BuyOption(int option, const std::vector<int>& prices,
                                       std::vector<int>& owned,
                                       const engine::ComponentRef<engine::Button>& buyButton) {
  Dunrik_InventoryManager* inventory = Dunrik_InventoryManager::Instance();
  if (inventory == nullptr || option < 0 || option >= static_cast<int>(prices.size())) {
    engine::LogError("The garage has no price for option " + std::to_string(option));
    return false;
  }
  const int price = prices[static_cast<std::size_t>(option)];
  if (inventory->Coins() < price) {
    ShowMessage(std::string(kNotEnoughCoins), false);
    LoadCurrencyUI();
    return false;
  }
  if (Contains(owned, option)) {
    return false;
  }
  inventory->AddCoin(-price);
  owned.push_back(option);
  ShowBuyControl(buyButton, false);
  ShowMessage("Purchased Successfully", true);
  LoadCurrencyUI();
  return true;
}

void Dunrik_PlayerSelection::BuyTyres() {
  if (!IsUnlocked(current)) {
    return;
  }
  const int set = GameManager::Instance().CurrentTyres;
  if (BuyOption(set, WheelsPrices, Record(current).UnlockedWheels, Selection_UI.BuyWheelsButton)) {
    if (EquipWheels) {
      EquipWheels->SetInteractable(true);
    }
    SaveWheels();
  }
}

void Dunrik_PlayerSelection::SaveWheels() {
  const int set = GameManager::Instance().CurrentTyres;
  if (!IsUnlocked(current) || !OwnsWheels(set)) {
    return;
  }
  Record(current).Wheels = set;
  Dunrik_SaveLoad::SaveProgress();
  HideListPanel(WheelsPanel);
}

void Dunrik_PlayerSelection::CloseWheels() {
  HideListPanel(WheelsPanel);
  if (current >= CarCount()) {
    return;
  }
  // Hidden, the list settles at once and shows the fitted set again.
  if (WheelsPanel) {
    WheelsPanel->GoToPanel(Record(current).Wheels);
  } else {
    GameManager::Instance().CurrentTyres = Record(current).Wheels;
    FitShownWheels();
  }
}

int Dunrik_PlayerSelection::ChosenLogo(int p) {
  return GetEngine().Settings().GetInt(LogoKey(p), 0);
}

// Texture k of the option on logo material k; a material past the option's textures keeps its
// own, and a car without logo materials changes nothing.
void Dunrik_PlayerSelection::ShowLogoOnCar(int logo) {
  if (current >= CarCount()) {
    return;
  }
  const PlayerAttributes& car = Players[static_cast<std::size_t>(current)];
  if (logo < 0 || logo >= static_cast<int>(car.Logos.size())) {
    return;
  }
  const std::vector<std::string>& textures = car.Logos[static_cast<std::size_t>(logo)].Logos;
  for (std::size_t k = 0; k < car.LogoMats.size() && k < textures.size(); ++k) {
    if (engine::MeshRenderer* decal = car.LogoMats[k].Get()) {
      decal->material.SetMainTexture(textures[k]);
    }
  }
}

void Dunrik_PlayerSelection::GoToPanelTexture() {
  if (TexturePanel) {
    TexturePanel->GoToPanel(ChosenLogo(current));
  }
}

void Dunrik_PlayerSelection::UpdateTextures(int n, int /*m*/) {
  CurrentTexture = n;
  const bool owned = OwnsLogo(n);
  ShowBuyControl(Selection_UI.BuyTextureButton, !owned);
  if (!owned) {
    ShowPrice(TexturePriceText, TexturesPrices, n);
  }
  if (EquipLogo) {
    EquipLogo->SetInteractable(owned);
  }
  ShowLogoOnCar(n);
}

void Dunrik_PlayerSelection::SetTexture() {
  if (!IsUnlocked(current) || !OwnsLogo(CurrentTexture)) {
    return;
  }
  GetEngine().Settings().SetInt(LogoKey(current), CurrentTexture);
  HideListPanel(TexturePanel);
}

void Dunrik_PlayerSelection::BuyTexture() {
  if (!IsUnlocked(current)) {
    return;
  }
  if (BuyOption(CurrentTexture, TexturesPrices, Record(current).UnlockedTextures,
                Selection_UI.BuyTextureButton)) {
    if (EquipLogo) {
      EquipLogo->SetInteractable(true);
    }
    Dunrik_SaveLoad::SaveProgress();
    SetTexture();
  }
}

void Dunrik_PlayerSelection::CloseTextures() {
  HideListPanel(TexturePanel);
  // Hidden, the list settles at once and lays the chosen logo on the car again.
  if (TexturePanel) {
    TexturePanel->GoToPanel(ChosenLogo(current));
  } else {
    CurrentTexture = ChosenLogo(current);
    ShowLogoOnCar(CurrentTexture);
  }
}

// The lists' panels name the car's own options: a wheel panel's "Name" reads its set's name, a
// logo panel's "Picture" shows the logo.
void Dunrik_PlayerSelection::LabelOptions() {
  const PlayerAttributes& car = Players[static_cast<std::size_t>(current)];
  const engine::SceneObject* display = DisplayCar(current);
  const engine::SceneObject* sets = display != nullptr ? display->FindChild(kWheelSets) : nullptr;
  if (const engine::SceneObject* items = TyresParent.Get(); items != nullptr && sets != nullptr) {
    for (std::size_t i = 0; i < items->ChildCount() && i < sets->ChildCount(); ++i) {
      if (const engine::SceneObject* name = items->Child(i)->FindChild("Name")) {
        if (auto* text = name->GetComponent<engine::Text>()) {
          text->SetText(sets->Child(i)->Name());
        }
      }
    }
  }
  if (const engine::SceneObject* logos = TexturePanel ? &TexturePanel->Owner() : nullptr) {
    for (std::size_t i = 0; i < logos->ChildCount() && i < car.Logos.size(); ++i) {
      const engine::SceneObject* picture = logos->Child(i)->FindChild("Picture");
      auto* image = picture != nullptr ? picture->GetComponent<engine::Image>() : nullptr;
      if (image != nullptr && !car.Logos[i].Logos.empty()) {
        image->sprite = car.Logos[i].Logos.front();
      }
    }
  }
}
