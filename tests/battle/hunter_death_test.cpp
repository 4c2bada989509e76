// The hunter's death on a real land stage: an animal's charge reaches him, the view falls to
// the ground, the fail panel tells the loss, and its Back returns to the hunt without ever
// showing the HUD over a black screen.

#include <gtest/gtest.h>

#include "battle/results/fail_panel.h"
#include "core/standins/stage_panel.h"
#include "data/m_text_add.h"
#include "engine/render/render_system.h"
#include "engine/ui/text.h"
#include "hunt/ground/ground_ani_base.h"
#include "hunt/spawner/wave_manager.h"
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

TEST_F(HunterDeath, AChargeThatReachesTheHunterEndsOnTheFailPanelThenBackInTheHunt) {
  Play(1);
  LetAnAnimalCharge();
  ASSERT_TRUE(RunUntil([&] { return Game().gameState == core::GameState::Die; }, 30)) << "the charge arrived";
  EXPECT_EQ(Panels().Top(), nullptr) << "the HUD went with the attack";
  // The death move: the view falls to the ground.
  ASSERT_TRUE(RunUntil([&] { return FailScreen() != nullptr; }, 3));
  const engine::Transform& eye = Weapon()->gunCamera->GetTransform();
  EXPECT_LT(eye.Forward().y, -0.8f) << "looking at the ground, not the sky";
  battle::FailPanel& fail = *FailScreen();
  EXPECT_EQ(fail.title->GetComponent<engine::ui::Text>()->text(), "Hunter Down");
  EXPECT_FALSE(fail.icon->ActiveSelf()) << "no empty cartridge: the bullets did not run out";
  EXPECT_FALSE(fail.btn_Free->GetObject().ActiveSelf()) << "a dead hunter cannot continue";
  EXPECT_FALSE(fail.btn_Yes->GetObject().ActiveSelf());
  ASSERT_TRUE(fail.btn_No->GetObject().ActiveSelf());
  EXPECT_EQ(fail.btn_No->GetComponentInChildren<engine::ui::Text>()->text(), "Back");
  EXPECT_TRUE(SomeCameraDraws());

  Run(0.3f);  // grown in
  Tap(*fail.btn_No);
  EXPECT_EQ(core::StagePanel::Instance()->loadCount(), 1) << "back through the black load";
  // Back at stage select the stage is played again: whenever the HUD is up, a camera draws.
  for (int frame = 0; frame < 200; ++frame) {
    world_.Step(kFrame);
    if (Panels().Top() == &Hud()) {
      ASSERT_TRUE(SomeCameraDraws()) << "frame " << frame;
    }
  }
  EXPECT_EQ(Game().gameState, core::GameState::Battle);
  EXPECT_EQ(Panels().Top(), &Hud());

  // The same screen, later, for bullets run out: its own title and icon again.
  Game().SetBulletNumber(0);
  ASSERT_TRUE(RunUntil([&] { return FailScreen() != nullptr; }, 3));
  EXPECT_EQ(fail.title->GetComponent<engine::ui::Text>()->text(), "Out of Ammo");
  EXPECT_TRUE(fail.icon->ActiveSelf());
  EXPECT_TRUE(fail.btn_Free->GetObject().ActiveSelf()) << "stage 1 continues for free";
}

}  // namespace
}  // namespace battle_test
