/*
 * Checks which callbacks a behaviour gets, and in what order, through activation, frames,
 * destruction and scene loads. Recorder appends its label and the callback's name to the shared
 * gCalls list, and the tests compare that list with the expected sequence after an action. The
 * list is cleared before each test, and again within tests to drop the calls made by their setup.
 * Further tests cover exceptions, delayed destruction and the end of nested worlds.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/world.h"

using namespace engine;

namespace {

// One list for all objects, so that the order between different objects can be checked as well as
// the order within one.
std::vector<std::string> gCalls;

class Recorder : public Behaviour {
 public:
  std::string label = "r";
  // Describing the label lets Instantiate carry it over: the copy of a tree records as "a" and "b"
  // just like its original.
  static void Describe(FieldList<Recorder>& f) { f.Field("label", &Recorder::label); }
  void Awake() override { gCalls.push_back(label + ".Awake"); }
  void OnEnable() override { gCalls.push_back(label + ".OnEnable"); }
  void Start() override { gCalls.push_back(label + ".Start"); }
  void Update() override { gCalls.push_back(label + ".Update"); }
  void LateUpdate() override { gCalls.push_back(label + ".LateUpdate"); }
  void OnDisable() override { gCalls.push_back(label + ".OnDisable"); }
  void OnDestroy() override { gCalls.push_back(label + ".OnDestroy"); }
};
ENGINE_REGISTER_COMPONENT(Recorder);

class Lifecycle : public ::testing::Test {
 protected:
  void SetUp() override { gCalls.clear(); }
  World world;

  // Returns a root "a" with a child "b" that have not been woken. The root is made inactive before
  // it gets a component, so the first Awake comes when a test activates it.
  SceneObject* MakeTree(bool childActive = true) {
    SceneObject* root = world.CreateObject("root");
    root->SetActive(false);
    root->AddComponent<Recorder>()->label = "a";
    SceneObject* child = world.CreateObject("child");
    // Has to come before AddComponent: on an active object without an inactive parent, the
    // Recorder would wake at once, still labelled "r".
    child->SetParent(root);
    child->SetActive(childActive);
    child->AddComponent<Recorder>()->label = "b";
    gCalls.clear();
    return root;
  }
};

TEST_F(Lifecycle, ActivationWakesTheWholeTreeBeforeEnablingAny) {
  SceneObject* root = MakeTree();
  root->SetActive(true);
  EXPECT_EQ(gCalls, (std::vector<std::string>{"a.Awake", "b.Awake", "a.OnEnable", "b.OnEnable"}));
}

TEST_F(Lifecycle, StartRunsBeforeTheFirstUpdateAndNeverInsideInstantiate) {
  SceneObject* root = MakeTree();
  root->SetActive(true);
  SceneObject* copy = world.Instantiate(*root);
  EXPECT_EQ(copy->Name(), "root(Clone)");
  // Two trees of two Recorders with two calls each: 2 * 2 * 2 = 8.
  EXPECT_EQ(gCalls.size(), 8u);  // two trees woken and enabled, nobody started
  gCalls.clear();
  world.Step(0.02f);
  // Each phase runs over all objects before the next begins, so both trees have started before
  // either updates. Within a phase the original tree comes before its copy.
  EXPECT_EQ(gCalls, (std::vector<std::string>{"a.Start", "b.Start", "a.Start", "b.Start", "a.Update", "b.Update",
                                              "a.Update", "b.Update", "a.LateUpdate", "b.LateUpdate", "a.LateUpdate",
                                              "b.LateUpdate"}));
}

// Counts its physics steps, and makes a helper in its first one, as a spawner might.
class Stepper : public Behaviour {
 public:
  void Start() override { gCalls.push_back("Start"); }
  void FixedUpdate() override {
    gCalls.push_back("FixedUpdate");
    if (!spawned_) spawned_ = GetObject().GetWorld()->CreateObject("helper")->AddComponent<Recorder>();
  }
  void Update() override { gCalls.push_back("Update"); }

 private:
  Recorder* spawned_ = nullptr;
};

TEST_F(Lifecycle, ANewBehaviourGetsItsFixedUpdateInItsFirstFrameAfterStart) {
  world.CreateObject("spawner")->AddComponent<Stepper>();
  gCalls.clear();
  world.Step(0.02f);  // one physics step per frame
  // The helper keeps the default label "r". Its object is active, so AddComponent runs Awake and
  // OnEnable right inside FixedUpdate, while its Start waits until that step is over.
  EXPECT_EQ(gCalls, (std::vector<std::string>{"Start", "FixedUpdate", "r.Awake", "r.OnEnable", "r.Start", "Update",
                                              "r.Update", "r.LateUpdate"}))
      << "what a physics step makes starts before the frame's Update";
}

TEST_F(Lifecycle, ObjectsCreatedInactiveWakeOnlyWhenFirstActivated) {
  SceneObject* root = MakeTree(/*childActive=*/false);
  root->SetActive(true);
  EXPECT_EQ(gCalls, (std::vector<std::string>{"a.Awake", "a.OnEnable"}));
  gCalls.clear();
  root->Child(0)->SetActive(true);
  EXPECT_EQ(gCalls, (std::vector<std::string>{"b.Awake", "b.OnEnable"}));
}

TEST_F(Lifecycle, DeactivationDisablesAndADisabledBehaviourGetsNoUpdate) {
  SceneObject* root = MakeTree();
  root->SetActive(true);
  // Gets the Start calls out of the way, so that the lists below hold only what disabling changes.
  world.Step(0.02f);
  gCalls.clear();
  root->Child(0)->GetComponent<Recorder>()->SetEnabled(false);
  EXPECT_EQ(gCalls, (std::vector<std::string>{"b.OnDisable"}));
  gCalls.clear();
  world.Step(0.02f);
  EXPECT_EQ(gCalls, (std::vector<std::string>{"a.Update", "a.LateUpdate"}));
  gCalls.clear();
  root->SetActive(false);
  // "b" was already disabled by itself, so deactivating its parent gives it no second OnDisable.
  EXPECT_EQ(gCalls, (std::vector<std::string>{"a.OnDisable"}));
}

TEST_F(Lifecycle, DestroyIsDeferredToTheEndOfTheFrameAndHandlesThenReadEmpty) {
  SceneObject* root = MakeTree();
  root->SetActive(true);
  world.Step(0.02f);
  Ref<SceneObject> handle = root;
  Ref<Recorder> childRecorder = root->Child(0)->GetComponent<Recorder>();
  gCalls.clear();
  world.Destroy(root);
  // Destroy has only scheduled the work: the handle still reads as alive and no callback has run.
  EXPECT_TRUE(handle);
  EXPECT_TRUE(gCalls.empty());
  world.Step(0.02f);  // still updates in the frame of the call
  EXPECT_FALSE(handle);
  EXPECT_FALSE(childRecorder);
  // The whole tree is disabled before any of it is destroyed, parent before child in both passes.
  EXPECT_EQ(gCalls, (std::vector<std::string>{"a.Update", "b.Update", "a.LateUpdate", "b.LateUpdate", "a.OnDisable",
                                              "b.OnDisable", "a.OnDestroy", "b.OnDestroy"}));
}

TEST_F(Lifecycle, DelayedDestroyWaitsGameTime) {
  SceneObject* o = world.CreateObject("timed");
  Ref<SceneObject> handle = o;
  world.Destroy(o, 0.1f);
  // Four frames make 0.08 s, short of the 0.1 s delay. The fifth lands on the delay itself, where
  // float rounding could decide either way, so a sixth takes the time clearly past it to 0.12 s.
  for (int i = 0; i < 4; ++i) world.Step(0.02f);
  EXPECT_TRUE(handle);
  world.Step(0.02f);
  world.Step(0.02f);
  EXPECT_FALSE(handle);
}

class Thrower : public Behaviour {
 public:
  int updates = 0;
  void Update() override {
    // Counted before the throw, so that the count shows the callback being entered again in the
    // second frame.
    ++updates;
    throw std::runtime_error("boom");
  }
};

TEST_F(Lifecycle, AnExceptionEndsOnlyThatCallback) {
  log::Capture capture;
  SceneObject* o = world.CreateObject("o");
  Thrower* t = o->AddComponent<Thrower>();
  // Comes after the Thrower on the same object: its two updates show that the exception cut short
  // neither the object's other behaviours nor the frame.
  o->AddComponent<Recorder>()->label = "after";
  world.Step(0.02f);
  world.Step(0.02f);
  EXPECT_EQ(t->updates, 2);
  EXPECT_TRUE(capture.Contains(log::Level::Error, "exception in Update (boom)"));
  EXPECT_EQ(std::count(gCalls.begin(), gCalls.end(), "after.Update"), 2);
}

TEST_F(Lifecycle, SceneLoadDestroysTheOldSceneButKeepsPersistentObjects) {
  world.CreateScene("first");
  SceneObject* keep = world.CreateObject("keep");
  // Without this call the load below would destroy the object together with its scene.
  world.DontDestroyOnLoad(*keep);
  SceneObject* gone = world.CreateObject("gone");
  gone->AddComponent<Recorder>()->label = "g";
  Ref<SceneObject> goneRef = gone;
  gCalls.clear();
  ASSERT_TRUE(world.LoadScene("test_lifecycle"));
  // All of this happens inside LoadScene: the old scene's behaviours are torn down first, then the
  // new tree is woken as a whole and enabled as a whole.
  EXPECT_EQ(gCalls, (std::vector<std::string>{"g.OnDisable", "g.OnDestroy", "scene-a.Awake", "scene-b.Awake",
                                              "scene-a.OnEnable", "scene-b.OnEnable"}));
  EXPECT_EQ(world.Find("gone"), nullptr);
  EXPECT_NE(world.Find("keep"), nullptr);
  EXPECT_TRUE(goneRef);  // freed at the end of the frame
  world.Step(0.02f);
  EXPECT_FALSE(goneRef);
}

TEST_F(Lifecycle, AsyncSceneLoadHoldsAtNinetyPercentUntilAllowed) {
  auto op = world.LoadSceneAsync("test_lifecycle");
  op->SetAllowSceneActivation(false);
  // Enough frames for the load to reach its hold. More frames would not finish it while activation
  // is refused, and none of its objects can be found yet.
  for (int i = 0; i < 5; ++i) world.Step(0.02f);
  EXPECT_FLOAT_EQ(op->Progress(), 0.9f);
  EXPECT_FALSE(op->IsDone());
  EXPECT_EQ(world.Find("SceneRoot"), nullptr);
  op->SetAllowSceneActivation(true);
  world.Step(0.02f);
  EXPECT_TRUE(op->IsDone());
  EXPECT_NE(world.Find("SceneRoot"), nullptr);
}

TEST_F(Lifecycle, MissingSceneChangesNothing) {
  log::Capture capture;
  SceneObject* o = world.CreateObject("stay");
  EXPECT_FALSE(world.LoadScene("no_such_scene"));
  EXPECT_EQ(world.Find("stay"), o);
  EXPECT_TRUE(capture.Contains("no scene named \"no_such_scene\""));
}

}  // namespace

namespace {

TEST(WorldNesting, AnOuterWorldEndingFirstLeavesTheInnerOneCurrentAndNothingDangling) {
  auto outer = std::make_unique<World>();
  auto inner = std::make_unique<World>();
  // The inner world was made last and is the current one; ending the outer one must not clear or
  // replace it.
  outer.reset();
  EXPECT_EQ(&World::Current(), inner.get());
  inner.reset();
  EXPECT_FALSE(World::HasCurrent()) << "no world is current once both have ended";
}

}  // namespace
