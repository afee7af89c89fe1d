// The item list: one row per inventory entry with its kind's name and amount, refreshed once a
// second of real time while the panel is shown. The rows are made on the first showing that
// finds a non-empty inventory and stay for the panel's lifetime; every later showing only
// refreshes them. Lives as long as its scene.
#pragma once

#include <vector>

#include "economy/ItemRow.h"
#include "platform/engine/Component.h"
#include "platform/engine/ObjectRef.h"
#include "platform/engine/Routine.h"
#include "platform/engine/TemplateRef.h"
#include "platform/engine/Time.h"

class ItemsHandler : public engine::Component {
 public:
  static const engine::ComponentType& StaticType();
  const engine::ComponentType& Type() const override { return StaticType(); }

  static constexpr engine::RealSeconds kRefreshInterval{1.0};

  // Authored; both required. The rows are copies of itemTemplate under content, laid out by
  // content's LayoutGroup when it has one.
  engine::TemplateOf<ItemRow> itemTemplate;
  engine::ObjectRef content;

  // The rows, in inventory order; empty until they are made.
  const std::vector<engine::ComponentRef<ItemRow>>& generatedItems() const {
    return generatedItems_;
  }
  bool showing() const { return showing_; }
  // Whether the inventory had an entry when the panel was last shown.
  bool isInventory() const { return isInventory_; }

  // Writes each entry's kind and amount into its row; entries without a row are left out.
  // Also an authored operation, for a change that should show before the next refresh.
  void UpdateInventory();

 protected:
  // Every showing, once the game is initialised: starts the refresh loop.
  void OnShow() override;
  // Every hiding: the loop stops with the component's routines.
  void OnHide() override;

 private:
  engine::Routine UpdateItems();
  void CreateRows();

  std::vector<engine::ComponentRef<ItemRow>> generatedItems_;
  bool showing_ = false;
  bool isInventory_ = false;
};
