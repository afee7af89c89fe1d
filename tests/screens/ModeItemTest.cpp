// The shipped mode entry (the template's and the fixed list's) carries every part the mode
// selection screen writes; an entry that lacks a required one fails the load and names the
// template, object and field.
#include <gtest/gtest.h>

#include <string>

#include <nlohmann/json.hpp>

#include "platform/engine/Engine.h"
#include "platform/engine/LoadContext.h"
#include "platform/engine/Resources.h"
#include "platform/engine/TemplateRef.h"
#include "screens/ModeItem.h"
#include "tests/fixtures/GameHarness.h"

namespace {

TEST(ModeItemTest, TheEntryTemplateFailsTheLoadWithoutARequiredPart) {
  struct Case {
    const char* field;
    std::string error;  // empty: the template still loads
  };
  const std::string where = "scene 'ModeSelection', object 'ModeSelectionController': ";
  const std::string item = "template 'UI/ModeItem', object 'ModeItem', component 'ModeItem', ";
  const Case cases[] = {
      {"", ""},
      {"watchAdBtn", ""},
      {"modeNameText", where + item + "field 'modeNameText': required, but not authored"},
      {"ModeButton", where + item + "field 'ModeButton': required, but not authored"},
      {"lockStatus", where + item + "field 'lockStatus': required, but not authored"},
  };
  GameHarness harness;
  const engine::Template* shipped = harness.Engine().Assets().LoadTemplate("UI/ModeItem");
  ASSERT_NE(shipped, nullptr);
  // The template names the entry that the scene's fixed list includes too: the entry's own
  // description, named as the template names it, is the one that lacks a part.
  std::string error;
  nlohmann::json entry = harness.Engine().Assets().ReadPart("UI/ModeEntry", error);
  ASSERT_TRUE(error.empty()) << error;
  entry["name"] = shipped->Description()["name"];
  for (const Case& c : cases) {
    SCOPED_TRACE(c.field);
    engine::Template lacking{shipped->path, nlohmann::json::array({entry})};
    for (auto& component : lacking.roots.front()["components"]) {
      if (component["type"] == "ModeItem") {
        component.erase(c.field);
      }
    }
    engine::LoadContext context(harness.Engine(), "scene 'ModeSelection'");
    context.SetObject(nullptr, "ModeSelectionController");
    engine::CheckTemplate(lacking, ModeItem::StaticType(), context);
    EXPECT_EQ(context.Errors().empty() ? "" : context.Errors().front(), c.error);
  }
  engine::LoadContext context(harness.Engine(), "scene 'ModeSelection'");
  engine::CheckTemplate(*shipped, ModeItem::StaticType(), context);
  EXPECT_TRUE(context.Errors().empty()) << "the shipped template, including the entry, loads";
}

}  // namespace
