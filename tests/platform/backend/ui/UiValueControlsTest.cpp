// What the window does with a scroll-snap list and a colour picker, without a screen: the list's
// panels stand along its row and take the pointer only inside the list; a held pointer drags
// the row, which snaps when let go, and drags the picker's square or hue bar (the part the
// press began on); the d-pad's steps move lists, pickers and sliders.
#include "platform/backend/ui/UiValueControls.h"

#include <gtest/gtest.h>

#include "platform/backend/ui/UiControls.h"
#include "platform/engine/ColorPicker.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/ScrollSnapList.h"
#include "platform/engine/Slider.h"
#include "tests/fixtures/EngineFixture.h"
#include "tests/fixtures/ValueControlsScene.h"

namespace backend {
namespace {

// Works the value controls through plain function calls on a small scene, with no window behind
// them. Each test lays the scene out as a list of UI items, passes pointer points in reference
// units or d-pad steps to the code under test, then reads the outcome from the list, picker or
// slider component. A drag has a fixed order: Begin with the pressed control, Move for each point,
// End. The row snaps over the frames that follow, so its resting panel is read only after some
// have run.
glm::vec2 Centre(const engine::UiRect& rect) {
  return (rect.min + rect.max) * 0.5f;
}

class UiValueControlsTest : public ::testing::Test {
 protected:
  // gtest builds a new fixture object for each test, so the scene is loaded afresh and no drag or
  // colour carries over into the next test.
  UiValueControlsTest() { LoadValueControls(fixture); }

  // A snapshot: the rectangles are those at the time of the call, so collect again once the row
  // has moved.
  std::vector<UiItem> Items() { return CollectUiItems(fixture.Engine(), {1280.0f, 720.0f}); }
  // The path must name an object of the loaded scene, since the result is dereferenced as it
  // comes.
  engine::SceneObject& Object(std::string_view path) { return *fixture.Engine().FindByPath(path); }
  // The returned reference points into the caller's vector and must not outlive it. A missing item
  // is recorded as a failure and the first item stands in, so the vector must not be empty.
  const UiItem& ItemOf(const std::vector<UiItem>& items, std::string_view path) {
    const engine::SceneObject* object = &Object(path);
    for (const UiItem& item : items) {
      if (item.object == object) {
        return item;
      }
    }
    ADD_FAILURE() << "no item for " << path;
    return items.front();
  }
  engine::ScrollSnapList& List() {
    return *Object("Canvas/WheelsWindow/List").GetComponent<engine::ScrollSnapList>();
  }
  engine::ColorPicker& Picker() {
    return *Object("Canvas/PaintWindow/Picker").GetComponent<engine::ColorPicker>();
  }
  // A press at from, moves to each point, and the release.
  void Drag(std::string_view path, glm::vec2 from, std::initializer_list<glm::vec2> points) {
    ValueDrag drag;
    const std::vector<UiItem> items = Items();
    // ASSERT_TRUE leaves only this helper when the press is refused; the calling test runs on to
    // its own checks.
    ASSERT_TRUE(drag.Begin(items, Object(path), from));
    for (const glm::vec2& point : points) {
      // Laid out anew for each point, because the move before it may have shifted the panels.
      drag.Move(Items(), point);
    }
    drag.End();
  }

  EngineFixture fixture;
};

TEST_F(UiValueControlsTest, PanelsStandAlongTheRowAndTakeThePointerOnlyInsideTheList) {
  const std::vector<UiItem> items = Items();
  const UiItem& list = ItemOf(items, "Canvas/WheelsWindow/List");
  const glm::vec2 centre = Centre(list.rect);
  for (int i = 0; i < 4; ++i) {
    SCOPED_TRACE(i);
    // With panel 1 on the list's centre, panel 0 is due at -240 and panel 3 at +480.
    const UiItem& panel = ItemOf(items, "Canvas/WheelsWindow/List/Panel" + std::to_string(i));
    // On panel 1, the panels stand 240 apart.
    EXPECT_FLOAT_EQ(Centre(panel.rect).x, centre.x + 240.0f * static_cast<float>(i - 1));
    // The panel's rectangle stays whole even where it passes the list's edge; the cut is held
    // apart, in clip.
    EXPECT_TRUE(panel.clipped);
    EXPECT_EQ(panel.clip.min, list.rect.min);
    EXPECT_EQ(panel.clip.max, list.rect.max);
    EXPECT_EQ(panel.control, list.object) << "a panel is the list's to drag";
  }
  EXPECT_FALSE(list.clipped) << "the list itself is cut by nothing";
  EXPECT_EQ(ControlAt(items, centre + glm::vec2(200.0f, 0.0f)), list.object);
  EXPECT_EQ(ControlAt(items, centre + glm::vec2(275.0f, 0.0f)), nullptr)
      << "panel 2 reaches out here, beyond the list: the window beneath takes the pointer";
  EXPECT_EQ(ControlAt(items, Centre(ItemOf(items, "Canvas/PaintWindow/Picker").rect)),
            &Object("Canvas/PaintWindow/Picker"));
}

TEST_F(UiValueControlsTest, AHeldPointerDragsTheRowWhichSnapsWhenLetGo) {
  // From panel 1, -130 brings the row to 1 + 130/240 = 1.54, which settles on 2. Travelling -60
  // reaches only 1.25 and still settles on 2, so the snap is not simply to the nearest panel.
  // Travelling 30 gives 0.875 and falls back to 1.
  struct Case {
    float dx;  // reference units the pointer travels
    int panel;
  };
  // A panel span is 240 units; the row moves against the pointer.
  for (const Case& c : {Case{-130.0f, 2}, Case{-60.0f, 2}, Case{30.0f, 1}, Case{500.0f, 0}}) {
    SCOPED_TRACE(c.dx);
    // Brings the row back from the last case's panel and lets it come to rest before the next
    // press.
    List().GoToPanel(1);
    fixture.Frames(30);
    const glm::vec2 from = Centre(ItemOf(Items(), "Canvas/WheelsWindow/List").rect);
    ValueDrag drag;
    ASSERT_TRUE(drag.Begin(Items(), Object("Canvas/WheelsWindow/List"), from));
    // Both points also change height, yet the position expected below depends on dx alone.
    drag.Move(Items(), from + glm::vec2(c.dx * 0.5f, 40.0f));
    drag.Move(Items(), from + glm::vec2(c.dx, -300.0f));
    EXPECT_TRUE(List().IsDragging()) << "also when the pointer leaves the list";
    // A travel of 500 would give 1 - 500/240 = -1.08; the row stops a quarter span before panel 0,
    // at -0.25.
    EXPECT_NEAR(List().Position(), std::max(1.0f - c.dx / 240.0f, -0.25f), 1e-4f);
    drag.End();
    fixture.Frames(30);
    EXPECT_EQ(List().CurrentPanel(), c.panel);
    EXPECT_TRUE(List().IsSettled());
  }
}

TEST_F(UiValueControlsTest, APressOnThePickersSquareOrBarDragsThatPartOnly) {
  const PickerParts parts = PickerPartsOf(ItemOf(Items(), "Canvas/PaintWindow/Picker").rect);
  const auto at = [](const engine::UiRect& rect, glm::vec2 share) {
    return rect.min + share * rect.Size();
  };
  // The last point lies in the square, at 0.9 of its height. Hue runs from 0 at the bar's top, so
  // the bar reads 1 - 0.9 = 0.1 from it.
  Drag("Canvas/PaintWindow/Picker", at(parts.hueBar, {0.5f, 0.5f}),
       {at(parts.hueBar, {0.5f, 0.25f}), at(parts.square, {0.5f, 0.9f})});
  EXPECT_NEAR(Picker().CurrentHsv().h, 0.1f, 1e-4f) << "still the bar: hue at its share";
  const engine::Hsv hue = Picker().CurrentHsv();

  Drag("Canvas/PaintWindow/Picker", at(parts.square, {0.5f, 0.5f}),
       {at(parts.square, {0.25f, 0.75f}), at(parts.square, {-1.0f, 2.0f})});
  EXPECT_FLOAT_EQ(Picker().CurrentHsv().s, 0.0f) << "beyond the square's left edge";
  EXPECT_FLOAT_EQ(Picker().CurrentHsv().v, 1.0f) << "and its top";
  // At saturation 0 and value 1 the colour is plain white and holds no hue, so the picker has to
  // keep its hue apart from the colour.
  EXPECT_FLOAT_EQ(Picker().CurrentHsv().h, hue.h);

  const engine::Color before = Picker().CurrentColor();
  const glm::vec2 gap{(parts.square.max.x + parts.hueBar.min.x) * 0.5f, Centre(parts.square).y};
  // Drag asserts that Begin accepts this press: the picker takes it without holding either part,
  // so moving on into the square changes nothing.
  Drag("Canvas/PaintWindow/Picker", gap, {at(parts.square, {0.5f, 0.5f})});
  EXPECT_EQ(Picker().CurrentColor(), before) << "a press between the parts moves nothing";
}

TEST_F(UiValueControlsTest, TheDpadStepsListsPickersAndSlidersButNotButtons) {
  EXPECT_TRUE(StepValueControl(Object("Canvas/WheelsWindow/List"), 1));
  fixture.Frames(30);
  EXPECT_EQ(List().CurrentPanel(), 2);
  EXPECT_TRUE(StepValueControl(Object("Canvas/LockedList"), 1)) << "taken, though locked";

  // Pure red has hue 0, so the hue read next comes from the steps alone: two steps of 1/36 make
  // 0.056.
  Picker().SetColor({1.0f, 0.0f, 0.0f, 1.0f});
  EXPECT_TRUE(StepValueControl(Object("Canvas/PaintWindow/Picker"), 2));
  EXPECT_NEAR(Picker().CurrentHsv().h, 2.0f / 36.0f, 1e-5f);
  PressControl(Object("Canvas/PaintWindow/Picker"));
  EXPECT_EQ(Picker().ActiveChannel(), engine::PickerChannel::Saturation) << "a press picks";

  auto& gloss = *Object("Canvas/PaintWindow/Gloss").GetComponent<engine::Slider>();
  EXPECT_TRUE(StepValueControl(Object("Canvas/PaintWindow/Gloss"), -1));
  EXPECT_FLOAT_EQ(gloss.value, 0.4f);
  EXPECT_FALSE(StepValueControl(Object("Canvas/WheelsWindow/NextBtn"), 1));
  EXPECT_FALSE(IsValueControl(Object("Canvas/WheelsWindow/NextBtn")));
}

TEST_F(UiValueControlsTest, NavigationReachesTheListAndThePickerUnlessNotInteractable) {
  const std::vector<UiItem> items = Items();
  std::vector<std::string> reachable;
  for (const UiItem* item : ReachableControls(items)) {
    reachable.push_back(item->object->Path());
  }
  // The order counts as well as the members. LockedList is absent, although it accepts a step when
  // given one directly.
  EXPECT_EQ(reachable,
            (std::vector<std::string>{"Canvas/WheelsWindow/List", "Canvas/WheelsWindow/PrevBtn",
                                      "Canvas/WheelsWindow/NextBtn", "Canvas/PaintWindow/Picker",
                                      "Canvas/PaintWindow/Gloss"}));
}

}  // namespace
}  // namespace backend
