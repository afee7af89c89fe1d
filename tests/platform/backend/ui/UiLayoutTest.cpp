// Where the UI lies and what takes the pointer, without a screen: the reference screen for a
// window's shape, the topmost shown image under the pointer and the control it belongs to, the
// appear animation's scale about the centre, the navigation among reachable controls, where a
// pointer presses an object and the dialog that hides everything beneath it.
#include "platform/backend/ui/UiLayout.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>

#include "platform/backend/ui/UiControls.h"
#include "platform/engine/AppearAnimation.h"
#include "platform/engine/Button.h"
#include "platform/engine/Dialog.h"
#include "platform/engine/Image.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/ScrollSnapList.h"
#include "platform/engine/Slider.h"
#include "platform/engine/Spotlight.h"
#include "platform/engine/Text.h"
#include "tests/fixtures/EngineFixture.h"

namespace backend {
namespace {

using engine::SceneObject;

// The smaller of width / 1280 and height / 720 becomes the scale, and the window divided by it the
// reference screen, so that screen is 1280x720 or larger along one axis.
TEST(UiFrameTest, TheReferenceScreenFollowsTheWindowsShape) {
  struct Case {
    FrameSize size;
    float scale;
    glm::vec2 reference;
  };
  // 2560x720 gives ratios 2 and 1, so scale 1 and a wider screen; 1024x768 gives 0.8 and about
  // 1.07, so scale 0.8 and a taller one, 768 / 0.8 = 960.
  for (const Case& c :
       {Case{{1280, 720}, 1.0f, {1280, 720}}, Case{{1920, 1080}, 1.5f, {1280, 720}},
        Case{{2560, 720}, 1.0f, {2560, 720}}, Case{{1024, 768}, 0.8f, {1280, 960}}}) {
    SCOPED_TRACE(std::to_string(c.size.width) + "x" + std::to_string(c.size.height));
    const UiFrame frame = UiFrame::For(c.size);
    EXPECT_FLOAT_EQ(frame.scale, c.scale);
    EXPECT_FLOAT_EQ(frame.reference.x, c.reference.x);
    EXPECT_FLOAT_EQ(frame.reference.y, c.reference.y);
    // Reference y runs up from the bottom and pixel y down from the top, so the reference screen's
    // top left is pixel (0, 0).
    const glm::vec2 topLeftPixel = frame.ToPixels({0.0f, frame.reference.y});
    EXPECT_FLOAT_EQ(topLeftPixel.x, 0.0f);
    EXPECT_FLOAT_EQ(topLeftPixel.y, 0.0f);
    // The two conversions must undo each other, or a pointer would land beside what is drawn.
    const glm::vec2 back = frame.ToReference(frame.ToPixels({100.0f, 200.0f}));
    EXPECT_FLOAT_EQ(back.x, 100.0f);
    EXPECT_FLOAT_EQ(back.y, 200.0f);
  }
}

TEST(UiFrameTest, TheUiScaleMakesUnitsLargerAndTheReferenceScreenSmaller) {
  struct Case {
    FrameSize size;
    float uiScale;
    float scale;
    glm::vec2 reference;
  };
  for (const Case& c : {Case{{1280, 720}, 1.5f, 1.5f, {1280.0f / 1.5f, 480}},
                        Case{{1280, 720}, 0.75f, 0.75f, {1280.0f / 0.75f, 960}},
                        Case{{1920, 1080}, 1.25f, 1.875f, {1024, 576}}}) {
    SCOPED_TRACE(c.uiScale);
    const UiFrame frame = UiFrame::For(c.size, c.uiScale);
    EXPECT_FLOAT_EQ(frame.scale, c.scale);
    EXPECT_FLOAT_EQ(frame.reference.x, c.reference.x);
    EXPECT_FLOAT_EQ(frame.reference.y, c.reference.y);
    // Reference width times scale must still be the window's width, so a changed UI scale leaves
    // no strip uncovered.
    EXPECT_FLOAT_EQ(frame.ToPixels({frame.reference.x, 0.0f}).x, static_cast<float>(c.size.width));
  }
}

// Builds scenes object by object and collects their items afresh for each question. Without an
// explicit order, what is added later lies over what was added earlier, so the order of the Add
// calls in a test matters.
class UiLayoutTest : public ::testing::Test {
 protected:
  // A UI object of the size, its centre at the reference point within its parent.
  SceneObject& Add(const char* name, SceneObject* parent, glm::vec2 centre, glm::vec2 size) {
    SceneObject& object = fixture.Engine().CreateObject(name, parent);
    auto& rect = object.AddComponent<engine::RectTransform>();
    // Both anchors sit on the parent's lower left corner, so the position counts from there and
    // sizeDelta is the whole size rather than a difference from the parent's.
    rect.anchorMin = rect.anchorMax = {0.0f, 0.0f};
    rect.anchoredPosition = centre;
    rect.sizeDelta = size;
    return object;
  }
  SceneObject& AddButton(const char* name, glm::vec2 centre, glm::vec2 size = {100, 50}) {
    SceneObject& button = Add(name, nullptr, centre, size);
    button.AddComponent<engine::Image>();
    button.AddComponent<engine::Button>();
    return button;
  }
  // The list is a snapshot: after a change to the scene it has to be collected again, which is why
  // the tests call this anew instead of keeping one list.
  std::vector<UiItem> Items() { return CollectUiItems(fixture.Engine(), {1280.0f, 720.0f}); }
  // The items of a 1280x720 window at the UI scale, in its reference units.
  std::vector<UiItem> ItemsAt(float uiScale) {
    // The reference screen passed in is already divided by the UI scale, 853.33x480 at 1.5, and
    // the scale goes along so that the layout can shrink what does not fit.
    return CollectUiItems(fixture.Engine(), UiFrame::For({1280, 720}, uiScale).reference, uiScale);
  }
  // A canvas stretched over the screen.
  SceneObject& AddCanvas() {
    SceneObject& canvas = fixture.Engine().CreateObject("Canvas");
    auto& rect = canvas.AddComponent<engine::RectTransform>();
    rect.anchorMin = {0.0f, 0.0f};
    rect.anchorMax = {1.0f, 1.0f};
    // With the anchors on opposite corners a zero sizeDelta means exactly the parent's size, so
    // the canvas follows whichever reference screen is asked for.
    rect.sizeDelta = {0.0f, 0.0f};
    return canvas;
  }
  // A picture anchored and pivoted at the same point of its parent.
  SceneObject& AddAnchored(const char* name, SceneObject& parent, glm::vec2 anchor,
                           glm::vec2 position, glm::vec2 size) {
    SceneObject& object = Add(name, &parent, position, size);
    auto* rect = object.GetComponent<engine::RectTransform>();
    // Replaces the corner anchors set by Add. The position then runs from the parent's anchor to
    // the same point of the object: anchor (1, 0) with (-16, 16) puts the lower right corner 16
    // units in from the screen's.
    rect->anchorMin = rect->anchorMax = rect->pivot = anchor;
    object.AddComponent<engine::Image>();
    return object;
  }
  // The object must have an item in the list, as the search result is dereferenced directly. The
  // reference points into the vector, which has to outlive it.
  static const UiItem& ItemOf(const std::vector<UiItem>& items, const SceneObject& object) {
    return *std::find_if(items.begin(), items.end(),
                         [&object](const UiItem& item) { return item.object == &object; });
  }
  const char* ControlNameAt(glm::vec2 point) {
    const std::vector<UiItem> items = Items();
    const SceneObject* control = ControlAt(items, point);
    // A word stands for no control, so the string comparisons in the tests have text on both
    // sides.
    return control != nullptr ? control->Name().c_str() : "none";
  }

  EngineFixture fixture;
};

// Covers the choice in two steps: the topmost thing that takes the pointer is found first, then
// the control it belongs to, which may be its parent or nothing at all.
TEST_F(UiLayoutTest, TheTopmostShownImageTakesThePointerForItsControl) {
  SceneObject& back = AddButton("Back", {100, 100});
  // Card spans 300 to 500 across, and its child's (100, 75) is its centre. At (400, 100) the
  // topmost enabled image is therefore Picture, which has no button and passes the pointer up to
  // Card.
  SceneObject& card = AddButton("Card", {400, 100}, {200, 150});
  Add("Picture", &card, {100, 75}, {80, 80}).AddComponent<engine::Image>();
  SceneObject& label = Add("Label", nullptr, {700, 100}, {100, 50});
  label.AddComponent<engine::Text>().text = "Go";
  label.AddComponent<engine::Button>();
  Add("Caption", nullptr, {100, 300}, {200, 50}).AddComponent<engine::Text>().text = "Hello";
  // Covers Card entirely and comes later, so it would take the pointer if a disabled image
  // counted.
  Add("Ghost", nullptr, {400, 100}, {300, 300}).AddComponent<engine::Image>().SetEnabled(false);
  // Added last and so on top, but inactive until the first checks are done. Half transparent or
  // not, it takes the pointer once active.
  SceneObject& panel = Add("Panel", nullptr, {640, 360}, {1280, 720});
  panel.AddComponent<engine::Image>().color = {0, 0, 0, 0.5f};
  panel.SetActive(false);

  EXPECT_STREQ(ControlNameAt({100, 100}), "Back");
  EXPECT_STREQ(ControlNameAt({400, 100}), "Card") << "its picture, beneath a disabled image";
  EXPECT_STREQ(ControlNameAt({700, 100}), "Label") << "a control without an image";
  EXPECT_STREQ(ControlNameAt({100, 300}), "none") << "a plain text takes nothing";
  panel.SetActive(true);
  EXPECT_STREQ(ControlNameAt({100, 100}), "none") << "the full-screen panel lies on top";
  // Items come in painting order, so the full-screen panel on top has the last index.
  EXPECT_EQ(HitTest(Items(), {100, 100}), static_cast<int>(Items().size()) - 1);
  // The panel has to go as well, or its image would give the same answer and prove nothing about
  // the hidden button.
  back.SetActive(false);
  panel.SetActive(false);
  EXPECT_STREQ(ControlNameAt({100, 100}), "none") << "a hidden button is not there";
}

// What lies under a cover need not be painted, so a wrong yes would make visible things vanish.
// The test starts from a dialog that covers and spoils one condition at a time.
TEST_F(UiLayoutTest, OnlyADialogOfOpaquePlainColourOverTheWholeScreenHidesWhatLiesBeneath) {
  // As large as the dialog but without a Dialog component, it is what remains for the last check.
  Add("Background", nullptr, {640, 360}, {1280, 720}).AddComponent<engine::Image>();
  AddButton("Menu", {640, 360});
  SceneObject& dialog = Add("Dialog", nullptr, {640, 360}, {1280, 720});
  dialog.AddComponent<engine::Dialog>();
  auto& backdrop = dialog.AddComponent<engine::Image>();
  Add("Window", &dialog, {640, 360}, {400, 300}).AddComponent<engine::Image>();
  struct Case {
    const char* look;
    engine::Color color;
    std::string sprite;
    float fill;
    glm::vec2 size;
    bool covers;
  };
  // Each later row breaks a single condition of the first: alpha, sprite, fill or size. A width of
  // 1270 about the centre leaves 5 units open at either side.
  const Case cases[] = {
      {"opaque", {0.1f, 0.1f, 0.2f, 1.0f}, "", 1.0f, {1280, 720}, true},
      {"dimming", {0.0f, 0.0f, 0.0f, 0.7f}, "", 1.0f, {1280, 720}, false},
      {"a picture", {1, 1, 1, 1}, "textures/ui/coin.png", 1.0f, {1280, 720}, false},
      {"a bar", {1, 1, 1, 1}, "", 0.5f, {1280, 720}, false},
      {"short of the edge", {1, 1, 1, 1}, "", 1.0f, {1270, 720}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.look);
    backdrop.color = c.color;
    backdrop.sprite = c.sprite;
    backdrop.fillAmount = c.fill;
    dialog.GetComponent<engine::RectTransform>()->sizeDelta = c.size;
    const std::vector<UiItem> items = Items();
    const auto cover = OpaqueCover(items, {1280.0f, 720.0f});
    if (c.covers) {
      // Stops here on failure, since the next line dereferences the iterator.
      ASSERT_NE(cover, items.end());
      EXPECT_EQ(cover->object, &dialog) << "painting starts at the dialog, its window above it";
    } else {
      EXPECT_EQ(cover, items.end());
    }
  }
  dialog.SetActive(false);
  // OpaqueCover answers with an iterator into the list it was given, so the list is kept in a
  // variable to compare with its own end.
  const std::vector<UiItem> items = Items();
  EXPECT_EQ(OpaqueCover(items, {1280.0f, 720.0f}), items.end())
      << "the screen's own backdrop hides nothing that is drawn";
}

// Card spans (300, 250) to (500, 350) at full size, and Corner fills its upper right 20x20, so
// both share the point (500, 350).
TEST_F(UiLayoutTest, AnAppearAnimationScalesTheObjectAndItsChildrenAboutItsCentre) {
  SceneObject& card = Add("Card", nullptr, {400, 300}, {200, 100});
  card.AddComponent<engine::Image>();
  Add("Corner", &card, {190, 90}, {20, 20}).AddComponent<engine::Image>();
  auto& appear = card.AddComponent<engine::AppearAnimation>();
  appear.startDelay = 0.5f;
  // No growth time: after the delay the object is whole at once, so the first part tests the delay
  // alone.
  appear.duration = 0.0f;
  appear.Rebuild();
  // The child has no animation of its own, yet it is missing too: an object that has not appeared
  // takes its children with it.
  EXPECT_TRUE(Items().empty()) << "nothing of it before it appears";
  // Forty frames outlast the half second of delay.
  fixture.Frames(40);
  ASSERT_EQ(Items().size(), 2u);
  EXPECT_EQ(Items()[1].rect.max, glm::vec2(500, 350)) << "whole once it has appeared";

  appear.enabled = true;
  appear.startDelay = 0.0f;
  appear.duration = 1.0f;
  appear.Rebuild();
  appear.Restart();
  fixture.Frames(8);
  // The expected edges are worked out from the animation's own scale, so they hold whatever its
  // easing curve gives after 8 frames.
  const float scale = appear.Scale();
  // Near 0 or 1 the checks below would hardly tell scaling about the centre from other behaviour,
  // so the animation has to be well under way.
  ASSERT_GT(scale, 0.2f);
  ASSERT_LT(scale, 0.8f);
  const std::vector<UiItem> items = Items();
  ASSERT_EQ(items.size(), 2u);
  // Distances from the centre (400, 300) shrink with the scale: at 0.5 the left edge would be 350
  // and the top 325.
  EXPECT_NEAR(items[0].rect.min.x, 400 - 100 * scale, 1e-3);
  EXPECT_NEAR(items[0].rect.max.y, 300 + 50 * scale, 1e-3);
  EXPECT_NEAR(items[1].rect.max.x, 400 + 100 * scale, 1e-3) << "the child moves in with it";
  // Corner's lower edge is 330 at full size, 30 above Card's centre, so the child shrinks towards
  // that centre and not its own: 315 at a scale of 0.5.
  EXPECT_NEAR(items[1].rect.min.y, 300 + 30 * scale, 1e-3);
  EXPECT_FLOAT_EQ(items[1].scale, scale);
}

// Lengths are in reference units, which themselves grow with the UI scale. An item's scale of 1
// therefore means full growth, and a smaller one that the layout has held it back.
TEST_F(UiLayoutTest, AtAUiScaleARoomyScreenGrowsWholeAndACrowdedOneOnlyAsFarAsItFits) {
  // The HUD's corners have room to grow, even under a dialog that comes over them.
  SceneObject& hud = AddCanvas();
  SceneObject& map = AddAnchored("Map", hud, {0, 0}, {16, 16}, {200, 200});
  SceneObject& speed = AddAnchored("Speed", hud, {1, 0}, {-16, 16}, {240, 100});
  // A briefing over the HUD lies over its corners at 150% without crowding them.
  AddAnchored("Briefing", hud, {0.5f, 0.5f}, {0, 0}, {700, 400}).AddComponent<engine::Dialog>();
  // At 1.5 the screen is 853.33x480: Map ends at 216 and Speed begins at 597.33, so the corners
  // stay apart. The briefing spans 76.67 to 776.67 and overlaps both, which must not shrink them.
  for (const float uiScale : {0.75f, 1.0f, 1.5f}) {
    SCOPED_TRACE(uiScale);
    const glm::vec2 reference = UiFrame::For({1280, 720}, uiScale).reference;
    const std::vector<UiItem> items = ItemsAt(uiScale);
    EXPECT_EQ(ItemOf(items, map).rect.max, glm::vec2(216, 216)) << "the corner's, at full size";
    EXPECT_NEAR(ItemOf(items, speed).rect.min.x, reference.x - 256, 1e-3);
    EXPECT_FLOAT_EQ(ItemOf(items, speed).scale, 1.0f);
  }

  // Takes the corners out of the layout, so the menu's fit depends on the menu alone.
  hud.SetActive(false);
  SceneObject& menu = AddCanvas();
  // At 150% the title would be wider than the screen and come down over Play.
  SceneObject& title = AddAnchored("Title", menu, {0.5f, 1}, {0, -100}, {900, 96});
  // At 1.5 without fitting, Play would reach up to 240 + 48 = 288, while the title's lower edge
  // would be at 480 - 100 - 96 = 284.
  SceneObject& play = AddAnchored("Play", menu, {0.5f, 0.5f}, {0, 0}, {320, 96});
  Add("Label", &play, {160, 48}, {300, 60}).AddComponent<engine::Text>();
  const std::vector<UiItem> big = ItemsAt(1.5f);
  const UiItem& bigTitle = ItemOf(big, title);
  const UiItem& bigPlay = ItemOf(big, play);
  // The largest step that fits is 140%: 1280 / 1.4 units hold the 900 of the title.
  const float fitted = 1.4f / 1.5f;
  // The rectangle is still in units of the 150% screen: 840 of its 853.33, which leaves about 6.67
  // at either side.
  EXPECT_NEAR(bigTitle.rect.Size().x, 900 * fitted, 1e-2);
  EXPECT_NEAR(bigTitle.scale, fitted, 1e-4) << "its texts follow";
  EXPECT_GE(bigTitle.rect.min.x, 0.0f);
  EXPECT_LE(bigTitle.rect.max.x, 1280.0f / 1.5f);
  EXPECT_LE(bigTitle.rect.max.y, 480.0f);
  // Offsets shrink along with sizes: the title's lower edge comes to about 297 and Play's top to
  // 284.8.
  EXPECT_LT(bigPlay.rect.max.y, bigTitle.rect.min.y) << "Play stays clear of the title";
  EXPECT_NEAR(ItemOf(big, *play.Child(0)).scale, fitted, 1e-4) << "and its label with it";
  const std::vector<UiItem> small = ItemsAt(0.75f);
  EXPECT_FLOAT_EQ(ItemOf(small, title).rect.Size().x, 900.0f) << "a smaller scale always fits";
}

// A positive dy moves down the screen, towards smaller reference y. Off lies between TopLeft and
// TopRight but is not interactable, so a move right passes over it.
TEST_F(UiLayoutTest, NavigationMovesAmongTheReachableControls) {
  SceneObject& topLeft = AddButton("TopLeft", {200, 500});
  AddButton("TopRight", {600, 500});
  AddButton("BottomLeft", {220, 200});
  AddButton("Far", {1100, 420});
  AddButton("Off", {400, 500}).GetComponent<engine::Button>()->SetInteractable(false);
  AddButton("Big", {900, 100}, {200, 100});
  struct Case {
    const char* from;
    int dx;
    int dy;
    const char* to;
  };
  // Far is reached from TopRight although it lies 80 units lower, and a move with nothing in its
  // direction stays put. Starting from nothing lands on Big, the one button of 200x100 among those
  // of 100x50.
  for (const Case& c : {Case{"TopLeft", 1, 0, "TopRight"}, Case{"TopLeft", 0, 1, "BottomLeft"},
                        Case{"TopRight", 1, 0, "Far"}, Case{"BottomLeft", 0, -1, "TopLeft"},
                        Case{"TopLeft", -1, 0, "TopLeft"}, Case{nullptr, 1, 0, "Big"}}) {
    SCOPED_TRACE(std::string(c.from ? c.from : "nothing") + " " + std::to_string(c.dx) + "," +
                 std::to_string(c.dy));
    const SceneObject* from = c.from ? fixture.Engine().Find(c.from) : nullptr;
    // The result points to the scene object and not into the temporary list, so it may be used
    // after this line.
    const SceneObject* to = NextHighlight(Items(), from, c.dx, c.dy);
    ASSERT_NE(to, nullptr);
    EXPECT_EQ(to->Name(), c.to);
  }
  // An image without a button still cuts off what it covers. OnPanel comes after it and so stays
  // reachable; without the panel the answer would be TopRight.
  SceneObject& panel = Add("Panel", nullptr, {640, 360}, {1280, 720});
  panel.AddComponent<engine::Image>();
  AddButton("OnPanel", {640, 360});
  EXPECT_EQ(NextHighlight(Items(), &topLeft, 1, 0)->Name(), "OnPanel")
      << "what lies beneath the panel cannot be reached";
}

// The target is listed twice, at its own place under the dim and again above it, and the tests
// check that the copy takes the pointer without counting as a second control.
TEST_F(UiLayoutTest, ASpotlightLiftsItsTargetOverItsDimRingsItAndLetsOnlyItBeReached) {
  AddButton("Play", {640, 300}, {320, 96});
  AddButton("Exit", {100, 600});
  SceneObject& step = Add("Step", nullptr, {640, 360}, {1280, 720});
  step.AddComponent<engine::Image>().color = {0.0f, 0.0f, 0.0f, 0.7f};
  auto& spotlight = step.AddComponent<engine::Spotlight>();
  // The target is given by its name, so this must match the name passed to AddButton.
  spotlight.target = "Play";
  Add("Bubble", &step, {1000, 300}, {300, 100}).AddComponent<engine::Text>().text = "Press Play";
  EXPECT_STREQ(ControlNameAt({640, 300}), "Play") << "the copy over the dim takes it";
  EXPECT_STREQ(ControlNameAt({100, 600}), "none") << "the dim covers the rest";
  const std::vector<UiItem> items = Items();
  // The pointers lead into the list collected above, which has to stay alive while they are read.
  const std::vector<const UiItem*> reachable = ReachableControls(items);
  ASSERT_EQ(reachable.size(), 1u) << "counted once, lifted or not";
  EXPECT_EQ(reachable[0]->object->Name(), "Play");
  ASSERT_NE(SpotlightStart(items), nullptr);
  EXPECT_EQ(SpotlightStart(items)->Name(), "Play");
  const auto ring = std::find_if(items.begin(), items.end(),
                                 [](const UiItem& item) { return item.ring != nullptr; });
  ASSERT_NE(ring, items.end());
  // Play is 320x96 about (640, 300), so it spans 480 to 800 and 252 to 348; the ring's rectangle
  // is exactly the target's.
  EXPECT_FLOAT_EQ(ring->rect.min.x, 480.0f) << "round the target";
  EXPECT_FLOAT_EQ(ring->rect.max.y, 348.0f);
  EXPECT_EQ(items.back().text != nullptr ? items.back().text->text : "", "Press Play")
      << "the step's own text is drawn over the lifted target";
  EXPECT_NE(FirstDialogItem(items), items.end()) << "the banner lies beneath, as under a dialog";

  spotlight.targetTakesPresses = false;
  EXPECT_STREQ(ControlNameAt({640, 300}), "none") << "a step that only explains";
  EXPECT_EQ(SpotlightStart(Items()), nullptr);
  // An ordinary button in spite of its name, at Exit's place. It was added after the step and so
  // lies over the dim that hides Exit.
  AddButton("Dialog", {100, 600});
  EXPECT_STREQ(ControlNameAt({100, 600}), "Dialog") << "raised over the spotlight";
}

// The point returned is in reference units and empty when nothing of the object is drawn.
TEST_F(UiLayoutTest, APointerPressesAnObjectAtTheCentreOfWhatIsDrawnOfIt) {
  SceneObject& back = AddButton("Back", {100, 100});
  SceneObject& list = Add("List", nullptr, {640, 360}, {400, 200});
  list.AddComponent<engine::ScrollSnapList>();
  SceneObject& shown = Add("Shown", &list, {200, 100}, {100, 50});
  // Both panels are given the same place, the list's centre; it is the list that moves the second
  // one out of its 400 units of width.
  SceneObject& next = Add("Next", &list, {200, 100}, {100, 50});
  for (SceneObject* panel : {&shown, &next}) {
    panel->AddComponent<engine::Image>();
  }

  const std::optional<glm::vec2> onBack = PointOn(Items(), back);
  ASSERT_TRUE(onBack.has_value());
  EXPECT_EQ(*onBack, glm::vec2(100, 100));
  ASSERT_TRUE(PointOn(Items(), shown).has_value());
  EXPECT_EQ(*PointOn(Items(), shown), glm::vec2(640, 360)) << "the list's first panel";
  EXPECT_FALSE(PointOn(Items(), next).has_value()) << "the next panel lies beyond the list";
  back.SetActive(false);
  EXPECT_FALSE(PointOn(Items(), back).has_value()) << "a hidden object is not drawn";
}

// The slider spans 200 to 400, so a pointer at 250 is a quarter along: 10 + 0.25 * (20 - 10) =
// 12.5.
TEST_F(UiLayoutTest, ASliderFollowsThePointerAlongItsWidthAndStepsByATenth) {
  SceneObject& volume = Add("Volume", nullptr, {300, 100}, {200, 20});
  auto& slider = volume.AddComponent<engine::Slider>();
  slider.minValue = 10.0f;
  slider.maxValue = 20.0f;
  float reported = 0.0f;
  // Reads the slider's own value, so the check also shows that the value is stored before the
  // listeners are told.
  slider.onValueChanged.AddAction([&] { reported = slider.value; });
  // A slider takes the pointer without an image or a button.
  EXPECT_STREQ(ControlNameAt({300, 100}), "Volume");
  DragSlider(Items(), volume, {250, 100});
  EXPECT_FLOAT_EQ(reported, 12.5f);
  DragSlider(Items(), volume, {900, 100});
  EXPECT_FLOAT_EQ(slider.value, 20.0f) << "held to its end past the rectangle";
  // A step is a tenth of the range, here 1, and its sign gives the direction: two steps back from
  // 20 give 18.
  EXPECT_TRUE(StepSlider(volume, -2));
  EXPECT_FLOAT_EQ(slider.value, 18.0f);
  EXPECT_FALSE(StepSlider(AddButton("Plain", {600, 600}), 1)) << "only sliders step";
}

}  // namespace
}  // namespace backend
