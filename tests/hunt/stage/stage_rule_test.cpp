// One rule for a stage's row, scene and kind, asked by every part of the game: the stages
// past the stage table play where their base stages do, and every stage up to 200 has its
// scene, its kinds and a goal its animals can reach.

#include "data/stage_rule.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>

#include "battle/hud/battle_panel.h"
#include "core/events/event_center.h"
#include "core/game_manager.h"
#include "data/data_manager.h"
#include "data/my_data.h"
#include "engine/core/resources.h"
#include "engine/core/world.h"
#include "engine/math/random.h"
#include "engine/render/environment.h"
#include "hunt/spawner/stage_kinds.h"
#include "hunt/spawner/wave_manager.h"
#include "hunt/stage/stage_start.h"
#include "support/temp_data_dir.h"

namespace hunt {
namespace {

constexpr int kLastCheckedStage = 200;

TEST(StageRule, EveryStageUpToTwoHundredHasTheSceneItsKindSays) {
  testing_support::TempDataDir dataDir;
  engine::World world;
  core::GameManager::Instance();
  const int authored = static_cast<int>(data::DataManager::list_Scenedata().size());
  for (int stage = 1; stage <= kLastCheckedStage; ++stage) {
    const std::string scene = data::StageSceneName(stage);
    EXPECT_TRUE(engine::resources::Find("scenes/" + scene, {".json"})) << "stage " << stage << ": " << scene;
    int base = stage;
    while (base > authored) base -= 30;
    EXPECT_EQ(data::IsUnderwaterStage(stage), data::IsUnderwaterStage(base)) << stage;
    EXPECT_EQ(scene, data::StageSceneName(base)) << stage;
  }
  EXPECT_TRUE(data::IsUnderwaterStage(66));
  EXPECT_TRUE(data::IsUnderwaterStage(72));
  EXPECT_FALSE(data::IsUnderwaterStage(61));
  EXPECT_EQ(data::StageSceneName(66), "场景测试1");
  EXPECT_EQ(data::SerializedStageRow(66), data::SerializedStageRow(36));
  EXPECT_EQ(data::SerializedStageRow(0), nullptr);
}

// Taking every counted animal wins a land stage when even the cheapest kind the stage admits
// pays its 200 points of the goal; under water six eaten fish of the four times more pay 6/7.
TEST(StageRule, EveryStageUpToTwoHundredAdmitsKindsOfItsMediumThatCanWinIt) {
  testing_support::TempDataDir dataDir;
  engine::World world;
  core::GameManager::Instance();
  for (int stage = 1; stage <= kLastCheckedStage; ++stage) {
    const data::MySceneData& row = data::MyData::GetSceneDataByID(stage);
    const bool underwater = data::IsUnderwaterStage(stage);
    int cheapest = std::numeric_limits<int>::max();
    for (const data::MyEnemyData& kind : data::MyData::myenemydatas())
      if (stage_kinds::Admits(row, kind, underwater)) cheapest = std::min(cheapest, kind.money);
    ASSERT_NE(cheapest, std::numeric_limits<int>::max()) << "stage " << stage << " admits no kind";
    if (underwater)
      EXPECT_GE(row.count * 4, 6) << "stage " << stage;
    else
      EXPECT_GE(cheapest, 200 * row.scorebasescale * 0.8f) << "stage " << stage;
  }
}

class StageBeyondTheTable : public testing::TestWithParam<int> {};

TEST_P(StageBeyondTheTable, StartsUnderWaterInTheSceneItsRowSays) {
  core::EventCenter::ClearForTests();
  testing_support::TempDataDir dataDir;
  engine::random::Seed(8);
  engine::World world;
  ASSERT_TRUE(world.LoadScene("Main"));
  world.Step(0.02f);
  StageOptions options;
  options.stage = GetParam();
  ASSERT_TRUE(StartStageFromCommandLine(world, options));
  for (int i = 0; i < 80; ++i) world.Step(0.02f);
  EXPECT_NE(world.Find("PointCamera"), nullptr) << "the underwater scene";
  WaveManager* spawner = WaveManager::_instance.Get();
  ASSERT_NE(spawner, nullptr);
  EXPECT_EQ(spawner->count, 4 * data::MyData::GetSceneDataByID(GetParam()).count);
  EXPECT_FLOAT_EQ(engine::render::GetEnvironment().fog.end, 14.43f) << "the weather's fog";
  ASSERT_FALSE(spawner->GetAllEnemy().empty());
  for (IEnemyInfo* fish : spawner->GetAllEnemy())
    EXPECT_EQ(stage_kinds::Medium(*data::MyData::GetEnemyDataByID(fish->id())), "water")
        << fish->prefabName();
  EXPECT_NE(world.Find("Yu(Clone)"), nullptr) << "the hunter swims";
  EXPECT_TRUE(battle::BattlePanel::Instance()->joystickB->ActiveInHierarchy()) << "the HUD steers";
  EXPECT_EQ(core::GameManager::Instance()->cameraControl->maxYValue, 360) << "the controls turn all round";
  core::EventCenter::ClearForTests();
}

INSTANTIATE_TEST_SUITE_P(Stages, StageBeyondTheTable, testing::Values(66, 72));

}  // namespace
}  // namespace hunt
