// A walk through the engine, as a new developer would first use it.
#include <gtest/gtest.h>

#include "engine/core/content_loader.h"
#include "engine/core/messages.h"
#include "engine/core/world.h"
#include "engine/tween/tween.h"

using namespace engine;

namespace {

// 1. A game component: set-up fields (with defaults) and methods declared once.
class Beacon : public Behaviour {
 public:
  float blinkSeconds = 1;
  Ref<SceneObject> bulb;
  int blinks = 0;

  static void Describe(FieldList<Beacon>& f) {
    f.Field("blinkSeconds", &Beacon::blinkSeconds).Field("bulb", &Beacon::bulb);
    f.Method("Rename", &Beacon::Rename);
  }

  // 2. Start runs before the first Update; routines wait in game time.
  void Start() override { StartRoutine(Blink()); }
  Routine Blink() {
    for (;;) {
      co_await WaitSeconds{blinkSeconds};
      bulb->SetActive(!bulb->ActiveSelf());
      ++blinks;
    }
  }
  void Rename(std::string_view name) { GetObject().SetName(std::string(name)); }
};
ENGINE_REGISTER_COMPONENT(Beacon);

TEST(Tutorial, BuildATemplateInstantiateItAndRunFrames) {
  // 3. A world holds the scenes and runs frames (0.02 s each, headless and deterministic).
  World world;

  // 4. Templates are JSON (normally files under content/, e.g. "Prefabs/Beacon").
  auto beaconTemplate = ObjectBuilder::BuildTemplate(world, Json::parse(R"({
      "name": "Beacon",
      "components": [{"type": "Beacon", "blinkSeconds": 0.1, "bulb": {"ref": "Bulb"}}],
      "children": [{"name": "Bulb", "position": [0, 2, 0]}]})"), "tutorial");

  // 5. Instantiate copies it: named "(Clone)", references point into the copy, Awake and
  //    OnEnable have already run when it returns.
  SceneObject* beacon = world.Instantiate(*beaconTemplate);
  beacon->GetTransform().SetPosition({5, 0, 0});
  ASSERT_EQ(world.Find("Beacon(Clone)"), beacon);
  EXPECT_EQ(beacon->Find("Bulb")->GetTransform().Position(), Vector3(5, 2, 0));

  // 6. Frames: one second of game time blinks ten times.
  for (int i = 0; i < 51; ++i) world.Step(0.02f);
  EXPECT_EQ(beacon->GetComponent<Beacon>()->blinks, 10);

  // 7. Tweens move things over time; the default ease is OutQuad.
  tween::Move(beacon->GetTransform(), {5, 0, 10}, 0.5f);
  for (int i = 0; i < 26; ++i) world.Step(0.02f);
  EXPECT_EQ(beacon->GetTransform().Position(), Vector3(5, 0, 10));

  // 8. Methods are callable by name (UI bindings, messages from native code).
  EXPECT_TRUE(SendMessageToObject("Beacon(Clone)", "Rename", "Lighthouse"));
  EXPECT_EQ(beacon->Name(), "Lighthouse");

  // 9. Destroy is deferred to the end of the frame; handles then read empty.
  Ref<SceneObject> handle = beacon;
  world.Destroy(beacon);
  world.Step(0.02f);
  EXPECT_FALSE(handle);
}

}  // namespace
