/*
 * Fills the mode selection scene from the mode manager's list and answers the taps on it. OnStart
 * takes the list through InitializeModesData; CacheButtons then builds or collects the entry
 * objects and wires them, and CheckConditions sets their lock state, which it can do only once
 * modeItems is filled. Entry i stands for mode i throughout, so position alone links modeItems to
 * modesData. ReloadUI repeats the last two steps on the list already held.
 */
#include "screens/Dunrik_ModeSelection.h"

#include "core/Dunrik_ModeManager.h"
#include "core/GameManager.h"
#include "platform/engine/ComponentType.h"
#include "platform/engine/Engine.h"
#include "platform/engine/LayoutGroup.h"
#include "platform/engine/Log.h"

namespace {

// The pointers are a snapshot of the children in their order under the parent. A reference that
// tests false gives an empty vector, which CacheButtons then treats like a panel without entries.
std::vector<engine::SceneObject*> ChildrenOf(const engine::ObjectRef& parent) {
  std::vector<engine::SceneObject*> children;
  if (parent) {
    for (std::size_t i = 0; i < parent->ChildCount(); ++i) {
      children.push_back(parent->Child(i));
    }
  }
  return children;
}

// An entry without a ModeItem yields an empty reference instead of being dropped, so the entries
// after it keep the index of their mode.
engine::ComponentRef<ModeItem> ItemOf(engine::SceneObject& entry) {
  auto* item = entry.GetComponent<ModeItem>();
  if (item == nullptr) {
    engine::LogError("Mode selection: '" + entry.Path() + "' has no ModeItem");
    return {};
  }
  return engine::ComponentRef<ModeItem>(entry.Ref(), item);
}

}  // namespace

const engine::ComponentType& Dunrik_ModeSelection::StaticType() {
  using Self = Dunrik_ModeSelection;
  static const engine::ComponentType type =
      engine::ComponentType::Define<Self>("Dunrik_ModeSelection")
          .Part(&Self::flow)
          .Field("selectedType", &Self::selectedType)
          .Field("SinglePanel", &Self::SinglePanel)
          .Field("ListPanel", &Self::ListPanel)
          .Field("showName", &Self::showName)
          .Field("ModesList", &Self::ModesList)
          .Field("ModeItemTemplate", &Self::ModeItemTemplate)
          .Field("dynamicList", &Self::dynamicList)
          .Field("ButtonClick", &Self::ButtonClick)
          .Operation("BackBtn", &Self::BackBtn)
          .Operation("UnlockMode", &Self::UnlockMode)
          .Operation("ReloadUI", &Self::ReloadUI)
          .Operation("PlayMode", &Self::PlayMode)
          .Operation("ShowAds", &Self::ShowAds);
  return type;
}

void Dunrik_ModeSelection::OnStart() {
  flow.HideLoading();
  ScreenFlow::StartScreen(GetEngine());
  if (InitializeModesData()) {
    CacheButtons();
    CheckConditions();
  }
}

void Dunrik_ModeSelection::OnUpdate() {
  flow.BackOnKey(GetEngine());
}

bool Dunrik_ModeSelection::InitializeModesData() {
  Dunrik_ModeManager* manager = Dunrik_ModeManager::Instance();
  // The tests run left to right, so empty() is reached only through a valid list. On failure
  // modesData stays unset, and CacheButtons and CheckConditions both return early on that, also
  // when ReloadUI calls them later.
  if (manager == nullptr || !manager->modesData || manager->modesData->empty()) {
    engine::LogError("Modes Data not defined");
    return false;
  }
  manager->CheckConditions();
  // Kept after the check, which re-reads the save record: should a reset have replaced the
  // record, the screen shows the list the manager now holds, not the old one.
  modesData = manager->modesData;
  return true;
}

// Makes one template copy per mode under ModesList. A copy that could not be made is skipped, so
// the result may be shorter than modesData; CacheButtons notices that by comparing counts.
std::vector<engine::SceneObject*> Dunrik_ModeSelection::BuildListEntries() {
  if (!ModesList) {
    return {};
  }
  // Entries of an earlier build go first.
  GetEngine().RemoveChildren(*ModesList.Get());
  std::vector<engine::SceneObject*> entries;
  if (!ModeItemTemplate) {
    return entries;
  }
  // Dereferences modesData without a test of its own: CacheButtons has checked it before calling
  // EntryObjects.
  for (std::size_t i = 0; i < modesData->size(); ++i) {
    if (engine::SceneObject* entry =
            GetEngine().Instantiate(*ModeItemTemplate.source, ModesList.Get())) {
      entries.push_back(entry);
    }
  }
  return entries;
}

// The fixed slots are returned as authored. In list style the layout group runs last, after the
// copies exist, so that it places the new entries and not the removed ones.
std::vector<engine::SceneObject*> Dunrik_ModeSelection::EntryObjects() {
  if (selectedType == ShowType::single) {
    return ChildrenOf(SinglePanel);
  }
  std::vector<engine::SceneObject*> entries =
      dynamicList ? BuildListEntries() : ChildrenOf(ModesList);
  // Copies and authored entries alike.
  if (const auto* layout = ModesList ? ModesList->GetComponent<engine::LayoutGroup>() : nullptr) {
    layout->Arrange();
  }
  return entries;
}

void Dunrik_ModeSelection::CacheButtons() {
  if (!modesData) {
    return;
  }
  const bool single = selectedType == ShowType::single;
  engine::SetShown(ListPanel, !single);
  engine::SetShown(SinglePanel, single);

  const std::vector<engine::SceneObject*> entries = EntryObjects();
  modeItems.clear();
  // Stops at the shorter of the two lists. With 3 modes and 5 slots, the first 3 slots are
  // activated and the other 2 keep the state they had.
  for (std::size_t i = 0; i < modesData->size() && i < entries.size(); ++i) {
    modeItems.push_back(ItemOf(*entries[i]));
    entries[i]->SetActive(true);
  }
  // With 5 modes and 3 slots modeItems holds 3, so the error is logged and no button gets an
  // action here, although the 3 entries are already active.
  if (modeItems.size() < modesData->size()) {
    engine::LogError("Modes items are less than Defined Modes in Gameplay");
    return;
  }
  for (std::size_t i = 0; i < modeItems.size(); ++i) {
    if (const ModeItem* item = modeItems[i].Get()) {
      WireEntry(*item, (*modesData)[i].ModeName);
    }
  }
}

void Dunrik_ModeSelection::WireEntry(const ModeItem& item, const std::string& modeName) {
  if (engine::Button* button = item.ModeButton.Get()) {
    // The actions may outlive this controller only by a frame; they check before calling.
    const engine::ComponentRef<Dunrik_ModeSelection> self(Owner().Ref(), this);
    // Fixed slots survive a ReloadUI, so without this each reload would add another pair of
    // actions and one tap would call PlayMode several times.
    button->onClick.ClearActions();
    // The name is captured by value, since modeName refers to an element of the mode list and the
    // action runs long after this call.
    button->onClick.AddAction([self, modeName] {
      if (self) {
        self->PlayMode(modeName);
      }
    });
    button->onClick.AddAction([click = ButtonClick] {
      if (click) {
        click->Play();
      }
    });
    button->Owner().SetName(modeName);
  }
  if (engine::Text* text = item.modeNameText.Get()) {
    if (showName) {
      text->SetText(modeName);
    } else {
      text->Owner().SetActive(false);
    }
  }
}

// Reads the locked flags afresh on each call and sets both states explicitly, so a mode unlocked
// since the last call becomes tappable and loses its mark.
void Dunrik_ModeSelection::CheckConditions() {
  if (!modesData) {
    return;
  }
  for (std::size_t i = 0; i < modeItems.size() && i < modesData->size(); ++i) {
    const ModeItem* item = modeItems[i].Get();
    if (item == nullptr) {
      continue;
    }
    const bool locked = (*modesData)[i].locked;
    if (item->ModeButton) {
      item->ModeButton->SetInteractable(!locked);
    }
    engine::SetShown(item->lockStatus, locked);
    engine::SetShown(item->watchAdBtn, locked);
  }
}

// The mode is recorded before the routine starts, so it is in place whenever the next scene comes
// up.
void Dunrik_ModeSelection::PlayMode(const std::string& modeName) {
  // Read by the level selection and gameplay scenes.
  GameManager::Instance().CurrentMode = modeName;
  StartRoutine(
      flow.Forward(GetEngine(), flow.NextScene, LoadingAd::Interstitial, ScreenFlow::kLoadingWait));
}

void Dunrik_ModeSelection::BackBtn() {
  flow.Back(GetEngine());
}

// Changes only the manager's side; the entries on screen follow when CheckConditions next runs,
// for instance through ReloadUI.
void Dunrik_ModeSelection::UnlockMode(const std::string& modeName) {
  if (Dunrik_ModeManager* manager = Dunrik_ModeManager::Instance()) {
    manager->UnlockMode(modeName);
  }
}

// CacheButtons has to come first: it replaces modeItems, and with dynamicList the entries behind
// the old references have been removed.
void Dunrik_ModeSelection::ReloadUI() {
  CacheButtons();
  CheckConditions();
}

void Dunrik_ModeSelection::ShowAds(const std::string& SceneName) {
  ScreenFlow::ShowAds(SceneName);
}
