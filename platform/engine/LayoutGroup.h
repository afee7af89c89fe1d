// Lays out the children of its object, the entries of a list, inside the list's rectangle:
// side by side, each centred in an equal share of the list's width (Row), or in rows of cells
// that fit the list's width on the reference screen, centred, filled from the top left (Grid).
// Runs only when its list asks (Arrange, after the list has changed its children); it does not
// follow later changes by itself. Children without a UI rectangle are left as they are.
#pragma once

#include <array>
#include <string_view>

#include "platform/engine/Component.h"
#include "platform/engine/EnumNames.h"

namespace engine {

enum class ListArrangement { Row, Grid };

template <>
struct EnumNames<ListArrangement> {
  static constexpr std::array<std::string_view, 2> kNames = {"Row", "Grid"};
};

class LayoutGroup : public Component {
 public:
  static const ComponentType& StaticType();
  const ComponentType& Type() const override { return StaticType(); }

  // Authored.
  ListArrangement arrangement = ListArrangement::Row;
  // Grid: space between neighbouring cells, across and down, in reference units. A cell is
  // the size of the child it holds.
  float spacing = 0.0f;

  // Places every child: Row sets only the horizontal anchors; Grid sets the pivot and anchor
  // to the top left and the position within the list.
  void Arrange() const;
};

}  // namespace engine
