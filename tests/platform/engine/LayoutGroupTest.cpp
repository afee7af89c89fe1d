// A list's layout group: entries side by side in equal shares, or in centred rows of cells
// from the top left, measured on the reference screen.
#include <gtest/gtest.h>

#include <glm/vec2.hpp>

#include "platform/engine/Engine.h"
#include "platform/engine/LayoutGroup.h"
#include "platform/engine/RectTransform.h"
#include "tests/fixtures/EngineFixture.h"

namespace {

class LayoutGroupTest : public ::testing::Test {
 protected:
  // A list of the width, centred on the reference screen, with count entries of entrySize.
  engine::LayoutGroup& MakeList(float width, int count, glm::vec2 entrySize) {
    engine::SceneObject& list = fixture.Engine().CreateObject("List");
    list.AddComponent<engine::RectTransform>().sizeDelta = {width, 400.0f};
    for (int i = 0; i < count; ++i) {
      engine::SceneObject& entry =
          fixture.Engine().CreateObject("Entry" + std::to_string(i), &list);
      entry.AddComponent<engine::RectTransform>().sizeDelta = entrySize;
    }
    return list.AddComponent<engine::LayoutGroup>();
  }
  const engine::RectTransform& Entry(const engine::LayoutGroup& layout, std::size_t index) {
    return *layout.Owner().Child(index)->GetComponent<engine::RectTransform>();
  }

  EngineFixture fixture;
};

TEST_F(LayoutGroupTest, ARowGivesEachEntryTheCentreOfAnEqualShareOfTheWidth) {
  engine::LayoutGroup& layout = MakeList(1000.0f, 4, {100.0f, 100.0f});
  layout.Arrange();
  const float centres[] = {0.125f, 0.375f, 0.625f, 0.875f};
  for (std::size_t i = 0; i < 4; ++i) {
    EXPECT_FLOAT_EQ(Entry(layout, i).anchorMin.x, centres[i]) << i;
    EXPECT_FLOAT_EQ(Entry(layout, i).anchorMax.x, centres[i]) << i;
    EXPECT_EQ(Entry(layout, i).anchorMin.y, 0.5f) << "the height is left as authored";
    EXPECT_EQ(Entry(layout, i).anchoredPosition, glm::vec2(0.0f));
  }
}

TEST_F(LayoutGroupTest, AGridFillsCentredRowsFromTheTopLeft) {
  struct Case {
    float width;
    std::size_t index;
    glm::vec2 position;
  };
  // Cells of 250 x 150 with the spacing: four fit in 1000 with 25 to spare on each side; a
  // list narrower than one cell still has one column.
  const Case cases[] = {{1000.0f, 0, {25.0f, 0.0f}},
                        {1000.0f, 1, {275.0f, 0.0f}},
                        {1000.0f, 4, {25.0f, -150.0f}},
                        {1000.0f, 5, {275.0f, -150.0f}},
                        {150.0f, 1, {-25.0f, -150.0f}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.width << " wide, entry " << c.index);
    engine::LayoutGroup& layout = MakeList(c.width, 6, {200.0f, 100.0f});
    layout.arrangement = engine::ListArrangement::Grid;
    layout.spacing = 50.0f;
    layout.Arrange();
    const engine::RectTransform& rect = Entry(layout, c.index);
    EXPECT_EQ(rect.pivot, glm::vec2(0.0f, 1.0f));
    EXPECT_EQ(rect.anchorMin, glm::vec2(0.0f, 1.0f));
    EXPECT_EQ(rect.anchorMax, glm::vec2(0.0f, 1.0f));
    EXPECT_EQ(rect.anchoredPosition, c.position);
  }
}

}  // namespace
