// The fish tank's revive question over a dead pet: a video (or test mode) brings the chosen
// pet back to life, "let it go" removes it from the save; either answer closes the question.

#include "battle/revive/revive_fish.h"

#include <gtest/gtest.h>

#include "core/events/event_center.h"
#include "core/game_manager.h"
#include "core/views/trophy_panel_base.h"
#include "core/ui/ui_manager.h"
#include "data/save/save_data.h"
#include "engine/core/world.h"
#include "engine/ui/button.h"
#include "support/recording_sdk.h"
#include "support/temp_data_dir.h"

namespace battle_test {
namespace {

// Opens the revive question over two dead pets, 7 and 8, and checks that either answer changes pet
// 7 alone. The constructor puts a recorder in place of the scene's SDK object, fills the save,
// chooses the pet and only then pushes the panel. The tests press a button and read the outcome
// back from the save through Pet. The event center is static, so it is cleared before and after
// each test.
class ReviveQuestion : public ::testing::Test {
 protected:
  ReviveQuestion() {
    core::EventCenter::ClearForTests();
    EXPECT_TRUE(world_.LoadScene("Main"));
    if (engine::SceneObject* sdk = world_.Find("SDK")) world_.Destroy(sdk);
    // A frame lets the destroyed SDK object go before the recorder takes its place.
    world_.Step(0.02f);
    sdk_ = world_.CreateObject("RecordingSDK")->AddComponent<testing_support::RecordingSDK>();
    auto& pets = data::SaveData::Instance().fishlist;
    pets.push_back({7, 22, 5, true});
    pets.push_back({8, 23, 0, true});
    core::TrophyPanelBase::Single()->Selectid = 7;
    core::UIManager::Instance()->PushPanel(core::UIPanelType::Revive);
    world_.Step(0.02f);
    // The cast gives null if another panel is on top. A constructor cannot use ASSERT, so each
    // test checks the pointer before pressing anything.
    question_ = dynamic_cast<battle::ReviveFish*>(core::UIManager::Instance()->Top());
  }
  ~ReviveQuestion() override { core::EventCenter::ClearForTests(); }
  // Points into the save's own list, so it is looked up again after every change and not kept.
  // Null means the pet is no longer saved.
  const data::SaveFishData* Pet(int id) {
    for (const data::SaveFishData& pet : data::SaveData::Instance().fishlist)
      if (pet.id == id) return &pet;
    return nullptr;
  }

  // Declared before the world, so the directory is set up first and removed last, after the world
  // is gone.
  testing_support::TempDataDir dir_;
  engine::World world_;
  testing_support::RecordingSDK* sdk_ = nullptr;
  battle::ReviveFish* question_ = nullptr;
};

TEST_F(ReviveQuestion, YesAsksForTheVideoAndItsRewardRevivesTheChosenPet) {
  ASSERT_NE(question_, nullptr);
  question_->btn_Yes->Press();
  EXPECT_EQ(sdk_->rewardedRequests, 1);
  EXPECT_EQ(core::GameManager::Instance()->WhitchAd, battle::ReviveFish::kReviveVideo);
  EXPECT_TRUE(Pet(7)->isdie) << "not before the video";
  core::EventCenter::Broadcast<>(core::EventTypeEnum::ADRevive);
  EXPECT_FALSE(Pet(7)->isdie);
  EXPECT_EQ(Pet(7)->hunger, 0);
  EXPECT_TRUE(Pet(8)->isdie) << "only the chosen one";
  EXPECT_NE(core::UIManager::Instance()->Top(), question_);
}

TEST_F(ReviveQuestion, InTestModeYesRevivesAtOnce) {
  ASSERT_NE(question_, nullptr);
  core::GameManager::Instance()->isceshi = true;
  question_->btn_Yes->Press();
  EXPECT_EQ(sdk_->rewardedRequests, 0);
  EXPECT_FALSE(Pet(7)->isdie);
}

TEST_F(ReviveQuestion, NoLetsTheChosenPetGoForGood) {
  ASSERT_NE(question_, nullptr);
  question_->btn_No->Press();
  EXPECT_EQ(Pet(7), nullptr);
  EXPECT_NE(Pet(8), nullptr);
  EXPECT_NE(core::UIManager::Instance()->Top(), question_);
}

}  // namespace
}  // namespace battle_test
