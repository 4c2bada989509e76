// The game's door to ads and tracking: the live facade when one is loaded, else a plain door
// that drops every call and says so once.
#include "core/views/sdk_base.h"

#include <gtest/gtest.h>

#include "core/events/event_center.h"
#include "core/game_manager.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "support/recording_sdk.h"
#include "support/temp_data_dir.h"

namespace core {
namespace {

using testing_support::RecordingSDK;

// The event centre is reached through static calls, so listeners could outlive a test; it is
// cleared before and after each one.
class SdkDoor : public ::testing::Test {
 protected:
  SdkDoor() { core::EventCenter::ClearForTests(); }
  ~SdkDoor() override { core::EventCenter::ClearForTests(); }
  testing_support::TempDataDir dir_;
  engine::World world_;
};

TEST_F(SdkDoor, WithoutAFacadeEveryCallIsDroppedAndEachKindIsReportedOnce) {
  engine::log::Capture log;
  Quarto::SDKBase* door = Quarto::SDKBase::Instance();
  ASSERT_NE(door, nullptr);
  // Three rounds of two kinds of call make six dropped calls but only two log lines, one per kind.
  for (int i = 0; i < 3; ++i) {
    door->ShowRV();
    door->LOG("stage_start", {{"id", "1"}});
  }
  door->ShowMRec();
  EXPECT_EQ(log.Count("sdk: no SDK in the scene, ShowRV ignored"), 1);
  EXPECT_EQ(log.Count("sdk: no SDK in the scene, LOG ignored"), 1);
  EXPECT_EQ(log.Count("sdk: no SDK in the scene, ShowMRec ignored"), 1);
}

TEST_F(SdkDoor, ARewardRequestWithoutAFacadeGrantsNothing) {
  world_.CreateObject("GameManager")->AddComponent<GameManager>();
  bool granted = false;
  // The listener captures a local by reference, so it must be gone before another test raises this
  // event; the fixture's destructor sees to that.
  EventCenter::AddListener(EventTypeEnum::AdDoubleLevelReward,
                           CallBack<>(std::function<void()>([&] { granted = true; })));
  GameManager::Instance()->ShowRewardAD(1);
  // 100 steps of 0.02 s give a late grant two seconds to arrive before its absence is checked.
  for (int i = 0; i < 100; ++i) world_.Step(0.02f);
  EXPECT_EQ(GameManager::Instance()->WhitchAd, 1);
  EXPECT_FALSE(granted);
}

TEST_F(SdkDoor, AFacadeLoadedLaterTakesTheCallsFromThePlainDoor) {
  Quarto::SDKBase* plain = Quarto::SDKBase::Instance();
  auto* facade = world_.CreateObject("SDK")->AddComponent<RecordingSDK>();
  EXPECT_NE(plain, facade);
  // Instance() is asked again here: the pointer held in plain still names the old door, so callers
  // should fetch the door for each use.
  Quarto::SDKBase::Instance()->ShowIV();
  EXPECT_EQ(facade->interstitialRequests, 1);
}

TEST_F(SdkDoor, AFacadeThatIsGoneGivesWayToTheNextOneFound) {
  engine::SceneObject* first = world_.CreateObject("SDK");
  first->AddComponent<RecordingSDK>();
  // Resolving the first facade before destroying it makes this a test of dropping a remembered
  // instance, not just of a first lookup.
  ASSERT_EQ(Quarto::SDKBase::Instance(), first->GetComponent<RecordingSDK>());
  world_.Destroy(first);
  // The step completes the destruction before the second facade is added.
  world_.Step(0.02f);
  auto* second = world_.CreateObject("SDK2")->AddComponent<RecordingSDK>();
  Quarto::SDKBase::Instance()->LOG("open", {});
  ASSERT_EQ(second->tracked.size(), 1u);
  EXPECT_EQ(second->tracked[0].id, "open");
}

}  // namespace
}  // namespace core
