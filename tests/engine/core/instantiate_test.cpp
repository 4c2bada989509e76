/*
 * Checks how objects are built from JSON templates and then copied, placed, overridden and
 * searched. The fixture builds one template from kTemplate before each test; the tests copy it
 * through the world, or build another from JSON of their own. Bad input is reported as log lines
 * rather than thrown, so a test that checks a message starts its capture before the call that logs
 * it.
 */
#include <gtest/gtest.h>

#include "engine/core/content_loader.h"
#include "engine/core/log.h"
#include "engine/core/resources.h"
#include "engine/core/world.h"
#include "support/temp_dir.h"

using namespace engine;

namespace {

// Holds one field of each kind a template can set here: an object reference, a component
// reference, a list of references, a number and a list of numbers.
class Pointer : public Behaviour {
 public:
  Ref<SceneObject> target;
  Ref<Pointer> peer;
  std::vector<Ref<SceneObject>> list;
  // The default is what remains when the JSON value has the wrong type, as it has on Arms in
  // kTemplate.
  float speed = 2;
  std::vector<int> numbers;
  static void Describe(FieldList<Pointer>& f) {
    f.Field("target", &Pointer::target).Field("peer", &Pointer::peer).Field("list", &Pointer::list);
    f.Field("speed", &Pointer::speed).Field("numbers", &Pointer::numbers);
  }
};
ENGINE_REGISTER_COMPONENT(Pointer);

// Reference paths start below the root, and may name children declared later in the text: the
// root's component points at "Arms/GunCamera" before "children" is reached. The text "fast" is the
// wrong type for a number, which the first test relies on.
const char* kTemplate = R"({
  "name": "Rig",
  "components": [{"type": "Pointer", "target": {"ref": "Arms/GunCamera"}, "peer": {"ref": "Arms"},
                  "list": [{"ref": ""}, {"ref": "Arms"}], "speed": 7.5, "numbers": [1, 2, 3]}],
  "children": [{"name": "Arms", "position": [0, 1, 0],
                "components": [{"type": "Pointer", "speed": "fast"}],
                "children": [{"name": "GunCamera", "active": false}]}]
})";

struct Instantiating : ::testing::Test {
  World world;
  // Declared after the world, so it is destroyed first, while the world it was built in still
  // exists.
  std::unique_ptr<SceneObject> proto;
  void SetUp() override {
    proto = ObjectBuilder::BuildTemplate(world, Json::parse(kTemplate), "test-rig");
    // A fatal failure in SetUp makes GoogleTest skip the test body, so the tests can dereference
    // proto without checking it.
    ASSERT_TRUE(proto);
  }
};

TEST_F(Instantiating, FieldsReadFromTheTemplateAndAWrongTypeKeepsItsDefault) {
  log::Capture capture;
  // The fixture built this template before the capture existed, so it is built again to have its
  // message heard.
  auto p2 = ObjectBuilder::BuildTemplate(world, Json::parse(kTemplate), "test-rig");
  Pointer* root = p2->GetComponent<Pointer>();
  EXPECT_FLOAT_EQ(root->speed, 7.5f);
  EXPECT_EQ(root->numbers, (std::vector<int>{1, 2, 3}));
  EXPECT_FLOAT_EQ(p2->Find("Arms")->GetComponent<Pointer>()->speed, 2.0f);
  EXPECT_TRUE(capture.Contains("test-rig: Rig/Arms: Pointer.speed: expected a number"));
}

TEST_F(Instantiating, ACopyIsNamedCloneAndItsReferencesPointIntoTheCopy) {
  SceneObject* copy = world.Instantiate(*proto);
  EXPECT_EQ(copy->Name(), "Rig(Clone)");
  Pointer* p = copy->GetComponent<Pointer>();
  // Looking the expected object up from the copy is what proves the remapping: a reference still
  // pointing into the template would be a different address.
  EXPECT_EQ(p->target.Get(), copy->Find("Arms/GunCamera"));
  EXPECT_EQ(p->peer.Get(), copy->Find("Arms")->GetComponent<Pointer>());
  ASSERT_EQ(p->list.size(), 2u);
  EXPECT_EQ(p->list[0].Get(), copy);
  EXPECT_EQ(p->list[1].Get(), copy->Find("Arms"));
  EXPECT_FALSE(copy->Find("Arms/GunCamera")->ActiveSelf());
  EXPECT_EQ(copy->Find("Arms")->GetTransform().Position(), Vector3(0, 1, 0));
}

TEST_F(Instantiating, CopyingALiveObjectKeepsReferencesToOutsideObjects) {
  SceneObject* outside = world.CreateObject("outside");
  SceneObject* live = world.Instantiate(*proto);
  // This target lies outside the tree being copied, so it has no counterpart in the new copy and
  // must be carried over as it is.
  live->GetComponent<Pointer>()->target = outside;
  SceneObject* second = world.Instantiate(*live);
  EXPECT_EQ(second->Name(), "Rig(Clone)(Clone)");
  EXPECT_EQ(second->GetComponent<Pointer>()->target.Get(), outside);
}

TEST_F(Instantiating, PlacementUnderAParentKeepsOrDropsTheWorldPlacement) {
  SceneObject* parent = world.CreateObject("parent");
  parent->GetTransform().SetPosition({10, 0, 0});
  SceneObject* a = world.CreateObject("a");
  a->GetTransform().SetPosition({1, 0, 0});
  a->SetParent(parent);  // keeps the world placement
  // The parent stands at x = 10, so keeping world x = 1 makes the local x -9.
  EXPECT_EQ(a->GetTransform().Position(), Vector3(1, 0, 0));
  SceneObject* b = world.CreateObject("b");
  b->GetTransform().SetPosition({1, 0, 0});
  b->SetParent(parent, false);  // takes the parent's space
  // The old position is now read as local to the parent: 10 + 1 = 11.
  EXPECT_EQ(b->GetTransform().Position(), Vector3(11, 0, 0));
  // The object a was attached first and holds index 0, until b is moved in front of it.
  EXPECT_EQ(b->SiblingIndex(), 1);
  b->SetAsFirstSibling();
  EXPECT_EQ(parent->Child(0), b);
}

TEST_F(Instantiating, AMissingTemplateInstantiatesNothingAndSaysSo) {
  log::Capture capture;
  EXPECT_EQ(world.Instantiate("Prefabs/Nowhere/Nothing"), nullptr);
  EXPECT_TRUE(capture.Contains("template: missing \"Prefabs/Nowhere/Nothing\""));
}

TEST_F(Instantiating, AMalformedFileNamesTheLine) {
  log::Capture capture;
  Json j = ParseContentJson("{\n  \"name\": \"x\",\n  oops\n}", "bad.json");
  EXPECT_TRUE(j.is_discarded());
  EXPECT_TRUE(capture.Contains("bad.json: line 3"));
}

TEST_F(Instantiating, AnInstanceOverridesFieldsOfChildrenAndOfTheNthComponentOfAType) {
  testing_support::TempDir content;
  std::filesystem::create_directories(content / "Prefabs");
  content.Write("Prefabs/Gun.json", R"({"name": "Gun",
      "components": [{"type": "Pointer", "speed": 1}, {"type": "Pointer", "speed": 2}],
      "children": [{"name": "Arms", "children": [{"name": "GunCamera",
                    "components": [{"type": "Pointer", "speed": 3}]}]}]})");
  // The roots are shared by the whole process, so the old ones are kept to be put back.
  const auto oldRoots = resources::Roots();
  resources::SetRoots({content.Path()});
  log::Capture capture;
  // A key is an optional child path with a colon, then a component type, then an optional index
  // counted from 0. "Pointer[1]" is thus the root's second Pointer, while "Pointer[2]" is past the
  // end and only logs a message.
  auto instance = ObjectBuilder::BuildTemplate(world, Json::parse(R"({"template": "Prefabs/Gun",
      "fields": {"Arms/GunCamera:Pointer": {"speed": 40}, "Pointer[1]": {"speed": 20},
                 "Pointer": {"numbers": [7]}, "Arms/Nowhere:Pointer": {"speed": 9},
                 "Pointer[2]": {"speed": 9}}})"),
                                               "scene");
  // Restored before the first ASSERT, which returns from the test when it fails and would leave
  // later tests with the wrong roots.
  resources::SetRoots(oldRoots);
  ASSERT_TRUE(instance);
  std::vector<Pointer*> root = instance->GetComponents<Pointer>();
  ASSERT_EQ(root.size(), 2u);
  // The override for the first Pointer names only "numbers", so its speed stays at the 1 from the
  // file.
  EXPECT_FLOAT_EQ(root[0]->speed, 1);
  EXPECT_EQ(root[0]->numbers, std::vector<int>{7}) << "the type alone is its first component";
  EXPECT_FLOAT_EQ(root[1]->speed, 20);
  EXPECT_FLOAT_EQ(instance->Find("Arms/GunCamera")->GetComponent<Pointer>()->speed, 40);
  EXPECT_TRUE(capture.Contains("fields: no component Arms/Nowhere:Pointer to override"));
  EXPECT_TRUE(capture.Contains("fields: no component Pointer[2] to override"));
}

struct Speaker {};
// Has no tie to Component, so a lookup by it can only succeed through the concrete class that also
// inherits it.
class Interface {
 public:
  virtual ~Interface() = default;
  virtual int Value() const = 0;
};
class Implementer : public Behaviour, public Interface {
 public:
  int Value() const override { return 42; }
};

TEST_F(Instantiating, LookupsFindComponentsByInterfaceIncludingInactiveChildren) {
  SceneObject* root = world.CreateObject("root");
  SceneObject* child = world.CreateObject("child");
  child->SetParent(root);
  child->AddComponent<Implementer>();
  child->SetActive(false);
  // Without the true argument the search passes over inactive children.
  EXPECT_EQ(root->GetComponentInChildren<Interface>(), nullptr);
  ASSERT_NE(root->GetComponentInChildren<Interface>(true), nullptr);
  EXPECT_EQ(root->GetComponentInChildren<Interface>(true)->Value(), 42);
  Ref<Interface> ref = root->GetComponentsInChildren<Interface>(true)[0];
  EXPECT_TRUE(ref);
  world.Destroy(child);
  // Destroy only marks the child; the end of this frame frees it and empties the reference held by
  // interface.
  world.Step(0.02f);
  EXPECT_FALSE(ref);
}

}  // namespace
