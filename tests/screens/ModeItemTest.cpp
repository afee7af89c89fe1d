// The shipped mode entry template carries every part the mode selection screen writes; an entry
// that lacks a required one fails the load and names the template, object and field.
#include <gtest/gtest.h>

#include <string>

#include "platform/engine/Engine.h"
#include "platform/engine/LoadContext.h"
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
  for (const Case& c : cases) {
    SCOPED_TRACE(c.field);
    engine::Template lacking = *shipped;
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
}

}  // namespace
