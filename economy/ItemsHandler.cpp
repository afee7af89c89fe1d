#include "economy/ItemsHandler.h"

#include <string>

#include "core/Dunrik_InventoryManager.h"
#include "core/GameManager.h"
#include "platform/engine/ComponentType.h"
#include "platform/engine/Engine.h"
#include "platform/engine/EnumNames.h"
#include "platform/engine/LayoutGroup.h"
#include "platform/engine/SceneObject.h"

const engine::ComponentType& ItemsHandler::StaticType() {
  static const engine::ComponentType type =
      engine::ComponentType::Define<ItemsHandler>("ItemsHandler")
          .RequiredField("itemTemplate", &ItemsHandler::itemTemplate)
          .RequiredField("content", &ItemsHandler::content)
          .Operation("UpdateInventory", &ItemsHandler::UpdateInventory);
  return type;
}

void ItemsHandler::OnShow() {
  if (!GameManager::Instance().Initialized) {
    return;
  }
  showing_ = true;
  const Dunrik_InventoryManager* inventory = Dunrik_InventoryManager::Instance();
  isInventory_ = inventory != nullptr && !inventory->items->empty();
  // The save file is not read again here: every change is written through, so the inventory in
  // memory is what the file holds, and a file edited meanwhile would reset progress under the
  // managers' feet.
  StartRoutine(UpdateItems());
}

void ItemsHandler::OnHide() {
  showing_ = false;
}

engine::Routine ItemsHandler::UpdateItems() {
  while (Dunrik_InventoryManager::Instance() == nullptr) {
    co_await engine::NextFrame{};
  }
  if (generatedItems_.empty() && isInventory_) {
    CreateRows();
  }
  while (showing_) {
    if (isInventory_) {
      UpdateInventory();
    }
    co_await engine::WaitForRealSeconds{kRefreshInterval};
  }
}

void ItemsHandler::CreateRows() {
  engine::SceneObject* parent = content.Get();
  if (parent == nullptr) {
    return;
  }
  engine::Engine& engine = GetEngine();
  for (const InventoryItem& entry : *Dunrik_InventoryManager::Instance()->items) {
    engine::SceneObject* copy = engine.Instantiate(*itemTemplate.source, parent);
    if (copy == nullptr) {
      break;  // the engine has logged why
    }
    // Named after its kind, so a script or a dump finds the row of an item.
    copy->SetName(engine::NameOf(entry.item));
    generatedItems_.emplace_back(copy->Ref(), copy->GetComponent<ItemRow>());
  }
  if (const auto* layout = parent->GetComponent<engine::LayoutGroup>()) {
    layout->Arrange();
  }
}

void ItemsHandler::UpdateInventory() {
  const Dunrik_InventoryManager* inventory = Dunrik_InventoryManager::Instance();
  if (inventory == nullptr) {
    return;
  }
  const std::vector<InventoryItem>& entries = *inventory->items;
  for (std::size_t i = 0; i < entries.size() && i < generatedItems_.size(); ++i) {
    const ItemRow* row = generatedItems_[i].Get();
    if (row != nullptr && row->nameText && row->amountText) {
      row->nameText->SetText(engine::NameOf(entries[i].item));
      row->amountText->SetText(std::to_string(entries[i].Amount));
    }
  }
}
