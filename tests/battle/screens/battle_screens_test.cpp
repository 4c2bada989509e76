// Offscreen pictures of a land stage as the player sees it: the HUD over the hunt, the scope
// raised, the success screen and the fail screen. Each is checked for what tells a right frame
// from a wrong one (the HUD's texts drawn where the layout puts them, the scope's dark ring
// around a bright view, a result panel covering the hunt) rather than exact pixels. Kept in
// $HUNTER_PICTURE_DIR when that is set, for looking at. The stage plays headless until the
// moment to look at; the window comes then.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "battle/hud/battle_panel.h"
#include "battle/results/fail_panel.h"
#include "battle/results/success_panel.h"
#include "core/ui/ui_manager.h"
#include "engine/input/input_system.h"
#include "engine/render/image.h"
#include "engine/render/render_system.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "engine/window/window.h"
#include "screens_fixture.h"
#include "support/offscreen.h"

namespace battle::testing {
namespace {

TEST_F(BattleScreens, TheHudDrawsItsBulletCountAndScoreBarOverTheHunt) {
  ASSERT_TRUE(Start(1, 7, false));
  Run(3);  // ready, go, the gun up
  Attach();
  auto* hud = dynamic_cast<BattlePanel*>(core::BattlePanelBase::instance.Get());
  ASSERT_NE(hud, nullptr);
  ASSERT_TRUE(hud->Text_BulletNum);
  const Region bullets = On(hud->Text_BulletNum->GetObject());
  const Region bar = On(hud->image_Score->GetObject());
  const engine::render::Image with = Picture("hud");
  hud->GetObject().SetActive(false);
  const engine::render::Image without = Picture("hud_hidden");
  hud->GetObject().SetActive(true);
  EXPECT_GT(Difference(Mean(with, bullets), Mean(without, bullets)), 0.05f) << "the bullet count is drawn";
  EXPECT_GT(Difference(Mean(with, bar), Mean(without, bar)), 0.05f) << "the score bar is drawn";
}

TEST_F(BattleScreens, TheRaisedScopeShowsADarkRingAroundABrightView) {
  ASSERT_TRUE(Start(1, 7, false));
  Run(3);
  Attach();
  Finger(true);
  Run(1.5f);  // the scope comes up
  const engine::render::Image& picture = Picture("scope");
  const float centre =
      Brightness(Mean(picture, {kWidth / 2 - 20, kHeight / 2 - 20, kWidth / 2 + 20, kHeight / 2 + 20}));
  const float corner = Brightness(Mean(picture, {0, 0, 40, 40}));
  const float edge = Brightness(Mean(picture, {kWidth / 2 - 10, 0, kWidth / 2 + 10, 12}));
  EXPECT_GT(centre, corner + 0.15f) << "the view through the scope is brighter than the ring";
  EXPECT_LT(edge, 0.2f) << "the ring is dark";
  Finger(false);
}

TEST_F(BattleScreens, TheSuccessScreenCoversTheHuntWithItsRewardAndCollectButton) {
  ASSERT_TRUE(Start(1, 7, true));
  auto* bot = report_->GetObject().GetComponent<AimBot>();
  bot->SetEnabled(false);  // it would collect at once
  for (int i = 0; i < 30000 && Game().gameState != core::GameState::Success; ++i) {
    bot->SetEnabled(true);
    world_.Step(0.02f);
  }
  bot->SetEnabled(false);
  ASSERT_EQ(Game().gameState, core::GameState::Success);
  Run(4);  // the stars and the collect button
  Attach();
  auto* panel =
      dynamic_cast<SuccessPanel*>(core::UIManager::Instance()->GetUI(core::UIPanelType::SuccessPanel));
  ASSERT_NE(panel, nullptr);
  ASSERT_TRUE(panel->btn_Get && panel->btn_Get->GetObject().ActiveInHierarchy());
  const Region button = On(panel->btn_Get->GetObject());
  const engine::render::Image with = Picture("success");
  panel->GetObject().SetActive(false);
  const engine::render::Image without = Picture("success_hidden");
  panel->GetObject().SetActive(true);
  EXPECT_GT(Difference(Mean(with, button), Mean(without, button)), 0.1f) << "the collect button is drawn";
  const Region middle{kWidth / 3, kHeight / 3, 2 * kWidth / 3, 2 * kHeight / 3};
  EXPECT_GT(Difference(Mean(with, middle), Mean(without, middle)), 0.05f) << "the panel covers the hunt";
}

TEST_F(BattleScreens, TheFailScreenOffersTheFreeContinueOnStageOne) {
  ASSERT_TRUE(Start(1, 7, false));
  Run(3);
  Game().SetBulletNumber(0);  // the last bullet is gone
  Run(3);
  ASSERT_EQ(Game().gameState, core::GameState::Fail);
  Attach();
  auto* panel = dynamic_cast<FailPanel*>(core::UIManager::Instance()->GetUI(core::UIPanelType::FailPanel));
  ASSERT_NE(panel, nullptr);
  ASSERT_TRUE(panel->btn_Free && panel->btn_Free->GetObject().ActiveInHierarchy());
  const Region button = On(panel->btn_Free->GetObject());
  const engine::render::Image with = Picture("fail");
  panel->GetObject().SetActive(false);
  const engine::render::Image without = Picture("fail_hidden");
  panel->GetObject().SetActive(true);
  EXPECT_GT(Difference(Mean(with, button), Mean(without, button)), 0.1f) << "the free continue is drawn";
}

}  // namespace
}  // namespace battle::testing
