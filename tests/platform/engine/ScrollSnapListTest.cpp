// The scroll-snap list's rules without a window: where it starts, how a move, a step and a
// drag end on a panel within its bounds, that it snaps on real time (also while the game is
// paused) and reports (new panel, previous panel) once, when it settles, at once when hidden,
// and where its panels stand along the row.
#include "platform/engine/ScrollSnapList.h"

#include <gtest/gtest.h>

#include <functional>
#include <utility>
#include <vector>

#include "platform/engine/SceneObject.h"
#include "tests/fixtures/EngineFixture.h"
#include "tests/fixtures/ValueControlsScene.h"

namespace {

using Reports = std::vector<std::pair<int, int>>;
using engine::ScrollSnapList;

class ScrollSnapListTest : public ::testing::Test {
 protected:
  ScrollSnapListTest() { RegisterValueControls(fixture.Registry()); }

  // A list of the panels, shown or not, that records its reports.
  ScrollSnapList& MakeList(int panels, int starting = 0, bool shown = true) {
    engine::SceneObject& object = fixture.Engine().CreateObject("List");
    object.SetActive(false);
    for (int i = 0; i < panels; ++i) {
      fixture.Engine().CreateObject("Panel" + std::to_string(i), &object);
    }
    auto& list = object.AddComponent<ScrollSnapList>();
    list.startingPanel = starting;
    Record(list);
    object.SetActive(shown);
    return list;
  }
  // The fixture scene's list: four panels 240 apart, starting on panel 1.
  ScrollSnapList& SceneList() {
    fixture.Engine().LoadScene("ValueControls");
    fixture.Frame();
    auto& list =
        *fixture.Engine().FindByPath("Canvas/WheelsWindow/List")->GetComponent<ScrollSnapList>();
    Record(list);
    return list;
  }
  void Record(ScrollSnapList& list) {
    list.onPanelSettled.AddAction(
        [this, &list] { reports.emplace_back(list.CurrentPanel(), list.SettledFrom()); });
  }
  // Long enough for any snap (a quarter of a second).
  void Settle() { fixture.Frames(30); }

  EngineFixture fixture;
  Reports reports;
};

TEST_F(ScrollSnapListTest, ItStartsOnItsStartingPanelWithinItsPanelsAndReportsNothing) {
  struct Case {
    int panels;
    int starting;
    int current;
  };
  for (const Case& c : {Case{4, 1, 1}, Case{4, 9, 3}, Case{4, -2, 0}, Case{0, 3, 0}}) {
    SCOPED_TRACE(std::to_string(c.panels) + " panels, starting on " + std::to_string(c.starting));
    reports.clear();
    ScrollSnapList& list = MakeList(c.panels, c.starting);
    fixture.Frame();
    EXPECT_EQ(list.CurrentPanel(), c.current);
    EXPECT_EQ(list.SettledFrom(), c.current);
    EXPECT_FLOAT_EQ(list.Position(), static_cast<float>(c.current));
    EXPECT_TRUE(list.IsSettled());
    EXPECT_TRUE(reports.empty());
  }
}

TEST_F(ScrollSnapListTest, AMoveSnapsOnRealTimeWhileTheGameIsPausedAndReportsOnceItSettles) {
  ScrollSnapList& list = SceneList();
  fixture.Engine().Time().SetTimeScale(0.0);
  fixture.Frame();
  list.GoToPanel(3);
  fixture.Frames(6);
  EXPECT_FALSE(list.IsSettled());
  EXPECT_GT(list.Position(), 2.0f) << "eased: most of the way early on";
  EXPECT_LT(list.Position(), 3.0f);
  EXPECT_EQ(list.CurrentPanel(), 3) << "the panel it is heading to";
  fixture.Frames(7);
  EXPECT_TRUE(reports.empty()) << "still moving after 13 of its 15 frames";
  fixture.Frames(4);
  EXPECT_TRUE(list.IsSettled());
  EXPECT_FLOAT_EQ(list.Position(), 3.0f);
  EXPECT_EQ(reports, (Reports{{3, 1}}));
  Settle();
  EXPECT_EQ(reports.size(), 1u);
}

TEST_F(ScrollSnapListTest, MovesAndStepsEndOnAPanelWithinTheListAndEachSettleReports) {
  struct Case {
    const char* name;
    std::function<void(ScrollSnapList&)> moves;
    int panel;
    Reports reports;
  };
  const Case cases[] = {
      {"next", [](ScrollSnapList& l) { l.NextPanel(); }, 2, {{2, 1}}},
      {"previous", [](ScrollSnapList& l) { l.PreviousPanel(); }, 0, {{0, 1}}},
      // A quick second step goes on from where the first was heading; one settle.
      {"next twice", [](ScrollSnapList& l) { l.NextPanel(), l.NextPanel(); }, 3, {{3, 1}}},
      {"past the last", [](ScrollSnapList& l) { l.GoToPanel(99); }, 3, {{3, 1}}},
      {"before the first", [](ScrollSnapList& l) { l.GoToPanel(-5); }, 0, {{0, 1}}},
      // Already there: it settles at once and says so, so the listener shows it again.
      {"to where it is", [](ScrollSnapList& l) { l.GoToPanel(1); }, 1, {{1, 1}}},
      {"next at the end",
       [this](ScrollSnapList& l) {
         l.GoToPanel(3);
         Settle();
         l.NextPanel();
       },
       3,
       {{3, 1}, {3, 3}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    reports.clear();
    ScrollSnapList& list = SceneList();
    c.moves(list);
    Settle();
    EXPECT_EQ(list.CurrentPanel(), c.panel);
    EXPECT_EQ(reports, c.reports);
  }
}

TEST_F(ScrollSnapListTest, ADragFollowsThePointerWithinItsBoundsAndSnapsWhenLetGo) {
  struct Case {
    float panels;  // dragged, towards the later panels
    float stoodAt;
    int panel;
  };
  // From panel 1 of four: past half a panel, or a swipe of a fifth, turns the page; less
  // springs back; far drags stop a quarter panel beyond the ends.
  for (const Case& c :
       {Case{0.6f, 1.6f, 2}, Case{0.25f, 1.25f, 2}, Case{-0.2f, 0.8f, 0}, Case{0.1f, 1.1f, 1},
        Case{5.0f, 3.25f, 3}, Case{-5.0f, -0.25f, 0}, Case{1.7f, 2.7f, 3}}) {
    SCOPED_TRACE(c.panels);
    reports.clear();
    ScrollSnapList& list = SceneList();
    ASSERT_TRUE(list.BeginDrag());
    list.DragBy(c.panels / 2.0f);
    list.DragBy(c.panels / 2.0f);
    EXPECT_FLOAT_EQ(list.Position(), c.stoodAt);
    Settle();
    EXPECT_TRUE(reports.empty()) << "held, it never settles";
    EXPECT_FLOAT_EQ(list.Position(), c.stoodAt);
    list.EndDrag();
    Settle();
    EXPECT_EQ(reports, (Reports{{c.panel, 1}}));
    EXPECT_FLOAT_EQ(list.Position(), static_cast<float>(c.panel));
  }
}

TEST_F(ScrollSnapListTest, ADragCatchesASnapInMidMoveAndADragNeedsAShownInteractableList) {
  ScrollSnapList& list = SceneList();
  list.GoToPanel(3);
  fixture.Frames(3);
  ASSERT_TRUE(list.BeginDrag());
  const float caught = list.Position();
  fixture.Frames(30);
  EXPECT_FLOAT_EQ(list.Position(), caught) << "held where it was caught";
  EXPECT_GT(caught, 1.5f) << "eased: most of the way from 1 to 3 after 3 of its 15 frames";
  EXPECT_LT(caught, 2.5f);
  list.EndDrag();
  Settle();
  EXPECT_EQ(reports, (Reports{{2, 1}})) << "let go where caught, it snaps to the nearest panel";

  list.interactable = false;
  EXPECT_FALSE(list.BeginDrag());
  list.DragBy(-1.0f);
  list.EndDrag();
  EXPECT_FLOAT_EQ(list.Position(), 2.0f);
  list.GoToPanel(0);
  Settle();
  EXPECT_EQ(list.CurrentPanel(), 0) << "code and arrow controls still move it";
  list.interactable = true;
  list.Owner().SetActive(false);
  EXPECT_FALSE(list.BeginDrag());
}

TEST_F(ScrollSnapListTest, HiddenItSettlesAndReportsAtOnceAndHidingItMidMoveSettlesIt) {
  ScrollSnapList& list = SceneList();
  engine::SceneObject& window = *fixture.Engine().FindByPath("Canvas/WheelsWindow");
  window.SetActive(false);
  list.GoToPanel(3);
  EXPECT_EQ(reports, (Reports{{3, 1}}));
  window.SetActive(true);
  list.GoToPanel(0);
  fixture.Frames(3);
  window.SetActive(false);
  EXPECT_EQ(reports, (Reports{{3, 1}, {0, 3}}));
  EXPECT_FLOAT_EQ(list.Position(), 0.0f);
  window.SetActive(true);
  ASSERT_TRUE(list.BeginDrag());
  list.DragBy(0.7f);
  window.SetActive(false);
  EXPECT_EQ(reports.back(), (std::pair{1, 0})) << "a drag cut short ends as if let go";
  EXPECT_FALSE(list.IsDragging());
}

TEST_F(ScrollSnapListTest, TheStartingPanelSetBeforeTheFirstShowingIsWhereItStartsAfterItJumps) {
  ScrollSnapList& hidden = MakeList(5, 0, false);
  hidden.SetStartingPanel(3);
  hidden.Owner().SetActive(true);
  EXPECT_EQ(hidden.CurrentPanel(), 3);

  ScrollSnapList& list = SceneList();
  list.GoToPanel(2);
  fixture.Frames(3);
  list.SetStartingPanel(0);
  EXPECT_TRUE(list.IsSettled()) << "the jump ends the move";
  EXPECT_FLOAT_EQ(list.Position(), 0.0f);
  list.GoToPanel(1);
  Settle();
  EXPECT_EQ(reports, (Reports{{1, 0}})) << "the jump itself is not reported";
}

TEST_F(ScrollSnapListTest, APanelStandsItsSpansFromTheCentreAlongTheRow) {
  ScrollSnapList& list = SceneList();
  const engine::UiRect rect{{100.0f, 50.0f}, {620.0f, 290.0f}};
  struct Case {
    float spacing;
    int panel;
    float shift;
  };
  // On panel 1: the authored spacing of 240, or the list's own width (520) without one.
  for (const Case& c : {Case{240.0f, 1, 0.0f}, Case{240.0f, 3, 480.0f}, Case{240.0f, 0, -240.0f},
                        Case{0.0f, 2, 520.0f}}) {
    list.panelSpacing = c.spacing;
    const engine::UiRect frame = list.PanelFrame(c.panel, rect);
    EXPECT_FLOAT_EQ(frame.min.x, rect.min.x + c.shift);
    EXPECT_FLOAT_EQ(frame.max.x, rect.max.x + c.shift);
    EXPECT_FLOAT_EQ(frame.min.y, rect.min.y);
    EXPECT_FLOAT_EQ(frame.max.y, rect.max.y);
  }
}

TEST_F(ScrollSnapListTest, AListenerMayRemoveTheListItReportsFrom) {
  ScrollSnapList& list = SceneList();
  list.onPanelSettled.AddAction([this, &list] { fixture.Engine().Remove(list.Owner()); });
  list.GoToPanel(2);
  Settle();
  EXPECT_EQ(reports, (Reports{{2, 1}}));
  EXPECT_EQ(fixture.Engine().FindByPath("Canvas/WheelsWindow/List"), nullptr);
}

}  // namespace
