// Authored objects nested deeper than the cap, written at run time into an assets folder: the
// scene, its background load and a template refuse them with a load error that names the data
// and the depth, quickly and without running out of stack; the current scene stays.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/SceneBuilder.h"
#include "tests/fixtures/EngineFixture.h"

namespace {

// One object description with a chain of only children below it, depth levels in all.
std::string Chain(int depth) {
  // Built with loops rather than recursion, so a chain of 60000 levels costs no stack here. Each
  // level but the innermost opens an object and its child array: Chain(1) is just the inner
  // object, and Chain(2) is {"name": "N", "children": [{"name": "N"}]}.
  std::string text;
  for (int level = 1; level < depth; ++level) {
    text += R"({"name": "N", "children": [)";
  }
  text += R"({"name": "N"})";
  for (int level = 1; level < depth; ++level) {
    text += "]}";
  }
  return text;
}

class SceneNestingTest : public ::testing::Test {
 protected:
  // Flat is loaded first so that there is a current scene, which the tests then expect to survive
  // each refused load. The folders are created before any file is written, because an ofstream
  // does not create missing directories.
  SceneNestingTest() : fixture(assets.Home()) {
    std::filesystem::create_directories(assets.Home() / "scenes");
    std::filesystem::create_directories(assets.Home() / "resources");
    std::ofstream(assets.Home() / "scenes" / "Flat.json") << R"({"objects": [{"name": "F"}]})";
    fixture.Engine().LoadScene("Flat");
  }

  // The depth is part of the name, so each depth gets a file of its own. The stream is a temporary
  // that closes at the end of its statement, so the file is complete before the caller uses the
  // name.
  std::string WriteScene(int depth) {
    const std::string name = "Chain" + std::to_string(depth);
    std::ofstream(assets.Home() / "scenes" / (name + ".json"))
        << R"({"objects": [)" << Chain(depth) << "]}";
    return name;
  }

  static std::string TooDeep(const std::string& what, int depth) {
    return what + ": objects nest " + std::to_string(depth) + " levels deep, more than the " +
           std::to_string(engine::SceneBuilder::kMaxDepth) + " allowed";
  }

  // Declared before the fixture because members are built in this order and the fixture's
  // constructor takes the folder from it.
  TempDataDir assets;
  EngineFixture fixture;
};

TEST_F(SceneNestingTest, ASceneNestedBeyondTheCapFailsItsLoadNamingItAndTheDepth) {
  const int cap = engine::SceneBuilder::kMaxDepth;
  ASSERT_GE(cap, 200) << "a few hundred levels, far beyond any real scene";
  {
    engine::ScopedLogCapture log;
    const auto scene = fixture.Engine().BuildScene(WriteScene(cap));
    ASSERT_NE(scene, nullptr) << "at the cap it loads";
    // The root is level 1, so cap - 1 steps down reach the innermost object, which must have no
    // children.
    const engine::SceneObject* deepest = scene->Root(0);
    for (int level = 1; level < cap; ++level) {
      deepest = deepest->Child(0);
    }
    EXPECT_EQ(deepest->ChildCount(), 0u);
    EXPECT_TRUE(log.Lines().empty());
  }
  // The first depth is the smallest that must be refused; the second is large enough that a walk
  // recursing once per level would risk the stack.
  for (const int depth : {cap + 1, 60000}) {
    SCOPED_TRACE(depth);
    const std::string name = WriteScene(depth);
    engine::ScopedLogCapture log;
    EXPECT_EQ(fixture.Engine().BuildScene(name), nullptr);
    fixture.Engine().LoadScene(name);
    const auto background = fixture.Engine().LoadSceneInBackground(name);
    fixture.Frames(3);
    EXPECT_TRUE(background->Failed());
    EXPECT_EQ(fixture.Engine().ActiveSceneName(), "Flat");
    // One error comes from each of the three ways to load, and the total below shows that nothing
    // else was logged.
    EXPECT_EQ(
        log.Count(engine::LogLevel::Error, "Cannot load " + TooDeep("scene '" + name + "'", depth)),
        3)
        << "built, loaded and loaded in the background";
    EXPECT_EQ(log.Lines().size(), 3u);
  }
}

TEST_F(SceneNestingTest, ATemplateNestedBeyondTheCapIsNotCreated) {
  std::ofstream(assets.Home() / "resources" / "Deep.json") << Chain(60000);
  // Loading the template succeeds even at this depth; the refusal comes from Instantiate. The
  // capture starts after the load, so the compared lines belong to Instantiate alone.
  const engine::Template* deep = fixture.Engine().Assets().LoadTemplate("Deep");
  ASSERT_NE(deep, nullptr);
  engine::ScopedLogCapture log;
  EXPECT_EQ(fixture.Engine().Instantiate(*deep), nullptr);
  EXPECT_EQ(log.Lines(),
            (std::vector<engine::LogLine>{
                {engine::LogLevel::Error, "Cannot create " + TooDeep("template 'Deep'", 60000)}}));
}

}  // namespace
