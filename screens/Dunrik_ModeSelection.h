// Controller of the mode selection scene: lists the mode manager's modes as entries (copies of a
// template in a list, or fixed slots), marks the locked ones, and on a tap records the mode in
// GameManager and moves on through the loading routine. Built once at screen start, rebuilt by
// ReloadUI; lives as long as its scene.
#pragma once

#include <string>
#include <vector>

#include "core/Modes_Data.h"
#include "core/SaveData.h"
#include "core/Scenes.h"
#include "flow/ScreenFlow.h"
#include "platform/engine/AudioSource.h"
#include "platform/engine/Component.h"
#include "platform/engine/ObjectRef.h"
#include "platform/engine/TemplateRef.h"
#include "screens/ModeItem.h"
#include "screens/ShowType.h"

class Dunrik_ModeSelection : public engine::Component {
 public:
  static const engine::ComponentType& StaticType();
  const engine::ComponentType& Type() const override { return StaticType(); }

  // Authored. PreviousScene: the back control and the back key; NextScene: after a mode tap.
  ScreenFlow flow{.PreviousScene = Scenes::MainMenu, .NextScene = Scenes::LevelSelection};
  ShowType selectedType = ShowType::list;
  engine::ObjectRef SinglePanel;  // its children are the fixed slots, one per mode, in mode order
  engine::ObjectRef ListPanel;
  bool showName = true;         // false: the entries' texts are hidden
  engine::ObjectRef ModesList;  // its layout group, if any, places its entries
  engine::TemplateOf<ModeItem> ModeItemTemplate;
  bool dynamicList = true;  // list style: entries are copies of ModeItemTemplate
  engine::ComponentRef<engine::AudioSource> ButtonClick;

  // Index-aligned with modesData once CacheButtons has run; empty for an entry without a
  // ModeItem.
  std::vector<engine::ComponentRef<ModeItem>> modeItems;
  // The mode manager's own list (not a copy), taken at screen start.
  SharedList<Modes_Data> modesData;

  // Takes the mode list and has the manager re-evaluate the unlock conditions (which saves).
  // False, with the error "Modes Data not defined", when there are no modes.
  bool InitializeModesData();
  // Builds the entries and wires their buttons. With fewer fixed slots than modes it logs
  // "Modes items are less than Defined Modes in Gameplay" and wires none.
  void CacheButtons();
  // Shows each entry's lock state: a locked mode's button is not tappable and shows its lock
  // mark and watch-ad control.
  void CheckConditions();
  // Records the mode in GameManager, shows the loading panel and starts the loading routine.
  void PlayMode(const std::string& modeName);
  // Leaves for PreviousScene at once: no loading panel, no advertisement.
  void BackBtn();
  // For reward actions; "Mode not found" for a name the manager does not hold; saves.
  void UnlockMode(const std::string& modeName);
  void ReloadUI();
  void ShowAds(const std::string& SceneName);

 protected:
  // Screen start, once per scene.
  void OnStart() override;
  // Every frame: a press of the back key that no dialog took leaves at once.
  void OnUpdate() override;

 private:
  std::vector<engine::SceneObject*> EntryObjects();
  std::vector<engine::SceneObject*> BuildListEntries();
  void WireEntry(const ModeItem& item, const std::string& modeName);
};
