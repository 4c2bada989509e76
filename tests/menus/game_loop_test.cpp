// The whole loop, headless, with the aim bot at the keys: the game starts at the menu, the bot
// declines the start-up gift, presses Play on stage 1, wins, collects, and is back at the menu,
// which now offers stage 2; a restart of the game opens there again with the stars and money
// kept.

#include <gtest/gtest.h>

#include <memory>

#include "battle/bot/aim_bot.h"
#include "battle/bot/stage_report.h"
#include "battle/bot/unattended_stage.h"
#include "core/events/event_center.h"
#include "core/game_manager.h"
#include "core/ui/ui_manager.h"
#include "core/views/stage_panel_base.h"
#include "data/save/save_data.h"
#include "data/save/save_data2.h"
#include "engine/core/world.h"
#include "engine/math/random.h"
#include "engine/ui/snap_list_view.h"
#include "menus/stage/stage_panel.h"
#include "menus/ui_controller.h"
#include "support/temp_data_dir.h"

namespace menus_test {
namespace {

void RunFor(engine::World& world, float seconds) {
  for (float t = 0; t < seconds; t += 0.02f) world.Step(0.02f);
}

bool OffersStage(int stage) {
  menus::StagePanel& select = *menus::StagePanel::Instance();
  menus::UIController& menu = *menus::UIController::Instance();
  return core::GameManager::Instance()->NowLevel() == stage &&
         select.listView2->NearestItemIndex() == stage &&
         menu.LastOpen.Get() == menu.list_HomePanel[2].Get() && menu.list_HomePanel[2]->ActiveInHierarchy() &&
         engine::World::Current().ActiveScene().Name() == core::StagePanelBase::StageSceneName(stage);
}

TEST(GameLoop, FromTheMenuThroughAWonStageBackToTheMenuOnTheNextStageAndAgainAfterARestart) {
  testing_support::TempDataDir dataDir;
  core::EventCenter::ClearForTests();
  int moneyAfter = 0;
  {
    engine::random::Seed(7);
    engine::World world;
    ASSERT_TRUE(world.LoadScene("Main"));
    engine::Ref<battle::StageReport> report(battle::AttendStage(world, 0, true));
    battle::AimBot* bot = report->GetObject().GetComponent<battle::AimBot>();
    world.Step(0.02f);
    ASSERT_TRUE(OffersStage(1)) << "a first start opens on stage 1";
    const int moneyBefore = data::SaveData::Instance().Money();
    for (int i = 0; i < 30000 && !(report->Decided() && bot->done); ++i) world.Step(0.02f);
    ASSERT_TRUE(report->Decided()) << report->Line();
    EXPECT_EQ(report->Line().rfind("stage 1: success", 0), 0u) << report->Line();
    RunFor(world, 2);
    EXPECT_EQ(core::GameManager::Instance()->gameState, core::GameState::Menu);
    EXPECT_EQ(core::UIManager::Instance()->Top(), nullptr);
    EXPECT_TRUE(OffersStage(2)) << "back at the menu, stage 2 offered and its scene loaded";
    moneyAfter = data::SaveData::Instance().Money();
    EXPECT_GT(moneyAfter, moneyBefore) << "the collect paid";
    world.SendApplicationQuit();  // the game saves as it closes
  }
  core::EventCenter::ClearForTests();
  data::SaveData2::ForgetInstance();
  data::SaveData::ForgetInstance();
  engine::World restarted;
  ASSERT_TRUE(restarted.LoadScene("Main"));
  RunFor(restarted, 0.5f);
  EXPECT_TRUE(OffersStage(2)) << "a restart opens on stage 2";
  EXPECT_EQ(data::SaveData::Instance().CompleteLevel, 1);
  EXPECT_EQ(data::SaveData2::Instance().List_LevelStarCount().at(1), 3);
  EXPECT_EQ(data::SaveData::Instance().Money(), moneyAfter);
  EXPECT_EQ(menus::UIController::Instance()->text_Money->text(), std::to_string(moneyAfter));
  core::EventCenter::ClearForTests();
}

}  // namespace
}  // namespace menus_test
