// The HUD on a real land stage, played through the mouse: its buttons answer taps without
// raising the scope, its bullet count agrees with its row from one stage to the next, it
// stays readable over the raised scope, and it neither lingers nor overshoots.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "battle/results/success_panel.h"
#include "data/my_data.h"
#include "engine/render/camera.h"
#include "engine/time/time.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_system.h"
#include "hunt/spawner/wave_manager.h"
#include "menus/stage/stage_panel.h"
#include "real_stage_fixture.h"
#include "shooting/night_vision/camera_night_vision_manager.h"

namespace battle_test {
namespace {

constexpr float kFullAim = 0.8f;  // longer than the rifle's "Aim" clip

class HudOnStage : public RealStage {
 protected:
  float Yaw() { return Game().cameraControl->GetTransform().LocalEulerAngles().y; }
  int FullLoad() { return data::MyData::GetMyWeaponDataByID(0)->bulletCount; }
  std::string RowCount() {
    return std::to_string(Hud().list_Bullet.size()) + "/" + std::to_string(FullLoad());
  }
  // Holds the finger in the middle of the screen until the scope is fully up, then fires.
  void Shoot() {
    Press(ScreenCentre());
    Run(kFullAim);
    Release();
    Run(0.1f);
  }
  void WinByTheDevelopmentScore() {
    core::EventCenter::Broadcast<int>(core::EventTypeEnum::AddScore, hunt::WaveManager::_instance->sumAttack);
  }
  battle::SuccessPanel* SuccessScreen() { return dynamic_cast<battle::SuccessPanel*>(Panels().Top()); }
};

TEST_F(HudOnStage, ATapOnNightVisionSwitchesItOnWithoutRaisingTheScopeOrTurningTheView) {
  Play(1);
  const float yaw = Yaw();
  const int bullets = Game().BulletNumber();
  shooting::CameraNightVisionManager* vision = shooting::CameraNightVisionManager::Instance();
  // Held for a second: the button sits in the right-hand turning zone.
  Press(Centre(*Hud().infraredbtn));
  for (int frame = 0; frame < 50; ++frame) {
    world_.Step(kFrame);
    ASSERT_FALSE(Weapon()->isAiming) << "frame " << frame;
  }
  Release();
  Run(0.1f);
  EXPECT_EQ(vision->state, shooting::CameraNightVisionManager::State::night);
  EXPECT_FLOAT_EQ(Yaw(), yaw);
  EXPECT_EQ(Game().BulletNumber(), bullets);
}

TEST_F(HudOnStage, ATapOnTheBackArrowLeavesTheStageWithoutAShot) {
  Play(1, 0, 2.6f);  // the arrow shows 2.5 s in
  ASSERT_TRUE(Hud().btn_Back->GetObject().ActiveInHierarchy());
  const int bullets = Game().BulletNumber();
  Tap(*Hud().btn_Back);
  EXPECT_EQ(menus::StagePanel::Instance()->LoadsPending(), 1) << "back to the menu through the black load";
  EXPECT_EQ(Game().BulletNumber(), bullets);
}

TEST_F(HudOnStage, AUsedNightVisionButtonIsNoWidgetAndAPressThereRaisesTheScope) {
  Play(1);
  Tap(*Hud().infraredbtn);
  Run(8.5f);
  ASSERT_FALSE(Hud().infraredbtn->IsInteractable());
  Press(Centre(*Hud().infraredbtn));
  Run(0.2f);
  EXPECT_TRUE(Weapon()->isAiming);
  Release();
}

TEST_F(HudOnStage, TheRaisedScopeDrawsUnderTheHudAndItsPicturesCatchNoPointer) {
  Play(1);
  Press(ScreenCentre());
  Run(kFullAim);
  ASSERT_TRUE(Weapon()->_canvas->GetObject().ActiveInHierarchy()) << "the scope is up";
  auto& ui = world_.GetSystem<engine::ui::UISystem>();
  const engine::ui::Canvas* scope = Weapon()->_canvas.Get();
  const engine::ui::Canvas* hud = Hud().GetComponentInParent<engine::ui::Canvas>();
  const auto& lists = ui.DrawLists();
  auto order = [&](const engine::ui::Canvas* canvas) {
    return std::find_if(lists.begin(), lists.end(), [&](const auto& l) { return l.canvas == canvas; }) -
           lists.begin();
  };
  EXPECT_LT(order(scope), order(hud)) << "the count, the buttons and the banners draw over the scope";
  // The black bars at the sides and the ring in the middle: nothing of the scope takes a press.
  for (float x : {0.05f, 0.5f, 0.95f}) {
    const engine::ui::Graphic* top =
        ui.Raycast({engine::screen::Width() * x, engine::screen::Height() * 0.4f}).graphic;
    EXPECT_TRUE(!top || !top->GetObject().IsChildOf(scope->GetObject())) << x;
  }
  Release();
}

TEST_F(HudOnStage, TheCountAgreesWithTheRowOverAStageAndTheNext) {
  Play(1, 0, 0.2f);
  EXPECT_EQ(Hud().Text_BulletNum->text(), RowCount()) << "during Ready";
  EXPECT_EQ(static_cast<int>(Hud().list_Bullet.size()), FullLoad());
  Run(1.3f);
  Shoot();
  EXPECT_EQ(Hud().Text_BulletNum->text(), RowCount()) << "after a shot";
  EXPECT_EQ(static_cast<int>(Hud().list_Bullet.size()), FullLoad() - 1);
  WinByTheDevelopmentScore();
  Run(6.0f);
  ASSERT_NE(SuccessScreen(), nullptr);
  Tap(*SuccessScreen()->btn_Get);
  // Back in the menu, the next stage offered: Play it.
  menus::StagePanel& stageSelect = *menus::StagePanel::Instance();
  for (int frame = 0; frame < 200 && !stageSelect.ReadyToPlay(); ++frame) world_.Step(kFrame);
  ASSERT_TRUE(stageSelect.Play());
  // The next stage: every frame of its start, the count says what the row shows.
  for (int frame = 0; frame < 100; ++frame) {
    world_.Step(kFrame);
    if (Panels().Top() == &Hud() && Hud().GetTransform().LocalScale().x > 0) {
      ASSERT_EQ(Hud().Text_BulletNum->text(), RowCount()) << "frame " << frame;
    }
  }
  EXPECT_EQ(Game().NowLevel(), 2);
  EXPECT_EQ(static_cast<int>(Hud().list_Bullet.size()), FullLoad());
}

TEST_F(HudOnStage, OutOfBulletsTheCountShowsTheFullLoadOverTheEmptyRow) {
  Play(1);
  Game().SetBulletNumber(1);
  Run(0.1f);
  EXPECT_EQ(Hud().Text_BulletNum->text(), "1/" + std::to_string(FullLoad()));
  Shoot();
  EXPECT_TRUE(Hud().list_Bullet.empty());
  EXPECT_EQ(Hud().Text_BulletNum->text(), std::to_string(FullLoad()) + "/" + std::to_string(FullLoad()));
}

TEST_F(HudOnStage, GoEndsTwoSecondsInEvenWhenSlowMotionStartsMeanwhile) {
  Play(1, 0, 1.2f);  // "Go!" is growing
  ASSERT_GT(Hud().go->GetTransform().LocalScale().x, 0);
  engine::time::SetScale(0.01f);  // a rifle shot's follow shot
  Run(0.9f);
  EXPECT_EQ(Hud().go->GetTransform().LocalScale().x, 0);
  engine::time::SetScale(1);
}

TEST_F(HudOnStage, TheNextStagesHudGrowsInWithoutSpillingPastTheScreen) {
  Play(1);
  WinByTheDevelopmentScore();
  Run(6.0f);
  ASSERT_NE(SuccessScreen(), nullptr);
  Tap(*SuccessScreen()->btn_Get);
  menus::StagePanel& stageSelect = *menus::StagePanel::Instance();
  for (int frame = 0; frame < 200 && !stageSelect.ReadyToPlay(); ++frame) world_.Step(kFrame);
  ASSERT_TRUE(stageSelect.Play()) << "the next stage, from the menu";
  float largest = 0;
  for (int frame = 0; frame < 100; ++frame) {
    world_.Step(kFrame);
    largest = std::max(largest, Hud().Content()->LocalScale().x);
  }
  EXPECT_EQ(Game().NowLevel(), 2);
  EXPECT_FLOAT_EQ(largest, 1);
}

// ---- the way to an animal after a long wait ----

// The nearest live animal of the stage, as a player would judge it from the gun.
engine::Vector3 NearestLiveAnimal(const engine::Vector3& eye) {
  engine::Vector3 nearest{};
  float best = 1e9f;
  for (hunt::IEnemyInfo* animal : hunt::WaveManager::_instance->GetAllEnemy()) {
    auto* component = dynamic_cast<engine::Component*>(animal);
    if (!component->GetObject().ActiveInHierarchy() || animal->state() == hunt::AnimalState::die) continue;
    const engine::Vector3 at = component->GetTransform().Position();
    if (engine::Vector3::Distance(at, eye) < best) best = engine::Vector3::Distance(at, eye), nearest = at;
  }
  return nearest;
}

TEST_F(HudOnStage, AfterTwentySecondsWithoutAShotAnArrowShowsTheWayToTheNearestAnimal) {
  Play(1);  // the HUD came 1.5 s ago
  engine::SceneObject& marker = *Hud().marker;
  Run(battle::BattlePanel::kMarkerAfterSeconds - 2.0f);
  EXPECT_FALSE(marker.ActiveInHierarchy()) << "not before twenty seconds";
  Run(1.0f);
  ASSERT_TRUE(marker.ActiveInHierarchy());
  const engine::render::Camera& camera = *Weapon()->gunCamera;
  const engine::Vector3 animal = NearestLiveAnimal(camera.GetTransform().Position());
  const engine::Vector3 seen = camera.WorldToScreenPoint(animal);
  const engine::Vector3 at = marker.GetTransform().Position();
  const engine::Vector3 arrow = marker.GetTransform().Right();
  const bool inView = seen.z > 0 && seen.x >= 0 && seen.x <= engine::screen::Width() && seen.y >= 0 &&
                      seen.y <= engine::screen::Height();
  if (inView) {
    EXPECT_NEAR(at.x, seen.x, 2) << "over the animal";
    EXPECT_GT(at.y, seen.y);
    EXPECT_LT(arrow.y, -0.99f) << "pointing down at it";
  } else {
    engine::Vector2 way{seen.x - engine::screen::Width() * 0.5f, seen.y - engine::screen::Height() * 0.5f};
    if (seen.z < 0) way = way * -1.0f;
    way = way.Normalized();
    EXPECT_GT(arrow.x * way.x + arrow.y * way.y, 0.99f) << "pointing the animal's way";
  }
  Shoot();
  EXPECT_FALSE(marker.ActiveInHierarchy()) << "a shot hides it";
  Run(5.0f);
  EXPECT_FALSE(marker.ActiveInHierarchy()) << "and the wait starts again";
}

}  // namespace
}  // namespace battle_test
