// The back key's way through a frame: a cover over the game takes it first, then the topmost
// shown dialog closes through its close action, and only a press neither takes reaches the
// screen's components.
#include <gtest/gtest.h>

#include "platform/engine/BackKey.h"
#include "platform/engine/Button.h"
#include "platform/engine/Dialog.h"
#include "platform/engine/Engine.h"
#include "tests/fixtures/EngineFixture.h"
#include "tests/fixtures/Probe.h"

namespace {

using engine::Key;

// The fixture's screen is a plain object with no link to the back key, so its count shows which
// presses the cover and the dialogs left over. Each test compares that count with the presses
// sent.
class BackKeyTest : public ::testing::Test {
 protected:
  BackKeyTest() {
    // The screen: counts the presses its update hears.
    Engine().CreateObject("Screen").AddComponent<Probe>().action = [this](Probe& probe,
                                                                          const std::string& hook) {
      if (hook == "Update" && Engine().Input().WasPressed(Key::Back)) {
        probe.Bump();
      }
    };
  }

  engine::Engine& Engine() { return fixture.Engine(); }
  int ScreenHeard() { return Engine().FindByPath("Screen")->GetComponent<Probe>()->count; }
  // One call takes two frames, one with the key down and one with it up. The second lets the
  // engine see the release, so that the next call counts as a new press.
  void Press() {
    Engine().Input().SetKey(Key::Back, true);
    fixture.Frame();
    Engine().Input().SetKey(Key::Back, false);
    fixture.Frame();
  }
  // A shown panel with a dialog whose close button hides the panel, under parent when given.
  engine::SceneObject& AddDialog(const std::string& name, engine::SceneObject* parent = nullptr) {
    engine::SceneObject& panel = Engine().CreateObject(name, parent);
    engine::SceneObject& close = Engine().CreateObject("Close", &panel);
    auto& button = close.AddComponent<engine::Button>();
    // The button sits inside the panel it hides, so the captured reference is used only while the
    // panel's own tree exists.
    button.onClick.AddAction([&panel] { panel.SetActive(false); });
    panel.AddComponent<engine::Dialog>().closeButton = {close.Ref(), &button};
    return panel;
  }

  EngineFixture fixture;
};

TEST_F(BackKeyTest, TheTopmostShownDialogClosesFirstAndOnlyThenTheScreenHearsTheKey) {
  engine::SceneObject& below = AddDialog("Below");
  engine::SceneObject& holder = Engine().CreateObject("Holder");
  // Below is a root made first, and Above is nested under a root made after it. Hidden is made
  // last of all, so it would be on top if it were shown.
  engine::SceneObject& above = AddDialog("Above", &holder);
  engine::SceneObject& hidden = AddDialog("Hidden");
  hidden.SetActive(false);
  fixture.Frame();
  EXPECT_EQ(engine::Dialog::Topmost(Engine()), above.GetComponent<engine::Dialog>())
      << "drawn last, nested or not; a hidden dialog is not on top";

  Press();
  EXPECT_FALSE(above.ActiveSelf());
  EXPECT_TRUE(below.ActiveSelf()) << "one dialog per press";
  EXPECT_EQ(ScreenHeard(), 0);
  Press();
  EXPECT_FALSE(below.ActiveSelf());
  EXPECT_EQ(ScreenHeard(), 0);
  Press();
  EXPECT_EQ(ScreenHeard(), 1) << "no dialog left: the screen hears the key";

  // A dialog under a hidden parent is not shown either.
  above.SetActive(true);
  // Above stays active in itself while its parent is hidden. The press therefore passes it by, the
  // screen's count goes from 1 to 2, and Above's own flag is left as it was.
  holder.SetActive(false);
  Press();
  EXPECT_EQ(ScreenHeard(), 2);
  EXPECT_TRUE(above.ActiveSelf());
}

TEST_F(BackKeyTest, ADialogClosesByItsButtonItsEventOrNotAtAllAndKeepsTheKeyEachTime) {
  struct Case {
    const char* name;
    bool button;
    bool interactable;
    bool event;
    bool closes;
  };
  const Case cases[] = {
      {"close button", true, true, false, true},
      {"close button not interactable", true, false, false, false},
      {"close event", false, true, true, true},
      {"no close action", false, true, false, false},
  };
  int heard = 0;
  // Each round sends two presses. The first meets the shown dialog and leaves the screen's count
  // alone, whether or not the dialog closes; the second comes once the panel is hidden and raises
  // the count by one.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    engine::SceneObject& panel = AddDialog(c.name);
    auto& dialog = *panel.GetComponent<engine::Dialog>();
    dialog.closeButton->interactable = c.interactable;
    if (!c.button) {
      // The button must be emptied after the line that sets interactable, because that line
      // reaches the button through this reference.
      dialog.closeButton = {};
    }
    if (c.event) {
      dialog.onClose.AddAction([&panel] { panel.SetActive(false); });
    }
    fixture.Frame();
    Press();
    EXPECT_EQ(panel.ActiveSelf(), !c.closes);
    EXPECT_EQ(ScreenHeard(), heard) << "the dialog keeps the key from the screen";
    // Cases that don't close are hidden by hand here; otherwise their dialog would keep the second
    // press and those of the later rounds.
    panel.SetActive(false);
    Press();
    EXPECT_EQ(ScreenHeard(), ++heard);
  }
}

TEST_F(BackKeyTest, ACoverOverTheGameTakesTheKeyBeforeAnyDialog) {
  engine::SceneObject& dialog = AddDialog("Dialog");
  bool covered = true;
  int coverHeard = 0;
  // The cover reads the local flag at each call, so flipping it uncovers the game without setting
  // a new cover. Returning true keeps the key, and only those presses are counted.
  Engine().Back().SetCover([&] {
    coverHeard += covered ? 1 : 0;
    return covered;
  });
  fixture.Frame();
  Press();
  EXPECT_EQ(coverHeard, 1);
  EXPECT_TRUE(dialog.ActiveSelf());
  EXPECT_EQ(ScreenHeard(), 0);

  covered = false;
  Press();
  EXPECT_FALSE(dialog.ActiveSelf()) << "uncovered, the dialog has it again";
  Press();
  EXPECT_EQ(ScreenHeard(), 1);
}

}  // namespace
