// The free try-out of colours on a small paint material built in code: it opens from the paint
// as it is, keeps the edit or undoes it exactly, pays and saves nothing, and skips the properties
// a material lacks.
#include <gtest/gtest.h>

#include "garage/PaintCar.h"
#include "platform/engine/ColorPicker.h"
#include "platform/engine/MeshRenderer.h"
#include "platform/engine/Slider.h"
#include "tests/fixtures/EngineFixture.h"

namespace {

const engine::Color kRed{0.8f, 0.1f, 0.1f, 1.0f};
const engine::Color kGlow{0.0f, 0.2f, 0.0f, 1.0f};
const engine::Color kBlue{0.1f, 0.2f, 0.9f, 1.0f};

class PaintCarTest : public ::testing::Test {
 protected:
  // Builds the least the component needs: a body whose material has all three paint properties,
  // and a panel with two pickers and a gloss slider. Each link given to the component pairs an
  // object's reference with the component on that object.
  PaintCarTest() {
    engine::Engine& engine = fixture.Engine();
    engine::SceneObject& car = engine.CreateObject("Body");
    body = &car.AddComponent<engine::MeshRenderer>();
    body->material.SetColor("_Color", kRed);
    body->material.SetColor("_EmissionColor", kGlow);
    body->material.SetFloat("_ReflectionGlossiness", 0.7f);
    engine::SceneObject& panel = engine.CreateObject("TryPanel");
    paint = &panel.AddComponent<PaintCar>();
    engine::SceneObject& main = engine.CreateObject("Main", &panel);
    // Both pickers start hidden, so a picker found active after opening was activated by the
    // component itself.
    main.SetActive(false);
    mainPicker = &main.AddComponent<engine::ColorPicker>();
    engine::SceneObject& glow = engine.CreateObject("Glow", &panel);
    glow.SetActive(false);
    glowPicker = &glow.AddComponent<engine::ColorPicker>();
    engine::SceneObject& gloss = engine.CreateObject("Gloss", &panel);
    slider = &gloss.AddComponent<engine::Slider>();
    // Counts the slider's change reports, so a test can tell a value that was merely shown from
    // one that was reported as an edit.
    slider->onValueChanged.AddAction([this] { ++glossReports; });
    paint->MainColorPicker = {main.Ref(), mainPicker};
    paint->EmmisionColorPicker = {glow.Ref(), glowPicker};
    paint->slider = {gloss.Ref(), slider};
    paint->CarColorMat = {car.Ref(), body};
  }
  engine::Material& Material() { return body->material; }

  EngineFixture fixture;
  // These point into objects of the fixture's engine and are valid only as long as it lives.
  engine::MeshRenderer* body = nullptr;
  PaintCar* paint = nullptr;
  engine::ColorPicker* mainPicker = nullptr;
  engine::ColorPicker* glowPicker = nullptr;
  engine::Slider* slider = nullptr;
  int glossReports = 0;
};

TEST_F(PaintCarTest, OpeningStartsFromThePaintAsItIsAndShowsOnlyTheMainPicker) {
  paint->OpenEditingPanel();
  EXPECT_TRUE(mainPicker->Owner().ActiveSelf());
  EXPECT_FALSE(glowPicker->Owner().ActiveSelf());
  EXPECT_EQ(mainPicker->CurrentColor(), kRed);
  // Opening copies the material's colour, glow and gloss into the component's own fields; those
  // copies are what an undo later puts back.
  EXPECT_EQ(paint->CurrentColor, kRed);
  EXPECT_EQ(paint->CurrentEmmisionColor, kGlow);
  EXPECT_FLOAT_EQ(paint->Smoothness, 0.7f);
  EXPECT_FLOAT_EQ(slider->value, 0.7f);
  EXPECT_EQ(glossReports, 0) << "the gloss is shown, not reported";
}

TEST_F(PaintCarTest, KeepLeavesTheEditAndUndoPutsThePaintBackExactly) {
  // Both outcomes run on one component, so the second pass also shows that the first left nothing
  // behind.
  for (const bool keep : {true, false}) {
    SCOPED_TRACE(keep ? "keep" : "undo");
    // The keep pass leaves the body blue with a gloss of 0.1. Colour and gloss are put back here
    // and the glow at the end of the pass, so each pass opens from the same paint.
    Material().SetColor("_Color", kRed);
    Material().SetFloat("_ReflectionGlossiness", 0.7f);
    paint->OpenEditingPanel();
    paint->ChangeColor(kBlue);
    paint->ChangeEmmisionColor(kBlue);
    paint->SetReflection(0.1f);
    // The edit reaches the material before it is kept or undone, so the player sees it on the car
    // while choosing.
    EXPECT_EQ(Material().GetColor("_Color"), kBlue) << "live";
    paint->AppyColor(keep);
    EXPECT_EQ(Material().GetColor("_Color"), keep ? kBlue : kRed);
    EXPECT_EQ(Material().GetColor("_EmissionColor"), keep ? kBlue : kGlow);
    EXPECT_FLOAT_EQ(Material().GetFloat("_ReflectionGlossiness"), keep ? 0.1f : 0.7f);
    // The colour with all four channels at zero, alpha included, is the state in which no colour
    // is held for an undo, whichever way the edit ended.
    EXPECT_EQ(paint->CurrentColor, (engine::Color{0, 0, 0, 0})) << "nothing kept after";
    EXPECT_FALSE(mainPicker->Owner().ActiveSelf());
    EXPECT_FALSE(mainPicker->Remembers());
    EXPECT_FALSE(glowPicker->Remembers());
    Material().SetColor("_EmissionColor", kGlow);
  }
}

TEST_F(PaintCarTest, UndoWithNothingKeptLeavesTheColoursAndAMissingPropertyIsSkipped) {
  // The panel was not opened, so no colour was taken from the material first. An undo must then
  // leave the material alone and not write the empty colour over it.
  paint->ChangeColor(kBlue);
  paint->AppyColor(false);
  EXPECT_EQ(Material().GetColor("_Color"), kBlue) << "no colour was kept to undo to";

  // A new renderer whose material has none of the three properties. Opening, editing and undoing
  // must each pass over them, and none of these steps may add a property to the material.
  engine::MeshRenderer& plain =
      fixture.Engine().CreateObject("Plain").AddComponent<engine::MeshRenderer>();
  paint->CarColorMat = {plain.Owner().Ref(), &plain};
  paint->OpenEditingPanel();
  paint->ChangeColor(kBlue);
  paint->ChangeEmmisionColor(kBlue);
  paint->SetReflection(0.3f);
  paint->AppyColor(false);
  EXPECT_FALSE(plain.material.HasColor("_Color"));
  EXPECT_FALSE(plain.material.HasColor("_EmissionColor"));
  EXPECT_FALSE(plain.material.HasFloat("_ReflectionGlossiness"));
}

}  // namespace
