// Controllers from content, bad controllers, and override controllers filled at run time.
#include "engine/anim/animator_controller.h"

#include <gtest/gtest.h>

#include "anim_content.h"
#include "engine/anim/animator_override.h"
#include "engine/anim/clip_builder.h"
#include "engine/core/content_loader.h"

using namespace engine;
using anim_test::AnimContent;

namespace {

using AnimatorControllerTest = AnimContent;

TEST_F(AnimatorControllerTest, TemplateAnimatorLoadsItsControllerByPath) {
  // The files must exist before the template is built, because its Animator names the controller
  // by path.
  WriteGroundAnimal();
  auto deerTemplate = ObjectBuilder::BuildTemplate(world, Json::parse(R"({"name": "Deer",
      "components": [{"type": "Animator", "controller": "Animators/GroundAnimal", "speed": 1.5}],
      "children": [{"name": "Body", "children": [{"name": "Neck"}]}]})"),
                                                   "test");
  SceneObject* deer = world.Instantiate(*deerTemplate);
  Animator* animator = deer->GetComponent<Animator>();
  ASSERT_NE(animator, nullptr);
  // The second Load returns the controller already in use, so comparing addresses proves the
  // sharing.
  EXPECT_EQ(animator->Controller(), AnimatorController::Load("Animators/GroundAnimal").get())
      << "every animal shares the one loaded controller";
  animator->SetTrigger("walk");
  Frames(8);  // 0.16 s at speed 1.5 covers the 0.2 s fade
  EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("walk"));
}

// One faulty controller file, with the text the log must contain for it; name also becomes part of
// the test's name.
struct BadController {
  const char* name;
  const char* json;
  const char* fault;
  // Minor faults drop the offending part and keep the rest, so a controller is returned. With no
  // states or unreadable JSON there is nothing to keep, and the result is null.
  bool loads;  // whether a controller still comes back (in its default state)
};

class BadControllerTest : public AnimContent, public ::testing::WithParamInterface<BadController> {};

TEST_P(BadControllerTest, IsLoggedNamingTheAssetAndTheAnimatorStaysInItsDefaultState) {
  // Two clips the rows refer to by path: a sound one, and one whose empty key list makes it fail
  // to load.
  Write("Animations/Good/idel", R"({"loop": true, "length": 1, "tracks": []})");
  Write("Animations/Good/broken", R"({"tracks": [{"path": "Body", "property": "position", "keys": []}]})");
  Write("Animators/Bad", GetParam().json);
  // Opened before Animated, since the faults are reported while the controller loads.
  log::Capture capture;
  Animator* animator = Animated("Animators/Bad");
  EXPECT_TRUE(capture.Contains(log::Level::Error, "\"Animators/Bad\"")) << GetParam().name;
  EXPECT_TRUE(capture.Contains(GetParam().fault)) << GetParam().name;
  EXPECT_EQ(animator->Controller() != nullptr, GetParam().loads);

  // Several rows have a transition to walk that cannot be used. Setting the trigger and waiting
  // 0.4 s shows that it is really gone; in rows that declare no such trigger the call must do no
  // harm.
  animator->SetTrigger("walk");
  Frames(20);
  // Without a controller there is no current state, and the reported name is empty.
  std::string expected = GetParam().loads ? "idel" : "";
  EXPECT_EQ(animator->GetCurrentAnimatorStateInfo(0).name, expected);
}

// The row with the unknown default "sleep" still ends in idel, its first state. The row for a
// transition never taken has neither a condition nor an exit time, so nothing could ever set it
// off.
INSTANTIATE_TEST_SUITE_P(
    Faults, BadControllerTest,
    ::testing::Values(
        BadController{"missing state", R"({"parameters": [{"name": "walk", "type": "trigger"}],
            "states": [{"name": "idel", "clip": "Animations/Good/idel"}],
            "transitions": [{"from": "idel", "to": "walk", "conditions": [{"parameter": "walk"}]}]})",
                      "(idel -> walk) names a missing state", true},
        BadController{"missing parameter", R"({"states": [{"name": "idel"}, {"name": "walk"}],
            "transitions": [{"from": "idel", "to": "walk", "conditions": [{"parameter": "walk"}]}]})",
                      "tests a missing parameter \"walk\"", true},
        BadController{"missing clip", R"({"states": [{"name": "idel", "clip": "Animations/Good/idel"},
            {"name": "run", "clip": "Animations/Nope"}]})",
                      "state \"run\": no animation clip \"Animations/Nope\"", true},
        BadController{"malformed clip", R"({"states": [{"name": "idel", "clip": "Animations/Good/broken"}]})",
                      "clip \"Animations/Good/broken\": track 0 (Body) has no keys", true},
        BadController{"missing default state", R"({"defaultState": "sleep", "states": [{"name": "idel"}]})",
                      "missing default state \"sleep\"", true},
        BadController{"transition never taken", R"({"states": [{"name": "idel"}, {"name": "walk"}],
            "transitions": [{"from": "idel", "to": "walk"}]})",
                      "neither conditions nor an exit time", true},
        BadController{"no states", R"({"states": []})", "has no states", false},
        BadController{"not JSON", R"({"states": [)", "is not valid JSON", false}),
    [](const ::testing::TestParamInfo<BadController>& info) {
      std::string name = info.param.name;
      // GoogleTest accepts letters, digits and underscores in these names, so "missing state"
      // becomes "missing_state".
      std::replace(name.begin(), name.end(), ' ', '_');
      return name;
    });

// ---------------------------------------------------------------- override controllers

class OverrideTest : public AnimContent {
 protected:
  // The states name a slot instead of a clip, and an override later fills slots "1" and "2". The
  // swim clip moves Body 4 units in 2 s, so x grows by 2 per second and half a second gives 1.
  void SetUp() override {
    Write("Animators/Pet", R"({"defaultState": "1",
        "parameters": [{"name": "again", "type": "trigger"}],
        "states": [{"name": "1", "slot": "1"}, {"name": "2", "slot": "2"}],
        "transitions": [{"from": "1", "to": "2", "conditions": [{"parameter": "again"}]}]})");
    base = AnimatorController::Load("Animators/Pet");
    swim = ClipBuilder("swim", 2).Loop().Position("Body", {{0, {0, 0, 0}}, {2, {4, 0, 0}}}).Build();
  }
  // A model loaded on its own, given an animator at run time.
  Animator* Model(const std::string& name) {
    // No controller is set here; each test decides between SetOverride and SetController.
    SceneObject* holder = world.CreateObject(name);
    world.CreateObject("Body")->SetParent(holder, false);
    return holder->AddComponent<Animator>();
  }
  // Held for the whole test, which keeps the controller loaded, so an override file that names the
  // same path gets this very object.
  std::shared_ptr<AnimatorController> base;
  std::shared_ptr<AnimationClip> swim;
};

TEST_F(OverrideTest, OverrideReplacesTheClipsNamedOneAndTwo) {
  auto pet = std::make_shared<AnimatorOverride>(base);
  pet->SetClip("1", swim);
  pet->SetClip("2", swim);
  Animator* animator = Model("pet");
  // The override brings its base controller with it, so no SetController call is needed.
  animator->SetOverride(pet);
  // The start counts passes: 7.25 is seven whole passes and a quarter, which for the 2 s clip is
  // 0.5 s in, where x is 1.
  animator->Play("1", -1, 7.25f);  // a random start in [0, 20)
  // A frame of zero length applies the pose without moving time on, so x can be compared closely.
  Frames(1, 0);
  AnimatorStateInfo info = animator->GetCurrentAnimatorStateInfo(0);
  EXPECT_FLOAT_EQ(info.length, 2);
  EXPECT_TRUE(info.loop);
  EXPECT_NEAR(animator->GetObject().Find("Body")->GetTransform().LocalPosition().x, 1, 1e-4f);

  // The transition to "2" gives no duration, so two frames are enough to arrive.
  animator->SetTrigger("again");
  Frames(2);
  EXPECT_EQ(animator->GetCurrentAnimatorStateInfo(0).name, "2");
  EXPECT_FLOAT_EQ(animator->GetCurrentAnimatorStateInfo(0).length, 2) << "slot 2 plays the swim clip too";
}

TEST_F(OverrideTest, BaseControllerWithoutOverrideMovesNothing) {
  Animator* animator = Model("catalogue");
  animator->SetController(base);
  Frames(10);
  EXPECT_EQ(animator->GetObject().Find("Body")->GetTransform().LocalPosition(), Vector3::Zero());
  // A slot with no clip in it counts as 1 s long and moves no bone.
  EXPECT_FLOAT_EQ(animator->GetCurrentAnimatorStateInfo(0).length, 1);
}

TEST_F(OverrideTest, OverridingOneModelLeavesOthersOnTheSameBaseAlone) {
  auto fish = std::make_shared<AnimatorOverride>(base);
  fish->SetClip("1", swim);
  Animator* overridden = Model("fish");
  overridden->SetOverride(fish);
  Animator* plain = Model("plain");
  plain->SetController(base);
  // Half a second brings the overridden fish to x of about 1; the limit of 0.9 leaves room for the
  // exact frame on which playing starts.
  Frames(25);
  EXPECT_GT(overridden->GetObject().Find("Body")->GetTransform().LocalPosition().x, 0.9f);
  EXPECT_EQ(plain->GetObject().Find("Body")->GetTransform().LocalPosition(), Vector3::Zero());
}

TEST_F(OverrideTest, ACopyMadeByInstantiatePlaysUnderTheOriginalsOverride) {
  auto shark = std::make_shared<AnimatorOverride>(base);
  shark->SetClip("1", swim);
  Animator* original = Model("shark");
  original->SetOverride(shark);
  // Copies a live object whose override was set at run time, not a template.
  Animator* copy = world.Instantiate(original->GetObject())->GetComponent<Animator>();
  // The same override object is shared, so the copy does not get a duplicate of its own.
  EXPECT_EQ(copy->Override(), shark.get());
  Frames(25);
  // An empty slot would report a length of 1, so 2 proves that the swim clip is playing.
  EXPECT_FLOAT_EQ(copy->GetCurrentAnimatorStateInfo(0).length, 2);
  EXPECT_GT(copy->GetObject().Find("Body")->GetTransform().LocalPosition().x, 0.9f);
}

TEST_F(OverrideTest, ATemplateNamesAnOverrideFileAndItsCopiesKeepIt) {
  Write("Animations/Pet/swim", R"({"loop": true, "length": 2,
      "tracks": [{"path": "Body", "property": "position", "keys": [[0, [0, 0, 0]], [2, [4, 0, 0]]]}]})");
  // The file gives the path of its base controller and maps slot names to clip paths.
  Write("Animators/PetSwim", R"({"base": "Animators/Pet", "clips": {"1": "Animations/Pet/swim"}})");
  auto proto = ObjectBuilder::BuildTemplate(world, Json::parse(R"({"name": "Pet",
      "components": [{"type": "Animator", "override": "Animators/PetSwim"}], "children": [{"name": "Body"}]})"),
                                            "test");
  // The override is already resolved on the template, before any copy is made.
  ASSERT_NE(proto->GetComponent<Animator>()->Override(), nullptr);
  Animator* first = world.Instantiate(*proto)->GetComponent<Animator>();
  // Made from the first copy rather than from the template, so the override has to survive two
  // generations.
  Animator* second = world.Instantiate(first->GetObject())->GetComponent<Animator>();
  Frames(25);
  for (Animator* a : {first, second}) {
    // The base named in the file is the controller the fixture already holds, not a second load of
    // it.
    EXPECT_EQ(a->Controller(), base.get());
    EXPECT_GT(a->GetObject().Find("Body")->GetTransform().LocalPosition().x, 0.9f);
  }
}

TEST_F(OverrideTest, AnOverrideFileWithAMissingClipIsNone) {
  Write("Animators/Broken", R"({"base": "Animators/Pet", "clips": {"1": "Animations/Pet/none"}})");
  log::Capture capture;
  // One clip that cannot be found refuses the whole override, rather than leaving its slot empty.
  EXPECT_EQ(AnimatorOverride::Load("Animators/Broken"), nullptr);
  EXPECT_TRUE(capture.Contains(log::Level::Error, "anim: override \"Animators/Broken\": clip \"1\""));
}

TEST_F(OverrideTest, OverrideOfANameNoStatePlaysIsReported) {
  log::Capture capture;
  AnimatorOverride pet(base);
  // The base has slots "1" and "2", so "3" matches no state. SetClip says so at once, as a warning
  // and not as an error.
  pet.SetClip("3", swim);
  EXPECT_TRUE(capture.Contains(log::Level::Warning, "no state plays a clip named \"3\""));
}

}  // namespace
