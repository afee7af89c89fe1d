// Controller of the level selection scene: shows the current mode's levels as a list of buttons
// or one at a time, starts the chosen level through the loading routine and unlocks the first
// locked level for a rewarded video watched to the end.
// Lives as long as its scene: built once on screen start, rebuilt after each completed video.
#pragma once

#include <string>
#include <vector>

#include "core/LevelRecords.h"
#include "core/Scenes.h"
#include "flow/MessagePopup.h"
#include "flow/ScreenFlow.h"
#include "platform/engine/AudioSource.h"
#include "platform/engine/Button.h"
#include "platform/engine/Component.h"
#include "platform/engine/Image.h"
#include "platform/engine/ObjectRef.h"
#include "platform/engine/Routine.h"
#include "platform/engine/TemplateRef.h"
#include "platform/engine/Text.h"
#include "screens/LevelListItem.h"
#include "screens/ShowType.h"
#include "screens/WatchAdSettings.h"

struct Modes_Data;

class Dunrik_LevelSelection : public engine::Component {
 public:
  static const engine::ComponentType& StaticType();
  const engine::ComponentType& Type() const override { return StaticType(); }

  // Authored. PreviousScene: back control and back key, at once; NextScene: through the
  // loading routine.
  ScreenFlow flow{.PreviousScene = Scenes::ModeSelection, .NextScene = Scenes::GamePlay};
  // The pop-up's message line ("message"); its parent object is the pop-up.
  MessagePopup popup;
  // Picture paths, index 0 for level 1; one per list button.
  std::vector<std::string> LevelImages;
  std::vector<std::string> LevelLockImages;
  ShowType selectedType = ShowType::list;
  engine::ObjectRef SinglePanel;
  engine::ObjectRef ListPanel;
  bool showName = true;  // list style: "Level N" on each button, else the text is hidden
  WatchAdSettings watchAdSettings;
  engine::ObjectRef LevelsPanel;  // single style: the fixed level buttons
  engine::ComponentRef<engine::Text> levelName;
  engine::ObjectRef lockStatus;  // single style: shown on a level that cannot be started
  engine::ObjectRef LevelsList;  // list style: parent of the level buttons, and their layout
  engine::TemplateOf<LevelListItem> LevelItem;
  bool dynamicList = true;  // list style: build the buttons from LevelItem
  engine::ComponentRef<engine::AudioSource> ButtonClick;

  // Rebuilt by CacheButtons: the level buttons in level order (index 0 = level 1).
  std::vector<engine::ComponentRef<engine::Button>> LevelButtons;
  int currentIndex = 0;    // single style: index of the shown level
  int unlockedLevels = 0;  // the mode's count, copied on each refresh
  int PlayableLevels = 0;  // the mode's total level count
  int levelToUnlock = 0;   // 1-based level that a completed rewarded video unlocks
  engine::ObjectRef watchAdInstance;

  void CacheButtons();
  void LevelsInit();
  // Places the watch-ad control on a level button; index is the level's 0-based index.
  void InstantiateWatchAd(engine::SceneObject& parent, int index);
  void Next();
  void Previous();
  void Setlevel();
  // Records the level and starts loading; a level outside 1 to PlayableLevels is refused with
  // an error and the screen stays as it is.
  void PlayLevel(int level);
  void BackBtn();
  void ShowRewardedVideo();
  void RewardedVideoCompleted(bool completed, const std::string& advertiser);
  void ShowMessage(const std::string& value);
  void ShowAds(const std::string& SceneName);

 protected:
  // Screen start, once per scene.
  void OnStart() override;
  // Every frame: a press of the back key that no dialog took leaves at once.
  void OnUpdate() override;

 private:
  // Staggered appear animation of the list's buttons; one pass at a time.
  engine::Routine OnLevelAnimate();
  Modes_Data* CurrentModeData() const;
  // The current mode's playable level count; 0, with an error, for a mode without a record or
  // a definition.
  int ModeLevels() const;
  engine::SceneObject* PrepareButtonSource();
  void BuildDynamicList();
  void WireButtons();
  void InitSingleButton(engine::Button& button, int index);
  void InitListButton(engine::Button& button, int index);
  void ShowBest(const LevelListItem& item, int index) const;
  engine::Button* ShownButton() const;
  int LevelCount() const;

  engine::RoutineId animation_ = 0;
  LevelRecords records_;  // the personal bests, read once on screen start
};
