// The slider's value set two ways, as the garage's paint panel needs: as a player's drag, which
// tells its listeners once per change, or quietly, as a screen showing a saved value; both
// kept within the range, and both open to authored events.
#include "platform/engine/Slider.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/engine/Image.h"
#include "tests/fixtures/EngineFixture.h"
#include "tests/fixtures/ValueControlsScene.h"

namespace {

class SliderTest : public ::testing::Test {
 protected:
  SliderTest() {
    LoadValueControls(fixture);
    slider =
        fixture.Engine().FindByPath("Canvas/PaintWindow/Gloss")->GetComponent<engine::Slider>();
    bar = fixture.Engine().FindByPath("Canvas/PaintWindow/GlossBar")->GetComponent<engine::Image>();
    slider->onValueChanged.AddAction([this] { reports.push_back(slider->value); });
  }

  EngineFixture fixture;
  engine::Slider* slider = nullptr;
  engine::Image* bar = nullptr;
  std::vector<float> reports;
};

TEST_F(SliderTest, SetValueTellsTheListenersOncePerChangeAndTheQuietSetTellsNoOne) {
  slider->SetValue(0.8f);
  slider->SetValue(0.8f);
  EXPECT_EQ(reports, std::vector<float>{0.8f});
  EXPECT_FLOAT_EQ(bar->fillAmount, 0.8f) << "the authored listener took the value";
  slider->SetValueWithoutNotify(0.3f);
  EXPECT_FLOAT_EQ(slider->value, 0.3f);
  EXPECT_EQ(reports.size(), 1u);
  EXPECT_FLOAT_EQ(bar->fillAmount, 0.8f);
  slider->SetValue(4.0f);
  slider->SetValueWithoutNotify(-4.0f);
  EXPECT_EQ(reports, (std::vector<float>{0.8f, 1.0f})) << "kept within the range";
  EXPECT_FLOAT_EQ(slider->value, 0.0f);
}

TEST_F(SliderTest, AuthoredEventsMaySetTheValueEitherWay) {
  const engine::ComponentType& type = engine::Slider::StaticType();
  type.FindOperation("SetValueWithoutNotify")->invoke(*slider, engine::EventArg{0.25f});
  EXPECT_FLOAT_EQ(slider->value, 0.25f);
  EXPECT_TRUE(reports.empty());
  type.FindOperation("SetValue")->invoke(*slider, engine::EventArg{0.75f});
  EXPECT_EQ(reports, std::vector<float>{0.75f});
}

}  // namespace
