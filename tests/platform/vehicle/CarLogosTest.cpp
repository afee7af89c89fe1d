// A car's logo decals: an option lays its textures on the logo materials in order, one past the
// options changes nothing, and a material past an option's textures keeps its own.
#include "platform/vehicle/CarLogos.h"

#include <gtest/gtest.h>

#include "tests/fixtures/EngineFixture.h"

namespace {

using vehicle::CarLogos;

// Each test starts with two decals, left then right, that both show badge.png, and with two
// options of different length. Option 1 has one texture for two materials, which is the uneven
// case.
class CarLogosTest : public ::testing::Test {
 protected:
  CarLogosTest() {
    engine::SceneObject& car = fixture.Engine().CreateObject("Car");
    logos = &car.AddComponent<CarLogos>();
    for (const char* side : {"LogoLeft", "LogoRight"}) {
      engine::SceneObject& decal = fixture.Engine().CreateObject(side, &car);
      auto& renderer = decal.AddComponent<engine::MeshRenderer>();
      renderer.material.SetMainTexture("textures/logos/badge.png");
      logos->LogoMats.emplace_back(decal.Ref(), &renderer);
    }
    logos->Logos = {{{"a.png", "b.png"}}, {{"c.png"}}};
  }

  std::vector<std::string> Shown() const {
    std::vector<std::string> shown;
    for (const auto& decal : logos->LogoMats) {
      shown.push_back(decal->material.MainTexture());
    }
    return shown;
  }

  EngineFixture fixture;
  CarLogos* logos = nullptr;
};

// The options are shown one after the other on the same car, so what the second material keeps is
// b.png from option 0 and not the badge it was built with.
TEST_F(CarLogosTest, AnOptionLaysItsTexturesOnTheLogoMaterialsInOrder) {
  EXPECT_EQ(logos->LogoCount(), 2);
  EXPECT_TRUE(logos->ShowLogo(0));
  EXPECT_EQ(Shown(), std::vector<std::string>({"a.png", "b.png"}));
  EXPECT_TRUE(logos->ShowLogo(1));
  EXPECT_EQ(Shown(), std::vector<std::string>({"c.png", "b.png"}))
      << "the second material has no texture in option 1 and keeps its own";
}

// Option 0 is shown first so that an unwanted reset to badge.png would be noticed. With two
// options, 2 is the first index past the end.
TEST_F(CarLogosTest, AnOptionThatIsNotThereChangesNothing) {
  ASSERT_TRUE(logos->ShowLogo(0));
  for (const int n : {-1, 2}) {
    SCOPED_TRACE(n);
    EXPECT_FALSE(logos->ShowLogo(n));
    EXPECT_EQ(Shown(), std::vector<std::string>({"a.png", "b.png"}));
  }
}

}  // namespace
