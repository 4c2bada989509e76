/*
 * Shows numbers through the combat text service and follows them from a world point to their place
 * on screen until they expire. The fixture builds a tagged main camera and an owner object, then
 * lets StartUnder make the service and its canvas. Tests of the numbers call Show, run frames so
 * that the service places, raises and fades them, and read the result from the Numbers list. The
 * service is reached through a static instance, so one test without the fixture covers when that
 * instance appears and goes.
 */
#include "engine/ui/combat_text.h"

#include "engine/render/camera.h"
#include "engine/ui/text.h"
#include "ui_fixture.h"

using namespace uitest;

namespace {

// The service made from its templates, as the game's start-up makes it, with a main camera
// at the origin looking along +Z.
struct CombatTexts : UiWorld {
  SceneObject* owner = nullptr;
  CombatText* service = nullptr;
  render::Camera* camera = nullptr;

  void SetUp() override {
    UiWorld::SetUp();
    SceneObject* cam = world.CreateObject("Main Camera");
    cam->SetTag("MainCamera");
    camera = cam->AddComponent<render::Camera>();
    owner = world.CreateObject("GameManager");
    // Off the origin on purpose: the start-up test expects the service's object at the world
    // origin although its parent is here.
    owner->GetTransform().SetPosition({5, 6, 7});
    service = CombatText::StartUnder(*owner);
    ASSERT_TRUE(service);
    Frame();
  }
  // Uses at(), so calling it when no number is shown throws instead of reading past the end.
  const CombatText::Shown& Only() const { return service->Numbers().at(0); }
  // The canvas is an overlay, so an object's world position is already in screen pixels and
  // compares directly with WorldToScreenPoint.
  Vector3 ScreenOf(const CombatText::Shown& n) const { return n.object->GetTransform().Position(); }
};

}  // namespace

TEST(CombatTextInstance, ThereIsNoInstanceUntilOneIsInitialisedAndNoneAfterItIsDestroyed) {
  World world;
  EXPECT_EQ(CombatText::Instance(), nullptr);
  SceneObject* canvas = world.CreateObject("Canvas");
  canvas->AddComponent<RectTransform>();
  auto* c = canvas->AddComponent<Canvas>();
  SceneObject* o = world.CreateObject("Combat Text System");
  auto* service = o->AddComponent<CombatText>();
  EXPECT_EQ(CombatText::Instance(), nullptr) << "created but not initialised";
  service->Init(*c);
  EXPECT_EQ(CombatText::Instance(), service);
  world.Destroy(o);
  // The instance is checked only after a step, which gives the destruction time to take effect.
  world.Step(0.02f);
  EXPECT_EQ(CombatText::Instance(), nullptr);
}

TEST_F(CombatTexts, StartUpMakesBothObjectsUnderTheOwnerOnce) {
  SceneObject* system = world.Find("GameManager/Combat Text System");
  ASSERT_TRUE(system);
  EXPECT_LT(Vector3::Distance(system->GetTransform().Position(), {}), 1e-4f);
  // The overlay canvas itself is then placed on the screen by the UI system.
  EXPECT_TRUE(world.Find("GameManager/Combat Text Canvas"));
  EXPECT_EQ(CombatText::Instance(), service);
  EXPECT_EQ(CombatText::StartUnder(*owner), service) << "a second start-up reuses the instance";
  // Two children are the system and its canvas; a second start-up that built new ones would raise
  // the count.
  EXPECT_EQ(owner->ChildCount(), 2);
}

TEST_F(CombatTexts, ANumberAppearsWhereTheWorldPointIsOnScreen) {
  Vector3 target{1, 0.5f, 10};
  service->Show(37, false, target);
  Frame();
  ASSERT_EQ(service->Numbers().size(), 1u);
  EXPECT_EQ(Only().text->text(), "37");
  Vector3 expected = camera->WorldToScreenPoint(target);
  Vector3 at = ScreenOf(Only());
  EXPECT_NEAR(at.x, expected.x, 1.0f);
  // Already risen a little (one frame of its second).
  EXPECT_GE(at.y, expected.y - 0.5f);
  EXPECT_LT(at.y, expected.y + 10);
}

TEST_F(CombatTexts, NumbersRiseAndFadeOverTheirLifeThenAreRemoved) {
  service->Show(12, false, {0, 0, 10});
  Frame();
  float y0 = ScreenOf(Only()).y, a0 = Only().text->color.a;
  for (int i = 0; i < 20; ++i) Frame();  // about 0.4 s
  float y1 = ScreenOf(Only()).y, a1 = Only().text->color.a;
  EXPECT_GT(y1, y0 + 20);
  EXPECT_LT(a1, a0);
  // 21 of about 50 frames have passed, so the number must be fading but still clearly visible.
  EXPECT_GT(a1, 0.2f);
  // Taken while the number still exists, because Only() has nothing to return once the list is
  // empty. The Ref turns false when its object is destroyed.
  Ref<SceneObject> object = Only().object;
  for (int i = 0; i < 35; ++i) Frame();  // past 1 s
  EXPECT_TRUE(service->Numbers().empty());
  EXPECT_FALSE(object) << "the number's object is destroyed";
}

TEST_F(CombatTexts, CriticalNumbersAreBiggerAndColoured) {
  service->Show(50, false, {0, 0, 10});
  service->Show(99, true, {0, 0, 10});
  Frame();
  // Numbers are listed in the order in which they were shown, so the plain one comes first.
  const auto& plain = service->Numbers()[0];
  const auto& critical = service->Numbers()[1];
  EXPECT_GT(critical.text->fontSize, plain.text->fontSize);
  EXPECT_NE(critical.text->color.b, plain.text->color.b);
}

TEST_F(CombatTexts, NumbersFollowTheTargetWhenTheCameraMoves) {
  Vector3 target{0, 0, 10};
  service->Show(5, false, target);
  Frame();
  float x0 = ScreenOf(Only()).x;
  camera->GetObject().GetTransform().SetPosition({2, 0, 0});
  Frame();
  EXPECT_NEAR(ScreenOf(Only()).x, camera->WorldToScreenPoint(target).x, 1.0f);
  // The camera moved right, so a fixed world point moves left on screen. The 10 pixel margin rules
  // out a number that merely kept its old place.
  EXPECT_LT(ScreenOf(Only()).x, x0 - 10);
}

TEST_F(CombatTexts, APointBehindTheCameraIsHiddenButStillExpires) {
  service->Show(5, false, {0, 0, -10});
  Frame();
  EXPECT_FALSE(Only().object->ActiveSelf());
  // 56 frames in all are 1.12 s, past the one second of life, so ageing must go on while the
  // number's object is inactive.
  for (int i = 0; i < 55; ++i) Frame();
  EXPECT_TRUE(service->Numbers().empty());
}
