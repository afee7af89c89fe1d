// Scenes that take objects and component fields from scene parts, written at run time into an
// assets folder: the built tree is the one the scene would hold with the parts written in,
// references cross between the scene and its parts both ways, a background load counts the
// parts' objects from its first slice, parts take in parts of their own, and a missing or faulty
// part, or one that includes itself, fails the load naming the scene, the object and the part.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "tests/fixtures/EngineFixture.h"
#include "tests/fixtures/Probe.h"

namespace {

class ScenePartTest : public ::testing::Test {
 protected:
  // Probe is registered before any scene that names it as a component type is loaded. Flat becomes
  // the current scene, the one that must still be active after a failed load.
  ScenePartTest() : fixture(assets.Home()) {
    std::filesystem::create_directories(assets.Home() / "scenes");
    std::filesystem::create_directories(assets.Home() / "resources" / "Parts");
    Write("scenes/Flat.json", R"({"objects": [{"name": "F"}]})");
    fixture.Registry().Register(Probe::StaticType());
    fixture.Engine().LoadScene("Flat");
  }
  // The probe log is static and shared between tests, so it is emptied here to keep entries out of
  // the next one.
  ~ScenePartTest() override { Probe::Log().clear(); }

  // Replaces a file of the same name. The folder must already exist, and the temporary stream
  // closes before the function returns, so the text can be loaded straight away.
  void Write(const std::string& file, const std::string& text) {
    std::ofstream(assets.Home() / file) << text;
  }
  // The objects argument is the text of a whole JSON array, brackets included.
  void WriteScene(const std::string& name, const std::string& objects) {
    Write("scenes/" + name + ".json", R"({"objects": )" + objects + "}");
  }
  // The text is written as it is, with no braces added, so a test can also write parts that are
  // not objects or not JSON at all.
  void WritePart(const std::string& name, const std::string& keys) {
    Write("resources/Parts/" + name + ".json", keys);
  }
  // Returns a reference so that tests can compare its address with what a probe's target resolved
  // to. The path runs from a root object's name down through its children.
  engine::SceneObject& At(std::string_view path) {
    engine::SceneObject* object = fixture.Engine().FindByPath(path);
    EXPECT_NE(object, nullptr) << path;
    return *object;
  }

  TempDataDir assets;
  EngineFixture fixture;
};

TEST_F(ScenePartTest, ObjectsAndFieldsComeFromPartsAndReferencesCrossBothWays) {
  // The "generated" key belongs to no probe field, and the empty log at the end shows that it
  // passes without complaint. The target has no leading "./", so it is looked up from the scene's
  // roots and can reach an object that comes from another part.
  WritePart("HudFields", R"({"generated": "by a tool", "count": 3, "target": "World/Street"})");
  WritePart("World", R"({"generated": "by a tool", "position": [1, 2, 3],
    "components": [{"type": "Probe", "label": "world", "target": "./Street"}],
    "children": [{"name": "Street", "children": [
      {"name": "Lamp", "components": [{"type": "Probe", "label": "lamp", "target": "Hud"}]}]}]})");
  // Hud is listed before World, yet its target lies inside World, so references can be resolved
  // only once the objects of the whole scene are known.
  WriteScene("Host", R"([
    {"name": "Hud", "components": [{"type": "Probe", "label": "hud", "include": "Parts/HudFields"}]},
    {"name": "World", "include": "Parts/World"},
    {"name": "Pointer", "components": [{"type": "Probe", "target": "World/Street/Lamp"}]}])");
  engine::ScopedLogCapture log;
  fixture.Engine().LoadScene("Host");

  // A fatal check, because the lookups below dereference what they find; on a failed load it stops
  // here and prints the log instead.
  ASSERT_EQ(fixture.Engine().ActiveSceneName(), "Host") << ::testing::PrintToString(log.Lines());
  const Probe& hud = *At("Hud").GetComponent<Probe>();
  EXPECT_EQ(hud.label, "hud") << "the scene's own fields";
  EXPECT_EQ(hud.count, 3) << "and the part's";
  EXPECT_EQ(hud.target.Get(), &At("World/Street")) << "from a part into another";
  EXPECT_EQ(At("World").Position(), glm::vec3(1, 2, 3));
  EXPECT_EQ(At("World").GetComponent<Probe>()->target.Get(), &At("World/Street"))
      << "relative to its object";
  EXPECT_EQ(At("World/Street/Lamp").GetComponent<Probe>()->target.Get(), &At("Hud"))
      << "from a part into the scene";
  EXPECT_EQ(At("Pointer").GetComponent<Probe>()->target.Get(), &At("World/Street/Lamp"))
      << "from the scene into a part";
  EXPECT_TRUE(log.Lines().empty());
}

TEST_F(ScenePartTest, APartTakesInPartsOfItsOwnWhereverItIsIncluded) {
  // The target starts with "./", so it is meant relative to whichever object includes the row, and
  // each copy must find its own Value.
  WritePart("Row", R"({"components": [{"type": "Probe", "label": "row", "target": "./Value"}],
    "children": [{"name": "Value"}]})");
  WritePart("RowFields", R"({"count": 7})");
  // Covers both kinds of nested include: First takes a whole object from a part, while Second
  // takes only the fields of one component.
  WritePart("Panel", R"({"children": [
    {"name": "First", "include": "Parts/Row"},
    {"name": "Second", "components": [{"type": "Probe", "include": "Parts/RowFields"}]}]})");
  // The same panel is included at a root and one level down, giving Left/First/Value and
  // Right/Inner/First/Value. Including a part twice side by side is allowed; only a part inside
  // itself is refused.
  WriteScene("Host", R"([{"name": "Left", "include": "Parts/Panel"},
    {"name": "Right", "children": [{"name": "Inner", "include": "Parts/Panel"}]}])");
  engine::ScopedLogCapture log;
  fixture.Engine().LoadScene("Host");

  ASSERT_EQ(fixture.Engine().ActiveSceneName(), "Host") << ::testing::PrintToString(log.Lines());
  for (const std::string panel : {"Left", "Right/Inner"}) {
    SCOPED_TRACE(panel);
    const Probe& row = *At(panel + "/First").GetComponent<Probe>();
    EXPECT_EQ(row.label, "row");
    EXPECT_EQ(row.target.Get(), &At(panel + "/First/Value")) << "each copy its own";
    EXPECT_EQ(At(panel + "/Second").GetComponent<Probe>()->count, 7);
  }
  EXPECT_TRUE(log.Lines().empty());
}

TEST_F(ScenePartTest, ABackgroundLoadCountsThePartsObjectsFromItsFirstSlice) {
  constexpr int kPartObjects = 150;
  nlohmann::json children = nlohmann::json::array();
  for (int i = 0; i < kPartObjects; ++i) {
    children.push_back({{"name", "O" + std::to_string(i)}});
  }
  WritePart("Crowd", nlohmann::json{{"children", children}}.dump());
  WriteScene("Crowded", R"([{"name": "Crowd", "include": "Parts/Crowd"}, {"name": "Last"}])");
  // The part's children plus the two objects written in the scene itself, Crowd and Last: 152.
  const int objects = kPartObjects + 2;

  const auto load = fixture.Engine().LoadSceneInBackground("Crowded");
  std::vector<float> readings;
  int frames = 0;
  // The frame limit turns a load that never finishes into a failed check instead of an endless
  // loop.
  while (!load->Done() && frames < 100) {
    fixture.Frame();
    readings.push_back(load->Progress());
    ++frames;
  }
  ASSERT_TRUE(load->Done());
  const int perFrame = static_cast<int>(engine::Engine::kObjectsPerFrame);
  // The division rounds up, so a last slice that is not full still takes a frame, and two more
  // frames pass before the load is done. With 50 objects a frame, for example, 152 objects would
  // take 4 slices and 6 frames.
  EXPECT_EQ(frames, (objects + perFrame - 1) / perFrame + 2);
  // Building objects accounts for the first 0.9 of the progress. The divisor is all 152 objects,
  // so this fails if the part's objects are left out of the count at first; with 50 a frame the
  // reading would be about 0.3.
  EXPECT_FLOAT_EQ(readings.front(), 0.9f * static_cast<float>(perFrame) / objects);
  // Equal neighbours count as sorted, so progress may stand still but must not go back.
  EXPECT_TRUE(std::is_sorted(readings.begin(), readings.end()));
  EXPECT_EQ(At("Crowd").ChildCount(), static_cast<std::size_t>(kPartObjects));
}

TEST_F(ScenePartTest, AMissingOrFaultyPartFailsTheLoadNamingTheSceneTheObjectAndThePart) {
  const std::string resources = (assets.Home() / "resources" / "Parts").string();
  WritePart("NotJson", "{");
  WritePart("List", "[]");
  WritePart("Placed", R"({"position": [0, 0, 0]})");
  WritePart("Loop", R"({"children": [{"name": "Inner", "include": "Parts/Loop"}]})");
  // LoopA and LoopB include each other, so neither names itself directly. From W the path is
  // LoopA's child B, then LoopB's child A, which asks for LoopA again; the error is therefore
  // placed at W/B/A and lists the whole chain.
  WritePart("LoopA", R"({"children": [{"name": "B", "include": "Parts/LoopB"}]})");
  WritePart("LoopB", R"({"children": [{"name": "A", "include": "Parts/LoopA"}]})");
  // The missing part is asked for by a component inside another part, so the error must name the
  // object's path, the part it came from and the component.
  WritePart(
      "NestingField",
      R"({"children": [{"name": "Inner", "components": [{"type": "Probe", "include": "Parts/Missing"}]}]})");
  WritePart("Faulty", R"({"children": [{"name": "Bad", "components": [{"type": "Nope"}]}]})");
  // The JSON is valid and the include succeeds; the fault shows only when the field is read as an
  // integer. The error still names this part, although object H is written in the scene.
  WritePart("BadFields", R"({"count": "three"})");
  WritePart("Dangling", R"({"target": "Nowhere"})");
  struct Case {
    const char* objects;
    std::string error;  // after "Cannot load scene 'Case', "
  };
  // The place named after "from" is the part that holds the faulty text, not the part it asks for:
  // a missing part included by the scene itself has no "from", while the same fault inside
  // NestingField does.
  const Case cases[] = {
      {R"([{"name": "W", "include": "Parts/Missing"}])",
       "object 'W': cannot include 'Parts/Missing': " + resources + "/Missing.json does not exist"},
      {R"([{"name": "W", "include": "Parts/NotJson"}])",
       "object 'W': cannot include 'Parts/NotJson': " + resources +
           "/NotJson.json is not valid JSON"},
      {R"([{"name": "W", "include": "Parts/List"}])",
       "object 'W': cannot include 'Parts/List': " + resources + "/List.json is not a JSON object"},
      {R"([{"name": "W", "include": "../scenes/Flat"}])",
       "object 'W': cannot include '../scenes/Flat': not a valid resource path"},
      {R"([{"name": "W", "include": 3}])", "object 'W': \"include\" must be a resource path"},
      {R"([{"name": "W", "position": [1, 1, 1], "include": "Parts/Placed"}])",
       "object 'W': \"position\" is authored both here and in 'Parts/Placed'"},
      {R"([{"name": "W", "include": "Parts/Loop"}])",
       "object 'W/Inner' (from 'Parts/Loop'): a scene part cannot include itself: 'Parts/Loop' -> "
       "'Parts/Loop'"},
      {R"([{"name": "W", "include": "Parts/LoopA"}])",
       "object 'W/B/A' (from 'Parts/LoopB'): a scene part cannot include itself: 'Parts/LoopA' -> "
       "'Parts/LoopB' -> 'Parts/LoopA'"},
      {R"([{"name": "W", "include": "Parts/NestingField"}])",
       "object 'W/Inner' (from 'Parts/NestingField'), component 'Probe': cannot include "
       "'Parts/Missing': " +
           resources + "/Missing.json does not exist"},
      {R"([{"name": "W", "include": "Parts/Faulty"}])",
       "object 'W/Bad' (from 'Parts/Faulty'): unknown component type 'Nope'"},
      {R"([{"name": "H", "components": [{"type": "Probe", "include": "Parts/Missing"}]}])",
       "object 'H', component 'Probe': cannot include 'Parts/Missing': " + resources +
           "/Missing.json does not exist"},
      {R"([{"name": "H", "components": [{"type": "Probe", "include": "Parts/BadFields"}]}])",
       "object 'H' (from 'Parts/BadFields'), component 'Probe', field 'count': expected a 32-bit "
       "integer"},
      {R"([{"name": "H", "components": [{"type": "Probe", "include": "Parts/Dangling"}]}])",
       "object 'H' (from 'Parts/Dangling'), component 'Probe', field 'target': no object at "
       "'Nowhere'"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.objects);
    // Every case overwrites the same scene file, so the expected errors also depend on each load
    // reading the file afresh.
    WriteScene("Case", c.objects);
    // A new capture for each case keeps the errors of earlier cases out of the exact comparison
    // below.
    engine::ScopedLogCapture log;
    fixture.Engine().LoadScene("Case");
    const auto background = fixture.Engine().LoadSceneInBackground("Case");
    fixture.Frames(3);
    EXPECT_TRUE(background->Failed());
    EXPECT_EQ(fixture.Engine().ActiveSceneName(), "Flat");
    // The vector holds the same line twice, once for each way of loading, so both must give
    // identical wording and log nothing more.
    EXPECT_EQ(log.Lines(),
              (std::vector<engine::LogLine>(
                  2, {engine::LogLevel::Error, "Cannot load scene 'Case', " + c.error})))
        << "loaded at once and in the background";
  }
}

}  // namespace
