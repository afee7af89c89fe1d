/*
 * Turns the current mode's saved progress into level buttons and acts on their presses. OnStart
 * fixes PlayableLevels and loads the personal bests, then CacheButtons fills LevelButtons in
 * number order and wires them, and LevelsInit reads the unlocked count and sets how each button
 * looks and whether it reacts. CacheButtons has to run before LevelsInit, because both styles work
 * from LevelButtons, where position i stands for level i + 1. A press ends in PlayLevel or, on the
 * watch-ad control, in ShowRewardedVideo, whose completed video raises the unlocked count and runs
 * the same two steps again.
 */
#include "screens/Dunrik_LevelSelection.h"

#include <algorithm>
#include <charconv>
#include <optional>
#include <utility>

#include "core/Dunrik_ModeManager.h"
#include "core/GameManager.h"
#include "economy/Dunrik_AdsManager.h"
#include "platform/engine/AppearAnimation.h"
#include "platform/engine/ComponentType.h"
#include "platform/engine/Engine.h"
#include "platform/engine/LayoutGroup.h"
#include "platform/engine/Log.h"
#include "platform/engine/RectPresetExtensions.h"
#include "platform/engine/RectTransform.h"

namespace {

// Added once per list child, so the children start to appear after 0.5 s, 1.0 s, 1.5 s and so on.
constexpr float kAnimationStepSeconds = 0.5f;
constexpr std::string_view kAdNotAvailable = "Ad Not Available !";

void LogRewardLine(int level) {
  engine::LogInfo("Level Selection Call Back Give Rewards  " + std::to_string(level));
}

void LogScreenError(const std::string& text) {
  engine::LogError("Level selection: " + text);
}

// The level number an object's name gives; nullopt when the name is not a whole number.
std::optional<int> LevelNumberOf(const engine::SceneObject& object) {
  // The whole name has to be digits, with an optional leading minus: "12" gives 12, while "12a"
  // stops before the end and "Level 3" fails at its first character. A number too large for int is
  // refused through the error code.
  const std::string& name = object.Name();
  int value = 0;
  const auto [end, error] = std::from_chars(name.data(), name.data() + name.size(), value);
  if (name.empty() || error != std::errc() || end != name.data() + name.size()) {
    return std::nullopt;
  }
  return value;
}

// Every shown button on the object or beneath it, depth first.
void CollectShownButtons(engine::SceneObject& object, std::vector<engine::Button*>& out) {
  // An inactive object ends the search for its whole subtree, so panels and buttons must be
  // switched on before the search starts.
  if (!object.ActiveInHierarchy()) {
    return;
  }
  if (auto* button = object.GetComponent<engine::Button>()) {
    out.push_back(button);
  }
  // The search goes on below a button it has found, so a button nested inside a level button is
  // collected as well.
  for (std::size_t i = 0; i < object.ChildCount(); ++i) {
    CollectShownButtons(*object.Child(i), out);
  }
}

// Gives the image the level's picture; a list without one for the level leaves it as it is.
void ApplyPicture(engine::Image& image, const std::vector<std::string>& pictures, int index,
                  std::string_view what) {
  // Index 0 is level 1, hence the + 1 in the message. The index must not be negative, since only
  // the upper end is checked.
  if (index < static_cast<int>(pictures.size())) {
    image.sprite = pictures[static_cast<std::size_t>(index)];
  } else {
    LogScreenError("no " + std::string(what) + " for level " + std::to_string(index + 1));
  }
}

}  // namespace

const engine::ComponentType& Dunrik_LevelSelection::StaticType() {
  using Self = Dunrik_LevelSelection;
  // Built on the first call and kept for the life of the program. Working state such as
  // LevelButtons, currentIndex and levelToUnlock is not listed, as the screen fills it in itself.
  static const engine::ComponentType type =
      engine::ComponentType::Define<Self>("Dunrik_LevelSelection")
          .Part(&Self::flow)
          .Part(&Self::popup)
          .Field("LevelImages", &Self::LevelImages)
          .Field("LevelLockImages", &Self::LevelLockImages)
          .Field("selectedType", &Self::selectedType)
          .Field("SinglePanel", &Self::SinglePanel)
          .Field("ListPanel", &Self::ListPanel)
          .Field("showName", &Self::showName)
          .Field("watchAdSettings", &Self::watchAdSettings)
          .Field("LevelsPanel", &Self::LevelsPanel)
          .Field("levelName", &Self::levelName)
          .Field("lockStatus", &Self::lockStatus)
          .Field("LevelsList", &Self::LevelsList)
          .Field("LevelItem", &Self::LevelItem)
          .Field("dynamicList", &Self::dynamicList)
          .Field("ButtonClick", &Self::ButtonClick)
          .Operation("BackBtn", &Self::BackBtn)
          .Operation("Next", &Self::Next)
          .Operation("Previous", &Self::Previous)
          .Operation("PlayLevel", &Self::PlayLevel)
          .Operation("ShowRewardedVideo", &Self::ShowRewardedVideo)
          .Operation("ShowAds", &Self::ShowAds);
  return type;
}

void Dunrik_LevelSelection::OnStart() {
  flow.HideLoading();
  ScreenFlow::StartScreen(GetEngine());
  // The count comes first because BuildDynamicList makes that many buttons, and the records come
  // before LevelsInit because ShowBest reads them. Neither is read again when a video triggers a
  // rebuild.
  PlayableLevels = ModeLevels();
  records_ = LevelRecords::Load();
  CacheButtons();
  LevelsInit();
}

void Dunrik_LevelSelection::OnUpdate() {
  flow.BackOnKey(GetEngine());
}

// Looks the record up afresh on each call, so a caller sees the present unlocked count. The result
// can be null and has to be checked.
Modes_Data* Dunrik_LevelSelection::CurrentModeData() const {
  Dunrik_ModeManager* modes = Dunrik_ModeManager::Instance();
  return modes != nullptr ? modes->GetMode_Data(GameManager::Instance().CurrentMode) : nullptr;
}

int Dunrik_LevelSelection::ModeLevels() const {
  const std::string& name = GameManager::Instance().CurrentMode;
  Dunrik_ModeManager* modes = Dunrik_ModeManager::Instance();
  const Modes_Data* mode = CurrentModeData();
  if (mode == nullptr) {
    LogScreenError("no mode named '" + name + "'; no level can be started");
    return 0;
  }
  // The mode manager holds a defined mode's record to its definition. An undefined mode's
  // count is a saved number that no authored level backs, so none of it is offered.
  if (modes->GetMode_Definition(name) == nullptr) {
    LogScreenError("mode '" + name + "' has no definition; no level can be started");
    return 0;
  }
  // A negative count becomes 0, which leaves PlayLevel no number to accept.
  return std::max(0, mode->TotalLevels);
}

void Dunrik_LevelSelection::CacheButtons() {
  // Cleared before the container is looked up, so a missing container leaves an empty list instead
  // of the buttons of an earlier build.
  LevelButtons.clear();
  engine::SceneObject* source = PrepareButtonSource();
  if (source == nullptr) {
    LogScreenError("no container for the level buttons");
    return;
  }
  std::vector<engine::Button*> found;
  CollectShownButtons(*source, found);
  // Sorting by the parsed number puts 10 after 2, which the names compared as text would not.
  std::vector<std::pair<int, engine::Button*>> numbered;
  for (engine::Button* button : found) {
    if (const std::optional<int> level = LevelNumberOf(button->Owner())) {
      numbered.emplace_back(*level, button);
    } else {
      LogScreenError("'" + button->Owner().Path() + "' is not named by its level number");
    }
  }
  // Stable: buttons with equal numbers keep the order they were found in.
  std::stable_sort(numbered.begin(), numbered.end(),
                   [](const auto& a, const auto& b) { return a.first < b.first; });
  for (const auto& [level, button] : numbered) {
    LevelButtons.emplace_back(button->Owner().Ref(), button);
  }
  // Too few buttons is reported but not fatal: LevelCount keeps browsing within the buttons that
  // exist.
  if (selectedType == ShowType::single && static_cast<int>(LevelButtons.size()) < PlayableLevels) {
    LogScreenError(std::to_string(PlayableLevels) + " levels but only " +
                   std::to_string(LevelButtons.size()) + " level buttons");
  }
  WireButtons();
}

engine::SceneObject* Dunrik_LevelSelection::PrepareButtonSource() {
  const bool single = selectedType == ShowType::single;
  // The panel of the chosen style is shown before the search, since CollectShownButtons passes
  // over anything inactive.
  engine::SetShown(ListPanel, !single);
  engine::SetShown(SinglePanel, single);
  if (!single) {
    if (dynamicList) {
      BuildDynamicList();
    }
    return LevelsList.Get();
  }
  if (LevelsPanel) {
    // InitSingleButton hides every level button, so a rebuild would find none of them if they were
    // not switched on again here.
    for (std::size_t i = 0; i < LevelsPanel->ChildCount(); ++i) {
      LevelsPanel->Child(i)->SetActive(true);
    }
  }
  return LevelsPanel.Get();
}

void Dunrik_LevelSelection::BuildDynamicList() {
  if (!LevelsList) {
    return;
  }
  engine::Engine& engine = GetEngine();
  // The old children go first, so a rebuild does not add a second set. Without a template the list
  // therefore stays empty.
  engine.RemoveChildren(*LevelsList.Get());
  if (!LevelItem) {
    LogScreenError("no LevelItem template for the list");
    return;
  }
  for (int k = 1; k <= PlayableLevels; ++k) {
    engine::SceneObject* copy = engine.Instantiate(*LevelItem.source, LevelsList.Get());
    if (copy == nullptr) {
      break;  // the engine has logged why
    }
    // The name is the level number, which is what LevelNumberOf reads back when the buttons are
    // collected.
    copy->SetName(std::to_string(k));
  }
  if (const auto* layout = LevelsList->GetComponent<engine::LayoutGroup>()) {
    layout->Arrange();
  }
}

void Dunrik_LevelSelection::WireButtons() {
  const engine::ObjectRef self = Owner().Ref();
  for (std::size_t i = 0; i < LevelButtons.size(); ++i) {
    engine::Button* button = LevelButtons[i].Get();
    // The level follows from the position in LevelButtons, so the first button starts level 1.
    const int level = static_cast<int>(i) + 1;
    // Replaces what an earlier build set, so each button carries exactly these two.
    button->onClick.SetAction([self, this, level] {
      // The reference to the owner is tested before the captured this is used, because a press may
      // arrive after the screen is gone.
      if (self) {
        PlayLevel(level);
      }
    });
    button->onClick.AddAction([click = ButtonClick] {
      if (click) {
        click->Play();
      }
    });
  }
}

void Dunrik_LevelSelection::LevelsInit() {
  const Modes_Data* mode = CurrentModeData();
  // Read on every refresh, so a level unlocked a moment ago counts at once. Without a mode record
  // it is 0.
  unlockedLevels = mode != nullptr ? mode->unlockedLevels : 0;
  const bool single = selectedType == ShowType::single;
  for (std::size_t i = 0; i < LevelButtons.size(); ++i) {
    if (engine::Button* button = LevelButtons[i].Get()) {
      if (single) {
        InitSingleButton(*button, static_cast<int>(i));
      } else {
        InitListButton(*button, static_cast<int>(i));
      }
    }
  }
  // Runs after the loop, which has hidden all the buttons and set the interactable flags that
  // Setlevel reads for the lock. currentIndex is kept, so a rebuild shows the same level again.
  if (single) {
    Setlevel();
  }
  // A rebuild starts the staggered animation over instead of running two passes at once.
  if (animation_ != 0) {
    GetEngine().Timers().Stop(animation_);
  }
  animation_ = StartRoutine(OnLevelAnimate());
}

void Dunrik_LevelSelection::InitSingleButton(engine::Button& button, int index) {
  button.Owner().SetActive(false);
  // With 3 of 10 levels unlocked, indexes 0 to 2 react and index 3 gets the watch-ad control. With
  // all 10 unlocked, index 10 is outside the mode and no control is placed.
  button.SetInteractable(index < unlockedLevels && index < PlayableLevels);
  if (index == unlockedLevels && index < PlayableLevels) {
    InstantiateWatchAd(button.Owner(), index);
  }
}

void Dunrik_LevelSelection::InitListButton(engine::Button& button, int index) {
  engine::SceneObject& object = button.Owner();
  const auto* item = object.GetComponent<LevelListItem>();
  if (item == nullptr) {
    LogScreenError("'" + object.Path() + "' has no LevelListItem");
  }
  if (engine::Text* label = item != nullptr ? item->nameText.Get() : nullptr) {
    if (showName) {
      label->SetText("Level " + std::to_string(index + 1));
    } else {
      label->Owner().SetActive(false);
    }
  }
  if (item != nullptr) {
    ShowBest(*item, index);
  }
  // Each button starts out locked, with its lock shown and its picture off; the branch for
  // unlocked levels below then reverses all three.
  button.SetInteractable(false);
  engine::Image* lock = item != nullptr ? item->lockStatus.Get() : nullptr;
  if (lock != nullptr) {
    ApplyPicture(*lock, LevelLockImages, index, "locked picture");
    lock->Owner().SetActive(true);
  }
  auto* picture = object.GetComponent<engine::Image>();
  if (picture != nullptr) {
    ApplyPicture(*picture, LevelImages, index, "picture");
    picture->SetEnabled(false);
  }
  if (index < unlockedLevels && index < PlayableLevels) {
    button.SetInteractable(true);
    if (lock != nullptr) {
      lock->Owner().SetActive(false);
    }
    if (picture != nullptr) {
      picture->SetEnabled(true);
    }
  } else if (index == unlockedLevels && index < PlayableLevels) {
    InstantiateWatchAd(object, index);
  }
}

void Dunrik_LevelSelection::ShowBest(const LevelListItem& item, int index) const {
  engine::Text* text = item.bestText.Get();
  if (text == nullptr) {
    return;
  }
  // Records are kept by 1-based level number, so index 0 looks up level 1. Without a record the
  // text is hidden.
  const LevelRecord* record = records_.Find(GameManager::Instance().CurrentMode, index + 1);
  text->Owner().SetActive(record != nullptr);
  if (record != nullptr) {
    text->SetText("Best " + RecordTimeText(record->bestSeconds));
  }
}

engine::Routine Dunrik_LevelSelection::OnLevelAnimate() {
  float delay = 0.0f;
  for (std::size_t i = 0; LevelsList && i < LevelsList->ChildCount(); ++i) {
    // Handles one child per frame, so the list can change between two steps and is tested again
    // after each wait.
    co_await engine::EndOfFrame{};
    // The list may have changed while this pass waited.
    if (!LevelsList || i >= LevelsList->ChildCount()) {
      break;
    }
    // Grows before the component is looked up, so a child without an animation still uses up its
    // 0.5 s.
    delay += kAnimationStepSeconds;
    engine::SceneObject& child = *LevelsList->Child(i);
    auto* animation = child.GetComponent<engine::AppearAnimation>();
    if (animation == nullptr) {
      LogScreenError("'" + child.Path() + "' has no appear animation");
      continue;
    }
    animation->enabled = true;
    animation->startDelay = delay;
    animation->Rebuild();
    animation->Restart();
  }
}

void Dunrik_LevelSelection::InstantiateWatchAd(engine::SceneObject& parent, int index) {
  if (!watchAdSettings.showWatchAd) {
    return;
  }
  if (!watchAdSettings.watchAdTemplate) {
    LogScreenError("no watch-ad template");
    return;
  }
  engine::SceneObject* control =
      GetEngine().Instantiate(*watchAdSettings.watchAdTemplate.source, &parent);
  if (control == nullptr) {
    return;  // the engine has logged why
  }
  watchAdInstance = control->Ref();
  if (auto* rect = control->GetComponent<engine::RectTransform>()) {
    engine::RectPresetExtensions::SetPivot(*rect, watchAdSettings.watchAdPivot);
    engine::RectPresetExtensions::SetAnchor(*rect, watchAdSettings.watchAdAnchor, 0, 0);
  }
  if (auto* button = control->GetComponentInChildren<engine::Button>(true)) {
    // Reads levelToUnlock when pressed, not when wired. At most one index per pass equals
    // unlockedLevels, so there is one control and one such level.
    button->onClick.SetAction([self = Owner().Ref(), this] {
      if (self) {
        ShowRewardedVideo();
      }
    });
  } else {
    LogScreenError("the watch-ad control has no button");
  }
  // Set only once the control exists; the early returns above leave the earlier value in place.
  levelToUnlock = index + 1;
}

engine::Button* Dunrik_LevelSelection::ShownButton() const {
  // Previous sets currentIndex to -1 when there is no level to show, and an empty LevelButtons
  // makes even 0 out of range.
  if (currentIndex < 0 || currentIndex >= static_cast<int>(LevelButtons.size())) {
    return nullptr;
  }
  return LevelButtons[static_cast<std::size_t>(currentIndex)].Get();
}

// 10 levels with 8 buttons give 8; with no levels or no buttons the result is 0.
int Dunrik_LevelSelection::LevelCount() const {
  // Never past the buttons there are, however many levels the mode has.
  return std::min(PlayableLevels, static_cast<int>(LevelButtons.size()));
}

void Dunrik_LevelSelection::Setlevel() {
  engine::Button* button = ShownButton();
  if (button == nullptr) {
    LogScreenError("no level button to show at index " + std::to_string(currentIndex));
    return;
  }
  button->Owner().SetActive(true);
  if (lockStatus) {
    // The lock follows the button's own flag, so it always agrees with whether the shown level can
    // be pressed.
    lockStatus->SetActive(!button->interactable);
  }
  if (levelName) {
    levelName->SetText("LEVEL " + button->Owner().Name());
  }
}

void Dunrik_LevelSelection::Next() {
  if (engine::Button* button = ShownButton()) {
    button->Owner().SetActive(false);
  }
  // Wraps round: with 5 levels, index 4 goes to 0. The old button is hidden first, while
  // currentIndex still points to it.
  currentIndex = currentIndex >= LevelCount() - 1 ? 0 : currentIndex + 1;
  Setlevel();
}

void Dunrik_LevelSelection::Previous() {
  if (engine::Button* button = ShownButton()) {
    button->Owner().SetActive(false);
  }
  // The reverse wrap: with 5 levels, index 0 goes to 4.
  currentIndex = currentIndex <= 0 ? LevelCount() - 1 : currentIndex - 1;
  Setlevel();
}

void Dunrik_LevelSelection::PlayLevel(int level) {
  // An authored call may name any number; only the mode's own levels are ever recorded.
  if (level < 1 || level > PlayableLevels) {
    LogScreenError("level " + std::to_string(level) + " is not one of the " +
                   std::to_string(PlayableLevels) + " levels of mode " +
                   GameManager::Instance().CurrentMode);
    return;
  }
  // Stored before the loading routine starts, so the choice is in place by the time the next scene
  // loads.
  GameManager::Instance().CurrentLevel = level;
  StartRoutine(
      flow.Forward(GetEngine(), flow.NextScene, LoadingAd::Interstitial, ScreenFlow::kLoadingWait));
}

void Dunrik_LevelSelection::BackBtn() {
  flow.Back(GetEngine());
}

void Dunrik_LevelSelection::ShowRewardedVideo() {
  if (!Dunrik_AdsManager::IsRewardedReady()) {
    ShowMessage(std::string(kAdNotAvailable));
    return;
  }
  Dunrik_AdsManager::ShowRewarded(
      [self = Owner().Ref(), this, mode = GameManager::Instance().CurrentMode,
       level = levelToUnlock](bool completed, const std::string& advertiser) {
        if (self) {
          RewardedVideoCompleted(completed, advertiser);
          return;
        }
        // The screen went while the video was up (a scene change); the reward was earned all
        // the same, and the mode manager outlives every screen.
        LogRewardLine(level);
        if (Dunrik_ModeManager* modes = Dunrik_ModeManager::Instance(); completed && modes) {
          modes->UpdateUnlockLevels(mode, level);
        }
      });
}

void Dunrik_LevelSelection::RewardedVideoCompleted(bool completed,
                                                   const std::string& /*advertiser*/) {
  LogRewardLine(levelToUnlock);
  if (!completed) {
    return;
  }
  if (Dunrik_ModeManager* modes = Dunrik_ModeManager::Instance()) {
    // The count is raised before LevelsInit reads it again. If it goes from 3 to 4, index 3
    // becomes playable and index 4 gets the new watch-ad control.
    modes->UpdateUnlockLevels(GameManager::Instance().CurrentMode, levelToUnlock);
  }
  if (watchAdInstance) {
    // The control sits beneath a level button, where CollectShownButtons would come across its
    // button, so it is removed before the buttons are collected again.
    GetEngine().Remove(*watchAdInstance.Get());
  }
  CacheButtons();
  LevelsInit();
}

void Dunrik_LevelSelection::ShowMessage(const std::string& value) {
  // Without a pop-up to show it, the message still reaches the log.
  if (!popup.Show(value)) {
    LogScreenError("no message pop-up for '" + value + "'");
  }
}

void Dunrik_LevelSelection::ShowAds(const std::string& SceneName) {
  ScreenFlow::ShowAds(SceneName);
}
