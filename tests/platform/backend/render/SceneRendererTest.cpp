// The 3D world drawn off screen and read back pixel by pixel, seen from straight above: a model
// shows its own tints and its material's colour where its faces say, a decal lays its picture
// over the surface under it (clear where the picture is), one whose picture cannot be read is
// drawn as its colour and reported once, emission lights a surface up (on a model only where it
// takes the material's colour, and the ground around a glowing one), and a glossy surface mirrors
// the sky where a matt one does not. Needs a display with OpenGL 3.3 (skipped without, unless
// MD_REQUIRE_DISPLAY is set).
#include "platform/backend/render/SceneRenderer.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include <stb_image_write.h>

#include "platform/backend/window/OffscreenSurface.h"
#include "platform/engine/Log.h"
#include "platform/engine/MeshRenderer.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Transform.h"
#include "tests/fixtures/EngineFixture.h"
#include "tests/fixtures/OffscreenDisplay.h"
#include "tests/fixtures/TempDataDir.h"

namespace backend {
namespace {

constexpr FrameSize kSize{1280, 720};
// Seen from 10 m up with a 60 degree view, a metre on the ground is this many pixels.
constexpr float kPixelsPerMetre = 360.0f / 5.7735f;

struct Rgb {
  int r = 0;
  int g = 0;
  int b = 0;
};

std::ostream& operator<<(std::ostream& out, const Rgb& c) {
  return out << "(" << c.r << ", " << c.g << ", " << c.b << ")";
}

// An assets folder of its own: a model whose left half is tinted red and whose right half takes
// its material's colour, and a picture green on its left, clear on its right.
class TestAssets {
 public:
  TestAssets() {
    std::filesystem::create_directories(dir.Home() / "resources/Meshes");
    std::ofstream(dir.Home() / "resources/Meshes/Halves.json") << R"({
      "positions": [[-1, 0, -1], [0, 0, -1], [0, 0, 1], [-1, 0, 1], [1, 0, -1], [1, 0, 1]],
      "tints": [[1, 0, 0, 1], [0, 0, 0, 0]],
      "faces": [[0, 0, 1, 2, 3], [1, 1, 4, 5, 2]]})";
    const unsigned char picture[] = {0, 255, 0, 255, 0, 0, 0, 0};
    stbi_write_png((dir.Home() / "half.png").c_str(), 2, 1, 4, picture, 8);
  }
  const std::filesystem::path& Dir() const { return dir.Home(); }

 private:
  TempDataDir dir;
};

class SceneRendererTest : public ::testing::Test {
 protected:
  void SetUp() override {
    OpenOffscreenOrSkip(surface, kSize);
    if (IsSkipped() || HasFatalFailure()) {
      return;
    }
    std::string error;
    ASSERT_TRUE(renderer.Init(error)) << error;
    engine::SceneObject& camera = Engine().CreateObject("Camera");
    camera.SetTag("MainCamera");
    camera.SetPosition({0.0f, 10.0f, 0.0f});
    camera.SetRotation(engine::RotationFromEulerDegrees({90.0f, 0.0f, 0.0f}));
  }

  engine::Engine& Engine() { return fixture.Engine(); }

  engine::MeshRenderer& Add(const std::string& name, engine::MeshKind mesh,
                            const glm::vec3& position, const glm::vec3& scale,
                            const engine::Color& color) {
    engine::SceneObject& object = Engine().CreateObject(name);
    object.SetPosition(position);
    object.LocalTransform().localScale = scale;
    auto& added = object.AddComponent<engine::MeshRenderer>();
    added.mesh = mesh;
    added.material.SetColor("_Color", color);
    return added;
  }
  // A grey slab 2 m square with its top at the ground, and a decal lying on it.
  engine::MeshRenderer& DecalOnSlab(float x, const std::string& picture) {
    Add("Slab", engine::MeshKind::Box, {x, -0.5f, 0.0f}, {2.0f, 1.0f, 2.0f},
        {0.5f, 0.5f, 0.5f, 1.0f});
    engine::MeshRenderer& decal = Add("Decal", engine::MeshKind::Plane, {x, 0.0f, 0.0f},
                                      {2.0f, 1.0f, 2.0f}, {1.0f, 1.0f, 1.0f, 1.0f});
    decal.material.SetMainTexture(picture);
    return decal;
  }

  void Draw() {
    surface.Clear(0.0f, 0.0f, 0.0f);
    renderer.Render(Engine(), kSize);
    pixels = surface.ReadPixels();
  }
  // The pixel over the ground point (x, 0, z).
  Rgb Over(float x, float z) const {
    const auto px = static_cast<std::size_t>(640.0f + x * kPixelsPerMetre);
    const auto py = static_cast<std::size_t>(360.0f - z * kPixelsPerMetre);
    const std::size_t i = (py * kSize.width + px) * 4;
    return {pixels[i], pixels[i + 1], pixels[i + 2]};
  }

  TestAssets assets;
  EngineFixture fixture{assets.Dir()};
  OffscreenSurface surface;
  SceneRenderer renderer;
  std::vector<std::uint8_t> pixels;
};

TEST_F(SceneRendererTest, AModelShowsItsTintsAndItsMaterialsColourWhereItsFacesSay) {
  std::string error;
  const engine::Mesh* halves = Engine().Assets().LoadMesh("Meshes/Halves", error);
  ASSERT_NE(halves, nullptr) << error;
  Add("Model", engine::MeshKind::Box, {0.0f, 0.0f, 0.0f}, glm::vec3(1.0f), {0.1f, 0.2f, 0.9f, 1.0f})
      .model = halves;
  Draw();
  const Rgb tinted = Over(-0.5f, 0.0f);
  const Rgb painted = Over(0.5f, 0.0f);
  EXPECT_GT(tinted.r, tinted.b + 60) << tinted;
  EXPECT_GT(painted.b, painted.r + 60) << painted;
  const Rgb beside = Over(1.5f, 0.0f);
  EXPECT_LT(std::abs(beside.r - beside.b), 130) << "nothing drawn past the model " << beside;
}

TEST_F(SceneRendererTest, ADecalLaysItsPictureOverTheSurfaceAndIsClearWhereThePictureIs) {
  DecalOnSlab(0.0f, "half.png");
  Draw();
  const Rgb picture = Over(-0.5f, 0.0f);
  const Rgb clear = Over(0.5f, 0.0f);
  EXPECT_GT(picture.g, picture.r + 80) << picture;
  EXPECT_GT(picture.g, picture.b + 80) << picture;
  EXPECT_LT(std::abs(clear.r - clear.g), 12) << "the grey slab shows through " << clear;
  EXPECT_LT(std::abs(clear.g - clear.b), 30) << clear;
}

TEST_F(SceneRendererTest, ADecalWhosePictureCannotBeReadIsDrawnAsItsColourAndReportedOnce) {
  DecalOnSlab(0.0f, "missing.png").material.SetColor("_Color", {1.0f, 0.0f, 1.0f, 1.0f});
  engine::ScopedLogCapture log;
  Draw();
  Draw();
  EXPECT_EQ(log.Count(engine::LogLevel::Error,
                      "Decal picture missing.png cannot be read (no such file); it is drawn as its "
                      "colour"),
            1);
  const Rgb drawn = Over(0.0f, 0.0f);
  EXPECT_GT(drawn.r, drawn.g + 80) << drawn;
  EXPECT_GT(drawn.b, drawn.g + 80) << drawn;
}

TEST_F(SceneRendererTest, EmissionLightsASurfaceUp) {
  Add("Plain", engine::MeshKind::Box, {-1.5f, -0.5f, 0.0f}, {2.0f, 1.0f, 2.0f},
      {0.1f, 0.1f, 0.1f, 1.0f});
  Add("Glowing", engine::MeshKind::Box, {1.5f, -0.5f, 0.0f}, {2.0f, 1.0f, 2.0f},
      {0.1f, 0.1f, 0.1f, 1.0f})
      .material.SetColor("_EmissionColor", {0.0f, 0.8f, 0.0f, 1.0f});
  Draw();
  const Rgb plain = Over(-1.5f, 0.0f);
  const Rgb glowing = Over(1.5f, 0.0f);
  EXPECT_GT(glowing.g, plain.g + 100) << plain << " " << glowing;
  EXPECT_NEAR(glowing.r, plain.r, 10);
}

TEST_F(SceneRendererTest, AGlossySurfaceMirrorsTheSkyWhereAMattOneShowsItsPaint) {
  const engine::Color red{0.7f, 0.05f, 0.05f, 1.0f};
  Add("Matt", engine::MeshKind::Box, {-1.5f, -0.5f, 0.0f}, {2.0f, 1.0f, 2.0f}, red)
      .material.SetFloat("_ReflectionGlossiness", 0.0f);
  Add("Glossy", engine::MeshKind::Box, {1.5f, -0.5f, 0.0f}, {2.0f, 1.0f, 2.0f}, red)
      .material.SetFloat("_ReflectionGlossiness", 1.0f);
  Draw();
  const Rgb matt = Over(-1.5f, 0.0f);
  const Rgb glossy = Over(1.5f, 0.0f);
  EXPECT_GT(glossy.b, matt.b + 25) << "the sky in it " << matt << " " << glossy;
  EXPECT_GT(glossy.g, matt.g + 25) << matt << " " << glossy;
  EXPECT_GT(glossy.r, glossy.b) << "still red paint " << glossy;
}

TEST_F(SceneRendererTest, AGlowingModelGlowsWhereItsPaintIsAndLightsTheGroundAroundIt) {
  std::string error;
  const engine::Mesh* halves = Engine().Assets().LoadMesh("Meshes/Halves", error);
  ASSERT_NE(halves, nullptr) << error;
  Add("Ground", engine::MeshKind::Box, {0.0f, -0.5f, 0.0f}, {30.0f, 1.0f, 30.0f},
      {0.5f, 0.5f, 0.5f, 1.0f});
  engine::MeshRenderer& model = Add("Model", engine::MeshKind::Box, {0.0f, 0.3f, 0.0f},
                                    glm::vec3(1.0f), {0.1f, 0.1f, 0.1f, 1.0f});
  model.model = halves;
  Draw();
  const Rgb unlitGround = Over(1.4f, 0.0f);
  model.material.SetColor("_EmissionColor", {0.0f, 0.9f, 0.0f, 1.0f});
  Draw();
  const Rgb tinted = Over(-0.5f, 0.0f);
  const Rgb painted = Over(0.5f, 0.0f);
  const Rgb litGround = Over(1.4f, 0.0f);
  EXPECT_GT(painted.g, tinted.g + 80)
      << "the tinted half is not the paint " << tinted << " " << painted;
  EXPECT_GT(tinted.r, tinted.g) << tinted;
  EXPECT_GT(litGround.g, unlitGround.g + 20) << unlitGround << " " << litGround;
  EXPECT_NEAR(litGround.r, unlitGround.r, 6) << "lit in the glow's colour";
}

}  // namespace
}  // namespace backend
