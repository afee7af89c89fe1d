// The shipped dialogs that open over other panels, as a player reads them: each is a dialog the
// back key closes through a control it holds, and every text of it lies on an opaque panel of
// its own, so nothing of the panel behind shows through the words; the level's briefing types
// its objective at one size.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/HeadlessGame.h"
#include "gameplay/LevelInstruction.h"
#include "platform/engine/Dialog.h"
#include "platform/engine/Image.h"
#include "platform/engine/RectTransform.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Text.h"
#include "tests/fixtures/TempDataDir.h"

namespace {

constexpr glm::vec2 kScreen{1280.0f, 720.0f};

bool Inside(const engine::UiRect& inner, const engine::UiRect& outer) {
  return inner.min.x >= outer.min.x && inner.min.y >= outer.min.y && inner.max.x <= outer.max.x &&
         inner.max.y <= outer.max.y;
}

// The object's opaque images and its texts, and those of its children shown with it.
void Collect(const engine::SceneObject& object, std::vector<const engine::SceneObject*>& images,
             std::vector<const engine::SceneObject*>& texts) {
  const auto* image = object.GetComponent<engine::Image>();
  if (image != nullptr && image->enabled && image->color.a >= 1.0f) {
    images.push_back(&object);
  }
  if (object.GetComponent<engine::Text>() != nullptr) {
    texts.push_back(&object);
  }
  for (std::size_t i = 0; i < object.ChildCount(); ++i) {
    if (object.Child(i)->ActiveSelf()) {
      Collect(*object.Child(i), images, texts);
    }
  }
}

TEST(ShippedDialogsTest, DialogsOverPanelsCloseOnTheBackKeyAndHoldTheirTextsOnOpaquePanels) {
  struct Case {
    const char* scene;
    const char* dialog;
  };
  const Case cases[] = {
      {"MainMenu", "Canvas/HelpScreen"},
      {"MainMenu", "Canvas/ExitDialogue"},
      {"MainMenu", "Canvas/ResetDialogue"},
      {"MainMenu", "Canvas/MessagePopup"},
      {"LevelSelection", "Canvas/MessagePopup"},
      {"SplashScreen", "Canvas/MessagePopup"},
      {"GamePlay", "Canvas/HelpScreen"},
      {"GamePlay", "Canvas/GameExit"},
      {"GamePlay", "Canvas/MessagePopup"},
      {"MainMenu", "Canvas/StorePanel"},
      {"MainMenu", "Canvas/StorePanel/MessagePopup"},
      {"LevelSelection", "Canvas/StorePanel"},
      {"LevelSelection", "Canvas/StorePanel/MessagePopup"},
  };
  TempDataDir data;
  HeadlessGame game(MD_ASSETS_DIR);
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.scene) + " " + c.dialog);
    const std::unique_ptr<engine::Scene> scene = game.Engine().BuildScene(c.scene);
    ASSERT_NE(scene, nullptr);
    const engine::SceneObject* panel = scene->FindByPath(c.dialog);
    ASSERT_NE(panel, nullptr);
    const auto* dialog = panel->GetComponent<engine::Dialog>();
    ASSERT_NE(dialog, nullptr) << "the back key closes it";
    ASSERT_TRUE(dialog->closeButton) << "through a control of its own";

    std::vector<const engine::SceneObject*> images;
    std::vector<const engine::SceneObject*> texts;
    Collect(*panel, images, texts);
    ASSERT_FALSE(texts.empty());
    for (const engine::SceneObject* text : texts) {
      SCOPED_TRACE(text->Name());
      const engine::UiRect rect = engine::ScreenRectOf(*text, kScreen);
      bool onOpaque = false;
      for (const engine::SceneObject* image : images) {
        onOpaque = onOpaque || Inside(rect, engine::ScreenRectOf(*image, kScreen));
      }
      EXPECT_TRUE(onOpaque) << "the text lies on an opaque panel of the dialog";
    }
  }
}

TEST(ShippedDialogsTest, TheBriefingTypesItsObjectiveAtOneSize) {
  TempDataDir data;
  HeadlessGame game(MD_ASSETS_DIR);
  const std::unique_ptr<engine::Scene> scene = game.Engine().BuildScene("GamePlay");
  ASSERT_NE(scene, nullptr);
  const engine::SceneObject* objective = scene->FindByPath("Canvas/HUD/ObjectivePanel/Objective");
  ASSERT_NE(objective, nullptr);
  ASSERT_NE(objective->GetComponent<LevelInstruction>(), nullptr) << "typed letter by letter";
  const auto* text = objective->GetComponent<engine::Text>();
  ASSERT_NE(text, nullptr);
  // A text fitted to its box takes the size its length allows, so typed out it would shrink and
  // grow with every word.
  EXPECT_GT(text->fontSize, 0.0f) << "an authored size";
}

}  // namespace
