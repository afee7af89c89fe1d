// What a frame of the 3D world draws, without a GPU: what lies outside the sun's shadow map
// comes first and marked unshadowed, what it reaches after, the ground last, and only solid
// shapes inside the map that stand up cast; a model is seen by its own bounds and batched apart, a
// decal is laid over the rest by its picture, a car's paint shows its own gloss, and a glowing
// model lights what is around it.
#include "platform/backend/render/SceneDrawList.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include <glm/ext/matrix_clip_space.hpp>
#include <glm/ext/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>
#include <glm/trigonometric.hpp>

#include "platform/backend/render/ShadowMap.h"
#include "platform/engine/MeshRenderer.h"
#include "platform/engine/SceneObject.h"
#include "tests/fixtures/EngineFixture.h"

namespace backend {
namespace {

using engine::MeshKind;

class SceneDrawListTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::SceneObject& camera = fixture.Engine().CreateObject("Camera");
    camera.SetTag("MainCamera");
  }

  engine::MeshRenderer& Add(const std::string& name, MeshKind mesh, const glm::vec3& position,
                            const glm::vec3& scale = glm::vec3(1.0f)) {
    engine::SceneObject& object = fixture.Engine().CreateObject(name);
    object.SetPosition(position);
    object.LocalTransform().localScale = scale;
    auto& renderer = object.AddComponent<engine::MeshRenderer>();
    renderer.mesh = mesh;
    renderer.material.SetColor("_Color", {0.5f, 0.5f, 0.5f, 1.0f});
    return renderer;
  }

  // The camera at the origin looking along +Z, the shadow map around a point ahead of it.
  void GatherAndCull() {
    list.Gather(fixture.Engine());
    const glm::mat4 view = glm::perspectiveLH_NO(glm::radians(60.0f), 16.0f / 9.0f, 0.3f, 290.0f);
    const glm::mat4 sun =
        SunProjection({0.0f, 0.0f, 18.0f}, list.Sun().direction, 30.0f, 150.0f, 1024);
    list.Cull(view, sun);
  }

  float DepthOf(const DrawBatch& batch) const { return list.Instances()[batch.first].model[3].z; }

  EngineFixture fixture;
  SceneDrawList list;
};

TEST_F(SceneDrawListTest, WhatTheShadowMapMissesIsDrawnFirstAndUnshadowed) {
  Add("Ground", MeshKind::Plane, {0.0f, 0.0f, 100.0f}, {400.0f, 1.0f, 400.0f});
  Add("Near box", MeshKind::Box, {0.0f, 1.0f, 12.0f});
  Add("Far box", MeshKind::Box, {0.0f, 1.0f, 150.0f});
  Add("Far post", MeshKind::Cylinder, {5.0f, 1.0f, 140.0f});
  Add("Near post", MeshKind::Cylinder, {-3.0f, 1.0f, 8.0f});
  GatherAndCull();

  const std::vector<DrawBatch>& opaque = list.Opaque();
  ASSERT_EQ(opaque.size(), 5u);
  for (std::size_t i = 0; i < 2; ++i) {
    EXPECT_FALSE(opaque[i].shadowed) << i;
    EXPECT_GT(DepthOf(opaque[i]), 100.0f) << i;
  }
  for (std::size_t i = 2; i < 4; ++i) {
    EXPECT_TRUE(opaque[i].shadowed) << i;
    EXPECT_LT(DepthOf(opaque[i]), 20.0f) << i;
  }
  // The ground reaches into the map, so it takes its shadows whatever its centre.
  EXPECT_EQ(opaque[4].mesh.kind, MeshKind::Plane);
  EXPECT_TRUE(opaque[4].shadowed);

  // Only the near solids cast: the ground is flat, the far ones are off the map.
  std::size_t casters = 0;
  for (const DrawBatch& batch : list.Shadow()) {
    EXPECT_NE(batch.mesh.kind, MeshKind::Plane);
    EXPECT_LT(DepthOf(batch), 20.0f);
    casters += batch.count;
  }
  EXPECT_EQ(casters, 2u);
}

// Slabs as levels lay their ground: their undersides would fill the map, their shadows would be
// no longer than they are thick. Long walls and hedges are as large but stand up, and cast.
TEST_F(SceneDrawListTest, LargeFlatSlabsCastNoShadowWhileLargeUprightPiecesDo) {
  Add("Kerb", MeshKind::Box, {0.0f, 0.15f, 18.0f}, {51.0f, 0.3f, 63.0f});
  Add("Land", MeshKind::Box, {0.0f, -2.5f, 18.0f}, {355.0f, 5.0f, 400.0f});
  Add("Wall", MeshKind::Box, {10.0f, 4.0f, 18.0f}, {1.0f, 8.0f, 381.0f});
  Add("Hedge", MeshKind::Box, {-10.0f, 0.45f, 18.0f}, {1.0f, 0.9f, 61.0f});
  engine::MeshRenderer& ramp =
      Add("Ramp", MeshKind::Box, {0.0f, 2.0f, 30.0f}, {40.0f, 0.5f, 60.0f});
  ramp.Owner().SetRotation(glm::angleAxis(glm::radians(20.0f), glm::vec3(1.0f, 0.0f, 0.0f)));
  GatherAndCull();

  std::vector<float> casterHeights;
  for (const DrawBatch& batch : list.Shadow()) {
    for (std::size_t i = batch.first; i < batch.first + batch.count; ++i) {
      casterHeights.push_back(list.Instances()[i].model[3].y);
    }
  }
  std::sort(casterHeights.begin(), casterHeights.end());
  EXPECT_EQ(casterHeights, (std::vector<float>{0.45f, 2.0f, 4.0f})) << "hedge, ramp and wall";
}

TEST_F(SceneDrawListTest, OneMeshOnBothSidesOfTheMapsEdgeSplitsIntoTwoBatches) {
  Add("Near box", MeshKind::Box, {0.0f, 1.0f, 12.0f});
  Add("Far box", MeshKind::Box, {0.0f, 1.0f, 150.0f});
  Add("Nearer box", MeshKind::Box, {1.0f, 1.0f, 6.0f});
  GatherAndCull();

  const std::vector<DrawBatch>& opaque = list.Opaque();
  ASSERT_EQ(opaque.size(), 2u);
  EXPECT_FALSE(opaque[0].shadowed);
  EXPECT_EQ(opaque[0].count, 1u);
  EXPECT_TRUE(opaque[1].shadowed);
  ASSERT_EQ(opaque[1].count, 2u);
  // Nearest first within the batch, so hidden pixels are skipped.
  EXPECT_FLOAT_EQ(DepthOf(opaque[1]), 6.0f);
}

TEST_F(SceneDrawListTest, AModelIsSeenByItsOwnBoundsAndDrawnInABatchOfItsOwn) {
  // Its origin lies far left of the view, its shape straight ahead.
  engine::Mesh model;
  model.path = "Meshes/Test";
  model.boundsMin = {59.0f, -1.0f, -1.0f};
  model.boundsMax = {61.0f, 1.0f, 1.0f};
  Add("Model", MeshKind::Box, {-60.0f, 1.0f, 12.0f}).model = &model;
  Add("Box", MeshKind::Box, {1.0f, 1.0f, 12.0f});
  GatherAndCull();

  const std::vector<DrawBatch>& opaque = list.Opaque();
  ASSERT_EQ(opaque.size(), 2u);
  EXPECT_EQ(opaque[0].mesh, (MeshKey{MeshKind::Box, nullptr}));
  EXPECT_EQ(opaque[1].mesh, (MeshKey{MeshKind::Box, &model})) << "primitives first";
  EXPECT_EQ(opaque[1].count, 1u);
}

TEST_F(SceneDrawListTest, ADecalIsLaidOverTheRestByItsPictureAndCastsNoShadow) {
  Add("Door", MeshKind::Box, {0.0f, 1.0f, 12.0f});
  Add("Logo", MeshKind::Plane, {0.0f, 1.0f, 11.4f}).material.SetMainTexture("logos/star.png");
  Add("Other logo", MeshKind::Plane, {1.0f, 1.0f, 11.4f}).material.SetMainTexture("logos/bolt.png");
  GatherAndCull();

  ASSERT_EQ(list.Opaque().size(), 1u);
  EXPECT_EQ(list.Opaque()[0].picture, "");
  ASSERT_EQ(list.Shadow().size(), 1u);
  EXPECT_EQ(list.Shadow()[0].count, 1u) << "only the door casts";
  const std::vector<DrawBatch>& decals = list.Decals();
  ASSERT_EQ(decals.size(), 2u);
  EXPECT_EQ(decals[0].picture, "logos/bolt.png");
  EXPECT_EQ(decals[1].picture, "logos/star.png");
  EXPECT_EQ(decals[1].mesh.kind, MeshKind::Plane);
}

TEST_F(SceneDrawListTest, ACarsPaintShowsItsOwnGlossOverThePlainOne) {
  engine::Material& paint = Add("Paint", MeshKind::Box, {0.0f, 1.0f, 12.0f}).material;
  paint.SetFloat("_Glossiness", 0.2f);
  paint.SetFloat("_ReflectionGlossiness", 0.9f);
  Add("Plain", MeshKind::Box, {0.0f, 1.0f, 14.0f}).material.SetFloat("_Glossiness", 0.3f);
  GatherAndCull();

  ASSERT_EQ(list.Opaque().size(), 1u);
  const std::size_t nearest = list.Opaque()[0].first;
  EXPECT_FLOAT_EQ(list.Instances()[nearest].emissionGloss.a, 0.9f);
  EXPECT_FLOAT_EQ(list.Instances()[nearest + 1].emissionGloss.a, 0.3f);
}

TEST_F(SceneDrawListTest, AModelThatGlowsLightsItsSurroundingsInItsGlowsColour) {
  engine::Mesh model;
  model.boundsMin = {-1.0f, 0.0f, -2.0f};
  model.boundsMax = {1.0f, 1.0f, 2.0f};
  const auto glowing = [&](const std::string& name, float z, const engine::Color& emission) {
    engine::MeshRenderer& renderer = Add(name, MeshKind::Box, {0.0f, 0.0f, z});
    renderer.model = &model;
    renderer.material.SetColor("_EmissionColor", emission);
  };
  glowing("Glowing car", 12.0f, {0.1f, 0.8f, 0.2f, 1.0f});
  glowing("Faint car", 20.0f, {0.15f, 0.1f, 0.0f, 1.0f});
  Add("Glowing box", MeshKind::Box, {0.0f, 1.0f, 16.0f})
      .material.SetColor("_EmissionColor", {1.0f, 1.0f, 1.0f, 1.0f});
  GatherAndCull();

  ASSERT_EQ(list.PointLights().size(), 1u) << "a faint glow lights nothing, nor a primitive";
  const PointLight& glow = list.PointLights()[0];
  EXPECT_EQ(glow.position, glm::vec3(0.0f, 0.5f, 12.0f)) << "at the model's middle";
  EXPECT_NEAR(glow.range, 2.0f * 0.5f * std::sqrt(2.0f * 2.0f + 1.0f + 4.0f * 4.0f), 1e-4f)
      << "twice its size";
  EXPECT_GT(glow.color.g, 4.0f * glow.color.r);
  EXPECT_EQ(glow.coneCosine, -1.0f) << "all round";
}

}  // namespace
}  // namespace backend
