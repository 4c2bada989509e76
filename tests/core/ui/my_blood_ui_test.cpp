// The health bar over an animal: hidden until opened, facing the hunter, growing with the
// distance, and drawn by the scope camera as by the gun camera.

#include "core/ui/my_blood_ui.h"

#include <gtest/gtest.h>

#include "engine/core/world.h"
#include "engine/render/camera.h"
#include "engine/render/image.h"
#include "engine/render/render_system.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/window/screen.h"
#include "support/offscreen.h"

namespace core {
namespace {

using engine::Vector3;

// The scale is distance / 20 with a floor of 0.5: 60 gives 3, while 5 would give 0.25 and is
// raised to 0.5. The two meet at 10.
TEST(MyBloodUI, TheBarsScaleFollowsTheDistanceAndNeverFallsBelowAHalf) {
  struct Case {
    float distance, scale;
  };
  for (Case c : {Case{0, 0.5f}, Case{5, 0.5f}, Case{10, 0.5f}, Case{20, 1}, Case{60, 3}, Case{100, 5}})
    EXPECT_FLOAT_EQ(MyBloodUI::ScaleAt(c.distance), c.scale) << c.distance;
}

// An animal's bar as the templates build it: holder "BloodUI" -> "Bar" (world canvas, the
// bar) -> "Background" -> "Fill".
class BloodBar : public testing::Test {
 protected:
  // The whole hierarchy is built before MyBloodUI is added, and one step then runs so the tests
  // see the bar after its setup.
  BloodBar() {
    world_.CreateObject("SceneCamera");  // the hunter, at the origin
    animal_ = world_.CreateObject("Deer");
    holder_ = world_.CreateObject("BloodUI");
    holder_->SetParent(animal_, false);
    // 1.5 above the animal; tests that need an exact distance place the animal at y = -1.5 to
    // bring the bar level with the hunter.
    holder_->GetTransform().SetLocalPosition({0, 1.5f, 0});
    engine::SceneObject* bar = world_.CreateObject("Bar");
    bar->SetParent(holder_, false);
    bar->AddComponent<engine::ui::RectTransform>()->SetSizeDelta({120, 16});
    bar->AddComponent<engine::ui::Canvas>()->renderMode = engine::ui::RenderMode::WorldSpace;
    engine::SceneObject* background = world_.CreateObject("Background");
    background->SetParent(bar, false);
    background->AddComponent<engine::ui::RectTransform>();
    background->AddComponent<engine::ui::Image>()->color = {0.1f, 0.1f, 0.1f, 1};
    engine::SceneObject* fill = world_.CreateObject("Fill");
    fill->SetParent(background, false);
    fill->AddComponent<engine::ui::RectTransform>();
    fill->AddComponent<engine::ui::Image>()->type = engine::ui::ImageType::Filled;
    bar_ = bar->AddComponent<MyBloodUI>();
    world_.Step(0.02f);
  }

  // Steps once after the move, because the bar's scale and the holder's rotation are brought up to
  // date during a frame.
  void PlaceAnimal(Vector3 at) {
    animal_->GetTransform().SetPosition(at);
    world_.Step(0.02f);
  }

  engine::World world_;
  engine::SceneObject* animal_ = nullptr;
  engine::SceneObject* holder_ = nullptr;
  MyBloodUI* bar_ = nullptr;
};

TEST_F(BloodBar, StartsHiddenWithAGreenFillOverAHalfSeenBackground) {
  EXPECT_FALSE(bar_->Shown());
  EXPECT_FALSE(bar_->GetObject().ActiveSelf());
  ASSERT_TRUE(bar_->HealthBar);
  EXPECT_EQ(bar_->HealthBar->color, (engine::Color{0.2f, 1, 0, 1}));
  // The background was built with alpha 1 and red 0.1, so setup halves the alpha and leaves the
  // red as it was.
  EXPECT_FLOAT_EQ(bar_->GetObject().Find("Background")->GetComponent<engine::ui::Image>()->color.a, 0.5f);
  EXPECT_FLOAT_EQ(bar_->GetObject().Find("Background")->GetComponent<engine::ui::Image>()->color.r, 0.1f);
}

TEST_F(BloodBar, AWoundShowsTheBarWithItsShareOfHealth) {
  bar_->SetBlood(0.25f);
  EXPECT_TRUE(bar_->Shown());
  EXPECT_TRUE(bar_->GetObject().ActiveInHierarchy());
  EXPECT_FLOAT_EQ(bar_->HealthBar->fillAmount, 0.25f);
  // A negative share is clamped to an empty bar.
  bar_->SetBlood(-1);
  EXPECT_FLOAT_EQ(bar_->Fill(), 0);
  bar_->Close();
  EXPECT_FALSE(bar_->GetObject().ActiveSelf());
  // Only the explicit Close() is counted; starting out hidden does not add to it.
  EXPECT_EQ(bar_->CloseCount(), 1);
}

TEST_F(BloodBar, ItIsDrawnAtHalfScaleFiveMetresOutAndThreeTimesAtSixty) {
  // The bar starts inactive, so it is opened before its per-frame behaviour is checked.
  bar_->Open();
  // The height offset cancels out, leaving the bar at {0, 0, 5}, exactly 5 from the hunter; the
  // second placement gives exactly 60.
  PlaceAnimal({0, -1.5f, 5});
  EXPECT_NEAR(bar_->GetTransform().LocalScale().x, 0.5f, 1e-4f);
  PlaceAnimal({0, -1.5f, 60});
  EXPECT_NEAR(bar_->GetTransform().LocalScale().x, 3, 1e-3f);
}

TEST_F(BloodBar, TheHolderTurnsItsFaceToTheHunterAndLeavesTheAnimalAlone) {
  bar_->Open();
  PlaceAnimal({30, 0, 30});
  // Direction from the hunter at the origin to the holder, here diagonal so that an unturned
  // holder would fail.
  const Vector3 away = (holder_->GetTransform().Position() - Vector3{0, 0, 0}).Normalized();
  // 0.99 allows about 8 degrees. The holder's 1.5 of height tilts the line by only about 2, so a
  // turn about the vertical alone would pass too.
  EXPECT_GT(Vector3::Dot(holder_->GetTransform().Forward(), away), 0.99f)
      << "its back to the hunter, so the canvas's face is seen";
  // Only the holder may turn; rotating the animal itself would swing its body towards the hunter.
  EXPECT_EQ(animal_->GetTransform().Rotation(), engine::Quaternion::Identity());
}

TEST(BloodBarPicture, TheScopeCameraDrawsTheBarAsTheGunCameraDoes) {
  // The screen size is kept here so that it can be put back at the end, as it is shared beyond
  // this test's world.
  const int width = engine::screen::Width(), height = engine::screen::Height();
  engine::World world;
  engine::render::RenderSystem* render = testing_support::DrawOffscreen(world, 320, 180);
  if (!render) GTEST_SKIP() << "no offscreen GL context could be made";
  auto camera = [&](const char* name, float depth, int mask) {
    engine::SceneObject* object = world.CreateObject(name);
    auto* lens = object->AddComponent<engine::render::Camera>();
    lens->depth = depth;
    lens->cullingMask = mask;
    lens->clearFlags = engine::render::ClearFlags::SolidColor;
    // The blue backdrop has no green, so the samples below can tell bar from empty background.
    lens->backgroundColor = {0, 0, 0.3f, 1};
    lens->fieldOfView = 30;
    return lens;
  };
  // A mask of -1 has every bit set, so this camera takes all layers. Its depth of 0 puts it
  // beneath the scope camera at depth 1, whose solid clear covers its picture.
  camera("GunCamera", 0, -1);
  // The rifle's scope camera draws over the whole screen, everything but the arms and gun.
  engine::render::Camera* scope = camera("SRCamera", 1, ~((1 << 9) | (1 << 13)));
  world.CreateObject("SceneCamera");
  engine::SceneObject* holder = world.CreateObject("BloodUI");
  // At distance 8 the bar's own scale is the 0.5 floor, so with the holder's 0.01 the 120 by 50
  // rectangle spans 0.6 by 0.25 world units.
  holder->GetTransform().SetPosition({0, 0, 8});
  holder->GetTransform().SetLocalScale({0.01f, 0.01f, 0.01f});
  engine::SceneObject* bar = world.CreateObject("Bar");
  bar->SetParent(holder, false);
  bar->AddComponent<engine::ui::RectTransform>()->SetSizeDelta({120, 50});
  bar->AddComponent<engine::ui::Canvas>()->renderMode = engine::ui::RenderMode::WorldSpace;
  engine::SceneObject* background = world.CreateObject("Background");
  background->SetParent(bar, false);
  auto* rect = background->AddComponent<engine::ui::RectTransform>();
  // Anchors at opposite corners with a zero size delta stretch the rectangle over its parent; the
  // fill does the same, so a full bar is green from edge to edge.
  rect->SetAnchors({0, 0}, {1, 1});
  rect->SetSizeDelta({0, 0});
  background->AddComponent<engine::ui::Image>();
  engine::SceneObject* fill = world.CreateObject("Fill");
  fill->SetParent(background, false);
  auto* fillRect = fill->AddComponent<engine::ui::RectTransform>();
  fillRect->SetAnchors({0, 0}, {1, 1});
  fillRect->SetSizeDelta({0, 0});
  fill->AddComponent<engine::ui::Image>();
  auto* blood = bar->AddComponent<MyBloodUI>();
  world.Step(0.02f);
  blood->SetBlood(1);
  for (int i = 0; i < 3; ++i) world.Step(0.02f);
  const engine::render::Image& picture = render->LastFrame();
  ASSERT_FALSE(picture.Empty());
  // A small patch around (160, 90), the centre of the 320 by 180 picture, where the bar lies
  // straight ahead of both cameras.
  const engine::Color middle = picture.Average(150, 85, 170, 95);
  EXPECT_GT(middle.g, 0.6f) << "the green fill shows in the scope's picture";
  // The backdrop's blue is 0.3, so a value under 0.2 means the bar really covers the patch.
  EXPECT_LT(middle.b, 0.2f);
  // Drops just the bar's layer from the scope's mask. The gun camera still draws the bar, but the
  // scope's clear hides that, so the green disappears from the final picture.
  scope->cullingMask = ~(1 << bar->Layer());
  world.Step(0.02f);
  EXPECT_LT(render->LastFrame().Average(150, 85, 170, 95).g, 0.2f) << "a camera without its layer does not";
  engine::screen::SetSize(width, height);
}

}  // namespace
}  // namespace core
