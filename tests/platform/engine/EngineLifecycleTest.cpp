// The hook order of the engine core, pinned: creation, showing, starting, hiding, removal and
// scene changes, including trees changed by the hooks themselves.
#include <gtest/gtest.h>

#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "tests/fixtures/EngineFixture.h"
#include "tests/fixtures/Probe.h"

namespace {

using Lines = std::vector<std::string>;

class EngineLifecycleTest : public ::testing::Test {
 protected:
  // The probes' log is static and shared by all tests in the program, so it is cleared both before
  // and after each one.
  EngineLifecycleTest() {
    fixture.Registry().Register(Probe::StaticType());
    Probe::Log().clear();
  }
  ~EngineLifecycleTest() override { Probe::Log().clear(); }

  engine::Engine& Engine() { return fixture.Engine(); }
  // Reading the log also empties it, so each expectation lists just the hooks run since the
  // previous call.
  Lines TakeLog() { return std::exchange(Probe::Log(), {}); }
  // The path must lead to an object with a Probe, as neither result is checked for null.
  Probe& ProbeAt(std::string_view path) {
    return *Engine().FindByPath(path)->GetComponent<Probe>();
  }

  EngineFixture fixture;
};

TEST_F(EngineLifecycleTest, HooksRunInTheDocumentedOrder) {
  Engine().LoadScene("Lifecycle");
  // Hidden C is not created; parents before children, then the next root.
  EXPECT_EQ(TakeLog(), (Lines{"a:Create", "a:Show", "b:Create", "b:Show", "d:Create", "d:Show"}));

  fixture.Frame();
  EXPECT_EQ(TakeLog(), (Lines{"a:Start", "b:Start", "d:Start"}));
  EXPECT_EQ(ProbeAt("A").updates, 1) << "first update in the same frame as the start";

  // Create and Show run inside the SetActive call itself, while Start waits for the next frame.
  Engine().FindByPath("A/C")->SetActive(true);
  EXPECT_EQ(TakeLog(), (Lines{"c:Create", "c:Show"}));
  fixture.Frame();
  EXPECT_EQ(TakeLog(), (Lines{"c:Start"}));

  Engine().FindByPath("A")->SetActive(false);
  EXPECT_EQ(TakeLog(), (Lines{"a:Hide", "b:Hide", "c:Hide"}));
  fixture.Frame();
  // Of the three frames run so far B was shown in the first two, so its count stays at 2.
  EXPECT_EQ(ProbeAt("A/B").updates, 2) << "hidden components are not updated";

  Engine().FindByPath("A")->SetActive(true);
  EXPECT_EQ(TakeLog(), (Lines{"a:Show", "b:Show", "c:Show"})) << "created and started only once";
  fixture.Frame();
  EXPECT_EQ(TakeLog(), Lines{});
}

TEST_F(EngineLifecycleTest, RemovalHidesThenRemovesAndClearsReferences) {
  Engine().LoadScene("Lifecycle");
  fixture.Frame();
  TakeLog();
  Probe& d = ProbeAt("D");
  ASSERT_TRUE(d.target);

  engine::SceneObject* a = Engine().FindByPath("A");
  // The whole tree is hidden before any of it is removed, parents first in both passes, so a Hide
  // hook can still rely on the objects around it.
  Engine().Remove(*a);
  // C was never shown, so it is neither hidden nor removed by its hooks.
  EXPECT_EQ(TakeLog(), (Lines{"a:Hide", "b:Hide", "a:Remove", "b:Remove"}));
  EXPECT_FALSE(d.target) << "a reference to a removed object is empty";
  EXPECT_EQ(Engine().FindByPath("A"), nullptr);
  // Only the tree and the references forget the object at once. The pointer taken above may be
  // used until the frame below has run.
  EXPECT_TRUE(a->IsRemoved()) << "memory stays valid until the end of the frame";
  fixture.Frame();
}

TEST_F(EngineLifecycleTest, HooksMayChangeTheTreeWhileItIsWalked) {
  Engine().LoadScene("Lifecycle");
  fixture.Frame();
  TakeLog();
  engine::SceneObject* a = Engine().FindByPath("A");
  a->SetActive(false);
  TakeLog();
  // B removes its whole parent while being shown: nothing after it in the walk is shown.
  ProbeAt("A/B").action = [this](Probe& probe, const std::string& hook) {
    if (hook == "Show") {
      Engine().Remove(*probe.Owner().Parent());
    }
  };
  // The removal runs inside B's Show hook, in the middle of this call. A and B have been shown by
  // then and so get Hide and Remove, while C, next in the walk, gets no Show.
  a->SetActive(true);
  EXPECT_EQ(TakeLog(), (Lines{"a:Show", "b:Show", "a:Hide", "b:Hide", "a:Remove", "b:Remove"}));
  fixture.Frame();
}

TEST_F(EngineLifecycleTest, ADuplicateRemovingItselfOnCreationNeverShows) {
  Engine().LoadScene("Lifecycle");
  fixture.Frame();
  TakeLog();
  auto late = std::make_unique<Probe>();
  // The label is set before the component is added, because AddComponent on a shown object runs
  // Create and Show before it returns.
  late->label = "late";
  Engine().CreateObject("Late").AddComponent(std::move(late));
  EXPECT_EQ(TakeLog(), (Lines{"late:Create", "late:Show"}));

  engine::SceneObject& twin = Engine().CreateObject("Twin");
  auto twinProbe = std::make_unique<Probe>();
  twinProbe->label = "twin";
  // The action too must be in place before AddComponent, or the Create hook would find nothing to
  // do.
  twinProbe->action = [this](Probe& p, const std::string& hook) {
    if (hook == "Create") {
      Engine().Remove(p.Owner());
    }
  };
  twin.AddComponent(std::move(twinProbe));
  // Removal during Create skips Show, and with it Hide, which is only for what was shown. Nor does
  // the twin get a Start in the frame below.
  EXPECT_EQ(TakeLog(), (Lines{"twin:Create", "twin:Remove"}));
  fixture.Frame();
  EXPECT_EQ(TakeLog(), (Lines{"late:Start"}));
}

TEST_F(EngineLifecycleTest, SceneChangeKeepsOnlyObjectsKeptAcrossScenes) {
  Engine().LoadScene("Lifecycle");
  fixture.Frame();
  // The kept object moves to a scene of its own, so the load below neither hides nor removes it.
  Engine().KeepAcrossScenes(*Engine().FindByPath("D"));
  TakeLog();

  Engine().LoadScene("Other");
  EXPECT_EQ(TakeLog(), (Lines{"a:Hide", "b:Hide", "a:Remove", "b:Remove", "e:Create", "e:Show"}));
  EXPECT_EQ(Engine().ActiveSceneName(), "Other");
  ASSERT_NE(Engine().FindWithTag("Marker"), nullptr);
  EXPECT_EQ(Engine().FindWithTag("Marker")->OwningScene()->Name(), "DontDestroyOnLoad");

  // Requested during a frame, a load waits for the end of that frame.
  ProbeAt("E").action = [this](Probe&, const std::string& hook) {
    if (hook == "Start") {
      Engine().LoadScene("Lifecycle");
    }
  };
  fixture.Frame();
  // The old scene is taken down only after E's Start has returned. The d lines come from the D of
  // the newly loaded scene; the one kept from before runs no hook again.
  EXPECT_EQ(TakeLog(), (Lines{"e:Start", "e:Hide", "e:Remove", "a:Create", "a:Show", "b:Create",
                              "b:Show", "d:Create", "d:Show"}));
}

TEST_F(EngineLifecycleTest, AComponentThatLoadsASceneBetweenFramesOutlivesItsCall) {
  Engine().LoadScene("Other");
  fixture.Frame();
  Probe& e = ProbeAt("E");
  // As a button pressed by the window between two frames: the swap is immediate, but the
  // caller's memory stays valid until the next frame has run.
  Engine().LoadScene("Lifecycle");
  EXPECT_TRUE(e.Owner().IsRemoved());
  // The write and the read below use the removed component's memory, as a button would when its
  // own handler has just loaded a scene.
  e.count = 5;
  EXPECT_EQ(e.label, "e");
  fixture.Frame();
}

TEST_F(EngineLifecycleTest, AFaultySceneIsReportedAndTheCurrentOneStays) {
  Engine().LoadScene("Other");
  TakeLog();
  engine::ScopedLogCapture log;
  // The missing target is found before the swap begins, so the current scene is never taken down
  // for one that cannot be completed.
  Engine().LoadScene("Broken");
  EXPECT_EQ(Engine().ActiveSceneName(), "Other");
  ASSERT_EQ(log.Lines().size(), 1u);
  EXPECT_EQ(log.Lines()[0].text,
            "Cannot load scene 'Broken', object 'F', component 'Probe', field 'target': no "
            "object at 'Nowhere'");
  EXPECT_EQ(TakeLog(), Lines{}) << "no hook runs on a scene that failed to load";

  // A name that climbs out of the scenes folder is refused, although it ends in a scene that
  // exists. With Broken and Missing that makes the three lines expected below.
  Engine().LoadScene("../Other");
  Engine().LoadScene("Missing");
  EXPECT_EQ(log.Lines().size(), 3u);
  EXPECT_EQ(Engine().ActiveSceneName(), "Other");
}

}  // namespace
