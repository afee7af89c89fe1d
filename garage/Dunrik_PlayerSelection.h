// Controller of the garage scene: the player's cars one at a time on a turning platform, with
// their attribute bars, lock states and requirements; buying or claiming a locked car, choosing
// the car to drive ("CurrentPlayer") and leaving for mode selection; and the customisation of an
// unlocked car: wheel sets and logos bought once per car and then free to fit, paint paid for at
// every apply. Ownership, the fitted wheels and the paint are in the save file when an operation
// returns; the chosen logo of car N is the setting "CurrentLogo" + N. Lives as long as its scene;
// the cars' lock states are recomputed at every screen start.
#pragma once

#include <string>
#include <vector>

#include "core/PlayerCarSettings.h"
#include "core/SaveData.h"
#include "flow/ScreenFlow.h"
#include "garage/CarTurntable.h"
#include "garage/PaintCar.h"
#include "garage/PlayerAttributes.h"
#include "garage/Selection_Elements.h"
#include "garage/Unlock_Conditions.h"
#include "platform/engine/Button.h"
#include "platform/engine/ColorPicker.h"
#include "platform/engine/Component.h"
#include "platform/engine/MeshRenderer.h"
#include "platform/engine/ObjectRef.h"
#include "platform/engine/Routine.h"
#include "platform/engine/ScrollSnapList.h"
#include "platform/engine/Slider.h"
#include "platform/engine/Text.h"

namespace vehicle {
class CarController;
}

class Dunrik_PlayerSelection : public engine::Component {
 public:
  static const engine::ComponentType& StaticType();
  const engine::ComponentType& Type() const override { return StaticType(); }

  // The attribute bars' fill towards a car's values, on game time.
  static constexpr double kAttributeSeconds = 2.0;
  // A paint costs 2300 plus a number drawn from 200 to 1000 on the run's random source.
  static constexpr int kPaintBase = 2300;
  static constexpr int kPaintDrawLow = 200;
  static constexpr int kPaintDrawHigh = 1000;

  // Authored. PreviousScene: the back control and the back key, at once; NextScene: the Drive
  // control's loading routine, with an interstitial.
  ScreenFlow flow{.PreviousScene = Scenes::MainMenu, .NextScene = Scenes::ModeSelection};
  Selection_Elements Selection_UI;
  bool ShowUnlockConditions = true;
  // The cars, by number; more than the save file keeps records for are left out.
  std::vector<PlayerAttributes> Players;
  engine::ComponentRef<CarTurntable> Turntable;

  // Authored, customisation. Prices are coins, by option index.
  engine::ComponentRef<engine::Button> ApplyPaint;
  engine::ObjectRef PaintPanel;  // holds the pickers and the gloss slider
  engine::ComponentRef<engine::ScrollSnapList> WheelsPanel;  // a panel per wheel set
  std::vector<int> WheelsPrices;
  engine::ComponentRef<engine::Text> WheelsPriceText;
  engine::ComponentRef<engine::Button> EquipWheels;           // fits the set on show, when owned
  engine::ComponentRef<engine::ScrollSnapList> TexturePanel;  // a panel per logo
  std::vector<int> TexturesPrices;
  engine::ComponentRef<engine::Text> TexturePriceText;
  engine::ComponentRef<engine::Button> EquipLogo;  // chooses the logo on show, when owned
  engine::ComponentRef<engine::Slider> slider;     // the gloss
  engine::ComponentRef<engine::ColorPicker> MainColorPicker;
  engine::ComponentRef<engine::ColorPicker> EmmisionColorPicker;
  // Child i is wheel item i; its "Cube" child's first child is the item's marker.
  engine::ObjectRef TyresParent;
  engine::ComponentRef<PaintCar> TryPaint;  // the free try-out, pointed at the car on show

  // Run time.
  int current = 0;  // the car on show
  // The roster's own list of unlocked cars (Dunrik_PlayerManager), not a copy.
  SharedList<int> unlockedPlayers;
  // The charge Buy asked to confirm: Coins or Gems and the amount (0: nothing to pay).
  Unlock_Conditions selectedItem;
  int CurrentTexture = 0;  // the logo the logo list shows
  // The paint under edit: the car on show's, once it is unlocked.
  engine::ComponentRef<engine::MeshRenderer> CarColorMat;

  // The cars the garage shows: the authored ones that have a save record.
  int CarCount() const;
  // Car number p's save record; p must be below CarCount.
  PlayerCarSettings& Record(int p) const;
  bool IsUnlocked(int p) const;

  // Roster.
  void SetPlayers();
  void GetPlayerInfo();
  void Next();
  void Previous();
  void Buy();
  void PurchaseItem();
  void PlayLevel();
  void LevelStart();
  void BackBtn();
  void LoadCurrencyUI();
  void ShowAds(const std::string& SceneName);

  // Wheels and logos.
  void updateWheelsModel(int n, int m);
  void BuyTyres();
  void SaveWheels();
  void CloseWheels();
  void GoToPanelTexture();
  void UpdateTextures(int n, int m);
  void SetTexture();
  void BuyTexture();
  void CloseTextures();

  // Paint.
  void OpenEditingPanel();
  void ChangeColor(const engine::Color& color);
  void ChangeEmmisionColor(const engine::Color& color);
  void SetReflection(float value);
  void CanApplyPaint();
  void AppyColor(bool Bool);

 protected:
  // Once per scene: gives every car wheel set 0 and logo 0, saves, makes the display cars and
  // puts the wheel list on the chosen car's wheels.
  void OnCreate() override;
  // The screen's first frame: the lock states and the car on show.
  void OnStart() override;
  // Every frame: a press of the back key that no panel took leaves at once.
  void OnUpdate() override;

 private:
  engine::Routine LerpPlayerAttributes();
  void ReportAuthoringFaults() const;
  void MakeDisplayCars();
  void LockState(int p);
  void ShowLocked(const PlayerAttributes& car);
  void ShowUnlocked(const PlayerAttributes& car);
  void ShowBrowsing();
  void ShowLook();
  void ShowCar(int direction);
  // The checks of Buy: true when every condition is met, with the charge they ask in
  // selectedItem; false with the failing conditions' texts in BuyMessage.
  bool CheckRequirements();
  void ShowMessage(const std::string& text, bool success);
  void Charge(const Unlock_Conditions& charge);
  // What an option costs and whether the shown car owns it, for the wheel and logo lists.
  bool OwnsWheels(int set) const;
  bool OwnsLogo(int logo) const;
  bool BuyOption(int option, const std::vector<int>& prices, std::vector<int>& owned,
                 const engine::ComponentRef<engine::Button>& buyButton);
  engine::SceneObject* DisplayCar(int p) const;
  vehicle::CarController* ShownController() const;
  void FitShownWheels() const;
  void ShowLogoOnCar(int logo);
  void LabelOptions();
  int ChosenLogo(int p);
  engine::Material* PaintUnderEdit() const;

  int pendingCar_ = -1;  // the car selectedItem is for, until it is confirmed once
};
