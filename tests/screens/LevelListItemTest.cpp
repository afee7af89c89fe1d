// The shipped level button template carries the parts the level selection screen writes; a
// template that lacks one fails the load and names the template, object and field.
#include <gtest/gtest.h>

#include <string>

#include "platform/engine/Engine.h"
#include "platform/engine/LoadContext.h"
#include "platform/engine/TemplateRef.h"
#include "screens/LevelListItem.h"
#include "tests/fixtures/GameHarness.h"

namespace {

TEST(LevelListItemTest, TheButtonTemplateFailsTheLoadWithoutItsLockMarkOrText) {
  struct Case {
    const char* field;
    std::string error;  // empty: the template loads
  };
  const std::string item =
      "scene 'LevelSelection': template 'UI/LevelItem', object 'LevelItem', "
      "component 'LevelListItem', ";
  const Case cases[] = {
      {"", ""},
      {"lockStatus", item + "field 'lockStatus': required, but not authored"},
      {"nameText", item + "field 'nameText': required, but not authored"},
  };
  GameHarness harness;
  const engine::Template* shipped = harness.Engine().Assets().LoadTemplate("UI/LevelItem");
  ASSERT_NE(shipped, nullptr);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.field);
    engine::Template lacking = *shipped;
    for (auto& component : lacking.roots.front()["components"]) {
      if (component["type"] == "LevelListItem") {
        component.erase(c.field);
      }
    }
    engine::LoadContext context(harness.Engine(), "scene 'LevelSelection'");
    engine::CheckTemplate(lacking, LevelListItem::StaticType(), context);
    EXPECT_EQ(context.Errors().empty() ? "" : context.Errors().front(), c.error);
  }
}

}  // namespace
