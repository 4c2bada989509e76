// The hunter's death on a real land stage: an animal's charge reaches him, the view falls to
// the ground under the menu's failure overlay, and the game goes back to the menu through the
// black load, where stage select shows the stage again (never a black screen) and a new hunt
// of it tells a later loss by bullets on the fail screen.

#include <gtest/gtest.h>

#include "battle/results/fail_panel.h"
#include "data/m_text_add.h"
#include "engine/render/render_system.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "hunt/ground/ground_ani_base.h"
#include "hunt/spawner/wave_manager.h"
#include "menus/stage/stage_panel.h"
#include "menus/ui_controller.h"
#include "real_stage_fixture.h"

namespace battle_test {
namespace {

class HunterDeath : public RealStage {
 protected:
  // A ground animal of the stage charges, as one alarmed by a near miss does.
  void LetAnAnimalCharge() {
    for (engine::SceneObject* child : hunt::WaveManager::_instance->GetObject().Children())
      if (auto* animal = child->GetComponent<hunt::GroundAniBase>()) {
        animal->EnemyRunAttack();
        return;
      }
    FAIL() << "stage 1 has ground animals";
  }
  template <class Condition>
  bool RunUntil(Condition condition, float limit) {
    for (int frame = 0; frame < static_cast<int>(limit / kFrame); ++frame) {
      if (condition()) return true;
      world_.Step(kFrame);
    }
    return condition();
  }
  battle::FailPanel* FailScreen() { return dynamic_cast<battle::FailPanel*>(Panels().Top()); }
  bool SomeCameraDraws() { return !world_.GetSystem<engine::render::RenderSystem>().Cameras().empty(); }
};

TEST_F(HunterDeath, AChargeThatReachesTheHunterEndsUnderTheFailureOverlayThenBackInTheMenu) {
  Play(1);
  menus::UIController& menu = *menus::UIController::Instance();
  LetAnAnimalCharge();
  ASSERT_TRUE(RunUntil([&] { return Game().gameState == core::GameState::Die; }, 30)) << "the charge arrived";
  EXPECT_EQ(Panels().Top(), nullptr) << "the HUD went with the attack";
  EXPECT_EQ(menu.M_GameFailedCanvasGroup->alpha, 1) << "the failure overlay";
  EXPECT_EQ(menu.M_FailImage->GetObject().Find("Text")->GetComponent<engine::ui::Text>()->text(),
            "Hunter Down");
  // The death move: the view falls to the ground; then straight back through the black load.
  ASSERT_TRUE(RunUntil([&] { return menus::StagePanel::Instance()->LoadsPending() > 0; }, 3));
  EXPECT_LT(Weapon()->gunCamera->GetTransform().Forward().y, -0.8f) << "looking at the ground, not the sky";
  ASSERT_TRUE(RunUntil([&] { return Game().gameState == core::GameState::Menu; }, 5));
  Run(0.6f);
  EXPECT_EQ(menu.M_GameFailedCanvasGroup->alpha, 0) << "the overlay goes with the return";
  EXPECT_EQ(Game().NowLevel(), 1);
  EXPECT_TRUE(menu.list_HomePanel[2]->ActiveInHierarchy()) << "on stage select";
  EXPECT_TRUE(SomeCameraDraws()) << "which shows the stage behind it";

  // A new hunt of the stage, lost by bullets: the fail screen tells it with its own title.
  ASSERT_TRUE(menus::StagePanel::Instance()->Play());
  Run(1.5f);
  Game().SetBulletNumber(0);
  ASSERT_TRUE(RunUntil([&] { return FailScreen() != nullptr; }, 3));
  battle::FailPanel& fail = *FailScreen();
  EXPECT_EQ(fail.title->GetComponent<engine::ui::Text>()->text(), "Out of Ammo");
  EXPECT_TRUE(fail.icon->ActiveSelf());
  EXPECT_TRUE(fail.btn_Free->GetObject().ActiveSelf()) << "stage 1 continues for free";
}

}  // namespace
}  // namespace battle_test
