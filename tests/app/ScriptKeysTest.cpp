// The script's key down|up by every action's name, headless: each sets its key, a driving
// action puts its axis at the end (the brake brakes, then reverses) and back with the key let
// go, and a name that is no action is not understood (exit code 2).
#include <gtest/gtest.h>

#include <sstream>

#include "app/HeadlessGame.h"
#include "tests/fixtures/FixtureAssets.h"
#include "tests/fixtures/HeadlessScript.h"
#include "tests/fixtures/TempDataDir.h"

namespace {

using engine::Axis;
using engine::Key;

class ScriptKeysTest : public ::testing::Test {
 protected:
  ScriptKeysTest() : game(LinkFixtureAssets(dir.Home())) {
    game.Start("ValueControls");
    game.Frame();
  }

  int Run(const std::string& lines) { return RunHeadlessScript(game, out, lines); }
  engine::InputState& Input() { return game.Engine().Input(); }

  TempDataDir dir;
  HeadlessGame game;
  std::ostringstream out;
};

TEST_F(ScriptKeysTest, EveryActionIsAKeyByItsName) {
  for (const Key key : {Key::Back, Key::SteerLeft, Key::SteerRight, Key::Throttle, Key::Brake,
                        Key::Handbrake, Key::Nitro, Key::Stinger, Key::Pause, Key::Retry}) {
    const std::string name(engine::KeyName(key));
    SCOPED_TRACE(name);
    ASSERT_EQ(Run("key down " + name + "\n"), 0);
    EXPECT_TRUE(Input().IsDown(key));
    ASSERT_EQ(Run("key up " + name + "\n"), 0);
    EXPECT_FALSE(Input().IsDown(key));
  }
  EXPECT_EQ(Run("key down Jump\n"), 2);
  EXPECT_EQ(Run("key down retry\n"), 2) << "names are exact";
}

TEST_F(ScriptKeysTest, ADrivingActionPutsItsAxisAtTheEndAndBack) {
  ASSERT_EQ(Run("key down Throttle\nkey down SteerLeft\n"), 0);
  EXPECT_EQ(Input().GetAxis(Axis::Throttle), 1.0f);
  EXPECT_EQ(Input().GetAxis(Axis::Steer), -1.0f);
  ASSERT_EQ(Run("key down SteerRight\n"), 0);
  EXPECT_EQ(Input().GetAxis(Axis::Steer), 0.0f) << "both ways at once cancel";
  ASSERT_EQ(Run("key up SteerLeft\nkey up Throttle\nkey down Brake\n"), 0);
  EXPECT_EQ(Input().GetAxis(Axis::Steer), 1.0f);
  EXPECT_EQ(Input().GetAxis(Axis::Throttle), -1.0f);
  ASSERT_EQ(Run("key up Brake\nkey up SteerRight\n"), 0);
  EXPECT_EQ(Input().GetAxis(Axis::Throttle), 0.0f);
  EXPECT_EQ(Input().GetAxis(Axis::Steer), 0.0f);
}

}  // namespace
