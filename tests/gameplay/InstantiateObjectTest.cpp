// The spawner: copies at the spawn points' placement as top-level objects, on showing only when
// onEnable is set, otherwise when an event calls Instantiate; OnComplete follows on game time.
#include <gtest/gtest.h>
#include <glm/gtc/quaternion.hpp>

#include "gameplay/InstantiateObject.h"
#include "platform/engine/Resources.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Transform.h"
#include "tests/gameplay/LevelTestKit.h"

namespace {

using engine::SceneObject;

class InstantiateObjectTest : public LevelTest {
 protected:
  // One template with a single root serves both spawn points, so each Instantiate should add two
  // objects named Crate.
  InstantiateObjectTest() {
    crate.path = "Props/Crate";
    crate.roots = nlohmann::json::array({{{"name", "Crate"}}});
  }
  // A hidden spawner over two spawn points, the second turned and raised.
  InstantiateObject& Spawner(bool onEnable, float completeDelay) {
    SceneObject& object = Object("Spawner");
    // Hidden before the component is added, so that the first showing is the test's own act, after
    // onEnable and the delay have been set.
    object.SetActive(false);
    // Away from the origin, so that a copy placed by a point's local position instead of its world
    // position would be noticed.
    object.SetPosition({50, 0, 50});
    SceneObject& a = Object("PointA", &object);
    a.LocalTransform().localPosition = {3, 0, 4};
    SceneObject& b = Object("PointB", &object);
    b.LocalTransform().localPosition = {-2, 5, 1};
    b.LocalTransform().localRotation = engine::RotationFromEulerDegrees({0, 90, 0});
    auto& spawner = object.AddComponent<InstantiateObject>();
    spawner.onEnable = onEnable;
    spawner.onCompleteDelay = completeDelay;
    for (SceneObject* point : {&a, &b}) {
      ObjectInfo info;
      info.objectRef.source = &crate;
      info.spawnPoint = point->Ref();
      spawner.gameObjects.push_back(info);
    }
    spawner.OnComplete.AddAction([this] { ++completions; });
    return spawner;
  }
  // The copies, in creation order.
  std::vector<SceneObject*> Crates() {
    std::vector<SceneObject*> found;
    const engine::Scene& scene = *Engine().ActiveScene();
    // Only the scene's roots are searched: a copy left under the spawner or a spawn point would be
    // missing from the count.
    for (std::size_t i = 0; i < scene.RootCount(); ++i) {
      if (scene.Root(i)->Name() == "Crate") {
        found.push_back(scene.Root(i));
      }
    }
    return found;
  }

  engine::Template crate;
  int completions = 0;
};

TEST_F(InstantiateObjectTest, WithoutOnEnableNothingIsCreatedUntilInstantiateIsCalled) {
  InstantiateObject& spawner = Spawner(false, 1.5f);
  spawner.Owner().SetActive(true);
  Wait(3.0);
  EXPECT_TRUE(Crates().empty());
  EXPECT_EQ(completions, 0);

  spawner.Instantiate();
  const auto crates = Crates();
  ASSERT_EQ(crates.size(), 2u);
  EXPECT_EQ(crates[0]->Parent(), nullptr);
  // The spawner's position plus the point's offset: 50 + 3, 0, 50 + 4. The second is 50 - 2, 0 +
  // 5, 50 + 1.
  EXPECT_NEAR(glm::distance(crates[0]->Position(), glm::vec3(53, 0, 54)), 0.0f, 1e-4f);
  EXPECT_NEAR(glm::distance(crates[1]->Position(), glm::vec3(48, 5, 51)), 0.0f, 1e-4f);
  // The dot product of two equal unit quaternions is 1, so this checks that the copy took the
  // point's quarter turn.
  EXPECT_NEAR(glm::dot(crates[1]->Rotation(), engine::RotationFromEulerDegrees({0, 90, 0})), 1.0f,
              1e-4f);

  // The delay is 1.5 s: 1.4 s is too short, the 2 s with the clock stopped add nothing, and 0.2 s
  // more make 1.6 s.
  Wait(1.4);
  EXPECT_EQ(completions, 0);
  Engine().Time().SetTimeScale(0.0);
  Wait(2.0);
  EXPECT_EQ(completions, 0) << "the completion waits on game time";
  Engine().Time().SetTimeScale(1.0);
  Wait(0.2);
  EXPECT_EQ(completions, 1);
}

TEST_F(InstantiateObjectTest, WithOnEnableEveryShowingSpawnsAndCompletes) {
  InstantiateObject& spawner = Spawner(true, 0.5f);
  for (int showing = 1; showing <= 2; ++showing) {
    spawner.Owner().SetActive(true);
    // Earlier copies stay in the scene, so the count is 2 after the first showing and 4 after the
    // second.
    EXPECT_EQ(Crates().size(), 2u * showing);
    // Hidden at once, so the whole 0.5 s delay runs while the spawner is inactive.
    spawner.Owner().SetActive(false);
    Wait(0.6);
    EXPECT_EQ(completions, showing) << "the completion goes on while hidden";
  }
}

TEST_F(InstantiateObjectTest, AnEmptyListStillCompletes) {
  InstantiateObject& spawner = Spawner(false, 0.0f);
  spawner.gameObjects.clear();
  spawner.Owner().SetActive(true);
  spawner.Instantiate();
  // A short wait leaves open whether a zero delay completes within the call or on a following
  // frame.
  Wait(0.1);
  EXPECT_TRUE(Crates().empty());
  EXPECT_EQ(completions, 1);
}

}  // namespace
