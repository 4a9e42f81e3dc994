#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/engine.hpp"

namespace engine {
namespace {

// Records every hook it receives as "name:Hook".
class Recorder : public Component {
 public:
  Recorder(std::vector<std::string>& log, std::string name) : log_(log), name_(std::move(name)) {}
  void Awake() override { Note("Awake"); }
  void OnEnable() override { Note("OnEnable"); }
  void Start() override { Note("Start"); }
  void FixedUpdate() override { Note("FixedUpdate"); }
  void Update() override { Note("Update"); }
  void LateUpdate() override { Note("LateUpdate"); }
  void OnDisable() override { Note("OnDisable"); }
  void OnDestroy() override { Note("OnDestroy"); }

 private:
  void Note(const char* hook) { log_.push_back(name_ + ":" + hook); }
  std::vector<std::string>& log_;
  std::string name_;
};

struct LifecycleTest : testing::Test {
  std::vector<std::string> log;  // outlives the scene, whose teardown still reports
  Scene scene;
  Engine engine{scene};
  // One frame holding exactly one fixed step.
  void Frame() { engine.Frame(scene.time().fixedDeltaTime); }
};

TEST_F(LifecycleTest, HooksRunInFrameOrder) {
  scene.CreateObject("a").AddComponent<Recorder>(log, "a");
  EXPECT_EQ(log, (std::vector<std::string>{"a:Awake", "a:OnEnable"}));
  log.clear();
  Frame();
  EXPECT_EQ(log, (std::vector<std::string>{"a:Start", "a:FixedUpdate", "a:Update", "a:LateUpdate"}));
  log.clear();
  Frame();
  EXPECT_EQ(log, (std::vector<std::string>{"a:FixedUpdate", "a:Update", "a:LateUpdate"}));
}

TEST_F(LifecycleTest, ComponentsRunInCreationOrder) {
  scene.CreateObject("b").AddComponent<Recorder>(log, "b");
  scene.CreateObject("a").AddComponent<Recorder>(log, "a");
  Frame();
  log.clear();
  engine.Frame(0);  // no fixed step this time
  EXPECT_EQ(log, (std::vector<std::string>{"b:Update", "a:Update", "b:LateUpdate", "a:LateUpdate"}));
}

TEST_F(LifecycleTest, ActivationRunsThroughTheSubtree) {
  GameObject& root = scene.CreateObject("root");
  GameObject& child = scene.CreateObject("child", &root.transform());
  GameObject& grandchild = scene.CreateObject("grandchild", &child.transform());
  child.AddComponent<Recorder>(log, "child");
  grandchild.AddComponent<Recorder>(log, "grandchild");
  log.clear();

  root.SetActive(false);
  EXPECT_EQ(log, (std::vector<std::string>{"child:OnDisable", "grandchild:OnDisable"}));
  EXPECT_TRUE(grandchild.ActiveSelf());
  EXPECT_FALSE(grandchild.ActiveInHierarchy());

  log.clear();
  grandchild.SetActive(false);  // already inactive in the tree: no hooks
  root.SetActive(true);
  EXPECT_EQ(log, (std::vector<std::string>{"child:OnEnable"}));

  log.clear();
  Frame();
  EXPECT_EQ(std::count(log.begin(), log.end(), "grandchild:Update"), 0);
}

TEST_F(LifecycleTest, InactiveObjectsWakeOnFirstActivation) {
  GameObject& hidden = scene.CreateObject("hidden");
  hidden.SetActive(false);
  hidden.AddComponent<Recorder>(log, "h");
  EXPECT_TRUE(log.empty());
  hidden.SetActive(true);
  EXPECT_EQ(log, (std::vector<std::string>{"h:Awake", "h:OnEnable"}));
}

TEST_F(LifecycleTest, ReparentingUnderAnInactiveParentDisables) {
  GameObject& shelf = scene.CreateObject("shelf");
  shelf.SetActive(false);
  GameObject& item = scene.CreateObject("item");
  item.AddComponent<Recorder>(log, "item");
  log.clear();
  item.transform().SetParent(&shelf.transform());
  EXPECT_EQ(log, (std::vector<std::string>{"item:OnDisable"}));
}

TEST_F(LifecycleTest, DestroyWaitsForTheEndOfTheFrame) {
  class SelfDestruct : public Component {
   public:
    void Update() override { scene().Destroy(gameObject()); }
  };
  GameObject& doomed = scene.CreateObject("doomed");
  doomed.AddComponent<SelfDestruct>();
  doomed.AddComponent<Recorder>(log, "doomed");
  scene.CreateObject("child", &doomed.transform()).AddComponent<Recorder>(log, "child");
  Ref<GameObject> ref(&doomed);
  log.clear();

  Frame();
  // The recorder after the destroyer still got its Update and LateUpdate; then children go before parents.
  EXPECT_EQ(log, (std::vector<std::string>{"doomed:Start", "doomed:FixedUpdate", "child:Start", "child:FixedUpdate",
                                           "doomed:Update", "child:Update", "doomed:LateUpdate", "child:LateUpdate",
                                           "child:OnDisable", "child:OnDestroy", "doomed:OnDisable",
                                           "doomed:OnDestroy"}));
  EXPECT_FALSE(ref);
  EXPECT_EQ(scene.Find("doomed"), nullptr);
  EXPECT_EQ(scene.ObjectCount(), 0u);
}

// Fixed steps per frame stay under the cap however small the step or long the frame, and the time the cap
// leaves over is dropped instead of piling up for later frames.
TEST_F(LifecycleTest, FixedStepsAreCappedPerFrame) {
  class StepCounter : public Component {
   public:
    void FixedUpdate() override { ++steps; }
    int steps = 0;
  };
  struct Case {
    float fixedDelta;
    int cap;
    std::vector<float> frames;
    std::vector<int> stepsPerFrame;
  };
  const Case cases[] = {
      {1e-9f, 16, {1.0f / 60, 1.0f / 60}, {16, 16}},  // a tiny step cannot hang the frame
      {0.0f, 16, {1.0f / 60}, {16}},
      {0.02f, 2, {0.25f, 0.0f, 0.02f}, {2, 0, 1}},  // the excess is not carried into the next frames
      {0.02f, 16, {0.25f, 0.01f}, {12, 1}},        // under the cap, the part of a step left over carries
  };
  for (const Case& c : cases) {
    Scene fresh;
    Engine loop(fresh);
    fresh.time().fixedDeltaTime = c.fixedDelta;
    fresh.time().maximumFixedStepsPerFrame = c.cap;
    auto& counter = fresh.CreateObject("counter").AddComponent<StepCounter>();
    std::vector<int> seen;
    for (float frame : c.frames) {
      const int before = counter.steps;
      loop.Frame(frame);
      seen.push_back(counter.steps - before);
    }
    EXPECT_EQ(seen, c.stepsPerFrame) << "step " << c.fixedDelta << ", cap " << c.cap;
  }
}

TEST_F(LifecycleTest, BatchWakesObjectsOnlyWhenEverythingIsBuilt) {
  class FindsPartner : public Component {
   public:
    void Awake() override { found = scene().Find("partner") != nullptr; }
    bool found = false;
  };
  FindsPartner* finder = nullptr;
  {
    Scene::Batch batch(scene);
    finder = &scene.CreateObject("finder").AddComponent<FindsPartner>();
    scene.CreateObject("partner");
  }
  EXPECT_TRUE(finder->found);
}

TEST_F(LifecycleTest, FindSkipsInactiveObjectsAndMatchesTags) {
  GameObject& a = scene.CreateObject("a");
  a.SetTag("Spot");
  GameObject& b = scene.CreateObject("b");
  b.SetTag("Spot");
  a.SetActive(false);
  EXPECT_EQ(scene.FindWithTag("Spot"), &b);
  EXPECT_EQ(scene.FindObjectsWithTag("Spot").size(), 1u);
  EXPECT_EQ(scene.Find("a"), nullptr);
}

TEST_F(LifecycleTest, InstantiateBuildsUnderTheParentAndReloadRebuilds) {
  int built = 0;
  scene.SetBuilder([&](Scene& s) {
    ++built;
    GameObject& holder = s.CreateObject("holder");
    const Prefab marker{"marker", [&](GameObject& o) { o.AddComponent<Recorder>(log, "marker"); }};
    s.Instantiate(marker, &holder.transform());
  });
  scene.Build();
  GameObject* holder = scene.Find("holder");
  ASSERT_NE(holder, nullptr);
  ASSERT_EQ(holder->transform().ChildCount(), 1u);
  EXPECT_EQ(holder->transform().GetChild(0)->gameObject().Name(), "marker");

  log.clear();
  scene.RequestReload();
  Frame();
  EXPECT_EQ(built, 2);
  EXPECT_NE(std::find(log.begin(), log.end(), "marker:OnDestroy"), log.end());
  EXPECT_EQ(scene.ObjectCount(), 2u);
}

// A hidden object's content built when it is first shown sits and runs as if it had been built when its build
// was kept: among the objects, among its parent's children, in the per-frame hooks, with that moment's era.
TEST_F(LifecycleTest, ABuildKeptForAHiddenObjectLandsWhereItWasKept) {
  GameObject& screen = scene.CreateObject("screen");
  screen.SetActive(false);
  {
    const Scene::FingerprintEraScope era(scene, 2);
    screen.BuildBeforeShown(
        [&] { scene.CreateObject("content", &screen.transform()).AddComponent<Recorder>(log, "content"); });
  }
  scene.CreateObject("later child", &screen.transform());
  scene.CreateObject("after").AddComponent<Recorder>(log, "after");
  EXPECT_EQ(scene.ObjectCount(), 3u);  // nothing is built while the object stays hidden
  Frame();
  log.clear();

  screen.SetActive(true);
  EXPECT_EQ(log, (std::vector<std::string>{"content:Awake", "content:OnEnable"}));
  std::vector<std::string> objects, children;
  for (const auto& object : scene.Objects()) objects.push_back(object->Name());
  for (const Transform* child : screen.transform().Children()) children.push_back(child->gameObject().Name());
  EXPECT_EQ(objects, (std::vector<std::string>{"screen", "content", "later child", "after"}));
  EXPECT_EQ(children, (std::vector<std::string>{"content", "later child"}));
  EXPECT_EQ(scene.Objects()[1]->FingerprintEra(), 2);
  log.clear();
  engine.Frame(0);
  EXPECT_EQ(log, (std::vector<std::string>{"content:Start", "content:Update", "after:Update", "content:LateUpdate",
                                           "after:LateUpdate"}));
  log.clear();
  screen.SetActive(false);
  screen.SetActive(true);  // built once
  EXPECT_EQ(scene.ObjectCount(), 4u);
}

// A scene that builds deferred things at once (a run fingerprinting every object) builds the content where it is
// asked for, and showing the object builds nothing more.
TEST_F(LifecycleTest, ASceneBuildingDeferredThingsAtOnceBuildsAHiddenObjectsContentAtOnce) {
  scene.BuildDeferredAtOnce();
  GameObject& screen = scene.CreateObject("screen");
  screen.SetActive(false);
  screen.BuildBeforeShown([&] { scene.CreateObject("content", &screen.transform()); });
  scene.CreateObject("after");
  std::vector<std::string> objects;
  for (const auto& object : scene.Objects()) objects.push_back(object->Name());
  EXPECT_EQ(objects, (std::vector<std::string>{"screen", "content", "after"}));
  screen.SetActive(true);
  EXPECT_EQ(scene.ObjectCount(), 3u);
}

// Shown from a hook, the content runs in that same frame when it comes after the hook's component, as content
// built with the scene would; what a hook makes in the ordinary way waits for the next frame.
class Shower : public Component {
 public:
  GameObject* target = nullptr;
  void Update() override {
    if (target) target->SetActive(true);
    target = nullptr;
  }
};

TEST_F(LifecycleTest, ContentShownFromAHookRunsInThatFrame) {
  auto& shower = scene.CreateObject("shower").AddComponent<Shower>();
  GameObject& screen = scene.CreateObject("screen");
  screen.SetActive(false);
  screen.BuildBeforeShown(
      [&] { scene.CreateObject("content", &screen.transform()).AddComponent<Recorder>(log, "content"); });
  Frame();
  log.clear();
  shower.target = &screen;
  engine.Frame(0);
  EXPECT_EQ(log, (std::vector<std::string>{"content:Awake", "content:OnEnable", "content:Start", "content:Update",
                                           "content:LateUpdate"}));
}

}  // namespace
}  // namespace engine
