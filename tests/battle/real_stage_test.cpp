// The HUD and the success screen on a real land stage, started as hunter --stage does, with
// the real gun: the HUD shows the weapon's load and the stage's goal, and a stage won and
// collected leaves its stars and money in the save, the menu on stage select and the next
// stage loaded.

#include <gtest/gtest.h>

#include "battle/hud/battle_panel.h"
#include "battle/results/success_panel.h"
#include "core/events/event_center.h"
#include "core/game_manager.h"
#include "core/star_rule.h"
#include "core/ui/ui_manager.h"
#include "core/views/stage_panel_base.h"
#include "data/my_data.h"
#include "data/save/save_data.h"
#include "data/save/save_data2.h"
#include "engine/core/world.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "hunt/birds/bird_base.h"
#include "hunt/spawner/wave_manager.h"
#include "hunt/stage/stage_start.h"
#include "real_stage_fixture.h"

namespace battle_test {
namespace {

// Calls the stage start directly instead of the fixture's Play, so it can look at the HUD after
// 0.3 s, which Run turns into 15 frames, rather than after Play's default 1.5 s.
TEST_F(RealStage, StageOneIsWonAndCollectedIntoTheSave) {
  hunt::StageOptions options;
  options.stage = 1;
  options.weapon = 0;
  ASSERT_TRUE(hunt::StartStageFromCommandLine(world_, options));
  Run(0.3f);
  core::GameManager& game = *core::GameManager::Instance();
  battle::BattlePanel* hud = battle::BattlePanel::Instance();
  ASSERT_NE(hud, nullptr);
  EXPECT_EQ(core::UIManager::Instance()->Top(), hud);
  const int goal = hunt::WaveManager::_instance->sumAttack;
  ASSERT_GT(goal, 0);
  // The index 2 has to be the same on both sides: it picks the goal entry on the HUD and the mark
  // that GoalMark works out from the stage's total.
  EXPECT_EQ(hud->list_Goal[2]->Find("Image/Text")->GetComponent<engine::ui::Text>()->text(),
            std::to_string(core::star_rule::GoalMark(goal, 2)));
  // The row holds one entry for each bullet of a full load. The ID 0 here must match
  // options.weapon above.
  EXPECT_EQ(static_cast<int>(hud->list_Bullet.size()), data::MyData::GetMyWeaponDataByID(0)->bulletCount);

  // Read before the score is added, because the check after collecting compares the gain with the
  // goal and not with an absolute sum.
  const int money = data::SaveData::Instance().Money();
  core::EventCenter::Broadcast<int>(core::EventTypeEnum::AddScore, goal);  // the development key's score
  Run(3.0f);
  ASSERT_EQ(game.gameState, core::GameState::Success);
  auto* success = dynamic_cast<battle::SuccessPanel*>(core::UIManager::Instance()->Top());
  ASSERT_NE(success, nullptr);
  // The success screen is already on top here; these further 3 s pass before its button is
  // pressed. Press acts on the button itself, with no mouse event or raycast.
  Run(3.0f);
  success->btn_Get->Press();
  Run(1.0f);
  EXPECT_EQ(data::SaveData::Instance().Money(), money + goal);
  EXPECT_EQ(data::SaveData2::Instance().List_LevelStarCount().at(1), 3);
  EXPECT_EQ(data::SaveData::Instance().CompleteLevel, 1);
  EXPECT_EQ(game.NowLevel(), 2);
  EXPECT_EQ(world_.ActiveScene().Name(), core::StagePanelBase::StageSceneName(2));
  EXPECT_EQ(game.gameState, core::GameState::Menu) << "back in the menu, stage 2 offered";
  EXPECT_EQ(core::UIManager::Instance()->Top(), nullptr);
}

// Stage 5 is won the same way as stage 1 above, with one 6 s run in place of the two 3 s ones.
TEST_F(RealStage, WinningTheStageBeforeAnUnderwaterOneOffersIt) {
  EXPECT_EQ(core::StagePanelBase::PlayableStageFrom(6), 6) << "nothing is passed over";
  hunt::StageOptions options;
  options.stage = 5;
  ASSERT_TRUE(hunt::StartStageFromCommandLine(world_, options));
  Run(0.3f);
  core::EventCenter::Broadcast<int>(core::EventTypeEnum::AddScore, hunt::WaveManager::_instance->sumAttack);
  Run(6.0f);
  auto* success = dynamic_cast<battle::SuccessPanel*>(core::UIManager::Instance()->Top());
  ASSERT_NE(success, nullptr);
  success->btn_Get->Press();
  Run(3.0f);
  core::GameManager& game = *core::GameManager::Instance();
  EXPECT_EQ(game.NowLevel(), 6) << "the underwater stage comes next";
  EXPECT_EQ(game.gameState, core::GameState::Menu);
  // A literal name, so this check does not lean on StageSceneName as the other tests do.
  EXPECT_EQ(world_.ActiveScene().Name(), "场景测试1");
}

TEST_F(RealStage, LeavingAStageReturnsToTheMenuOnTheSameStage) {
  hunt::StageOptions options;
  options.stage = 1;
  ASSERT_TRUE(hunt::StartStageFromCommandLine(world_, options));
  Run(1.5f);
  core::GameManager& game = *core::GameManager::Instance();
  game.FailBackToMain();  // the back button, giving up, or the hunter's death
  Run(3.0f);
  EXPECT_EQ(game.NowLevel(), 1);
  EXPECT_EQ(game.gameState, core::GameState::Menu);
  EXPECT_FALSE(game.gunObj) << "the gun went while the screen was black";
  EXPECT_EQ(world_.ActiveScene().Name(), core::StagePanelBase::StageSceneName(1));
}

TEST_F(RealStage, TheStagesBirdsJoinTheFishGameTwoAndAHalfSecondsInAndTheBackButtonStopsIt) {
  hunt::StageOptions options;
  options.stage = 1;
  ASSERT_TRUE(hunt::StartStageFromCommandLine(world_, options));
  // Collected before any frame of the stage runs, so the birds must exist as soon as the start
  // returns. The raw pointers are used until the end of the test, so the birds must outlive it.
  std::vector<hunt::BirdBase*> birds;
  for (engine::SceneObject* child : hunt::WaveManager::_instance->GetObject().Children())
    if (auto* bird = child->GetComponent<hunt::BirdBase>()) birds.push_back(bird);
  ASSERT_FALSE(birds.empty()) << "stage 1 has birds";
  // 2.4 s is 120 frames and the next 0.2 s adds 10, so the checks stand at 2.4 s and 2.6 s, either
  // side of the 2.5 s mark.
  Run(2.4f);
  EXPECT_FALSE(birds.front()->isfish);
  Run(0.2f);
  for (hunt::BirdBase* bird : birds) {
    EXPECT_TRUE(bird->isfish);
    EXPECT_FALSE(bird->isWudi);
  }
  battle::BattlePanel* hud = battle::BattlePanel::Instance();
  ASSERT_TRUE(hud && hud->btn_Back);
  // Switched on by hand, so the press does not depend on whether the arrow has shown yet.
  hud->btn_Back->GetObject().SetActive(true);
  hud->btn_Back->Press();
  // No frame runs between the press and these checks, so both flags must flip within Press itself.
  for (hunt::BirdBase* bird : birds) {
    EXPECT_FALSE(bird->isfish);
    EXPECT_TRUE(bird->isWudi);
  }
}

}  // namespace
}  // namespace battle_test
