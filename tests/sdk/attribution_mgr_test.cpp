/*
 * Follows the device ids and the attribution from the client, through the back end, to the
 * manager's listeners and stored preferences. The first test covers merging of id sets alone. The
 * others start everything with Begin(), let the worker's advertising id in with
 * PumpAdvertisingId(), and run frames until the polls have found the user id and the attribution.
 * End() followed by a second Begin() shows what a later start reads back.
 */
#include <gtest/gtest.h>

#include "engine/platform/app_info.h"
#include "sdk/platform/attribution_client.h"
#include "sdk/root/q_sdk_behaviour.h"
#include "sdk/tracking/q_adjust_tacking_impl.h"
#include "sdk/tracking/q_attribution_mgr.h"
#include "sdk_test_env.h"

namespace {

using Quarto::QFatId;
using Quarto::QIdEnum;

TEST(FatId, MergeTakesNewAndChangedIdsOnly) {
  QFatId mine;
  mine.UpdateId(QIdEnum::DEVICEID, "d").UpdateId(QIdEnum::USERID, "u1");
  QFatId other;
  other.UpdateId(QIdEnum::USERID, "u1");
  // The user id is already "u1" here, so nothing changes and Merge answers false.
  EXPECT_FALSE(mine.Merge(other));
  other.UpdateId(QIdEnum::USERID, "u2").UpdateId(QIdEnum::GAID, "g");
  EXPECT_TRUE(mine.Merge(other));
  // The changed user id keeps its place between the others, and the new id is added at the end.
  EXPECT_EQ(mine.ToJson(), R"({"deviceid":"d","userid":"u2","gaid":"g"})");
  QFatId read;
  read.UpdateFromJson(mine.ToJson());
  EXPECT_EQ(read.FatId, mine.FatId);
  read.UpdateId(QIdEnum::IDFA, "");
  EXPECT_FALSE(read.HasId(QIdEnum::IDFA));
}

class Attribution : public ::testing::Test {
 protected:
  // One start of the game's attribution side: the back end, the manager, and a listener.
  void Begin() {
    root = env.World().CreateObject("SDK")->AddComponent<sdk_test::BareRoot>();
    // The back end must exist first, as the manager is given a plain pointer to it. The listener
    // comes last and is told at once of the ids known by then.
    backEnd = std::make_unique<Quarto::QAdjustTackingImpl>(Quarto::ConfigManager::Instance().adjust, *root);
    mgr = std::make_unique<Quarto::QAttributionMgr>();
    mgr->Init(backEnd.get());
    mgr->OnDeviceIdChange([this](const QFatId& ids) { reports.push_back(ids); });
  }
  void End() {
    // The manager goes before the back end it points to. The reports are emptied so that after the
    // next Begin() front() is the first report of the new run.
    mgr.reset();
    backEnd.reset();
    env.Restart();
    reports.clear();
  }
  // The worker thread's answer, handed over as the frame loop would.
  void PumpAdvertisingId() {
    // Joining first guarantees that the answer is already queued; draining first could find the
    // queue still empty.
    Quarto::platform::AttributionClient::Current().JoinWorkers();
    engine::platform::DispatchQueue::Main().Drain();
  }

  sdk_test::Env env;
  Quarto::QSDKBehaviour* root = nullptr;
  std::unique_ptr<Quarto::QAdjustTackingImpl> backEnd;
  std::unique_ptr<Quarto::QAttributionMgr> mgr;
  std::vector<QFatId> reports;
};

TEST_F(Attribution, TheFirstStartLearnsTheUserIdLaterAndStoresTheMergedSet) {
  Begin();
  ASSERT_FALSE(reports.empty());
  EXPECT_TRUE(reports.back().HasId(QIdEnum::DEVICEID));
  EXPECT_TRUE(reports.back().HasId(QIdEnum::ANDROIDID));
  EXPECT_FALSE(reports.back().HasId(QIdEnum::USERID));
  EXPECT_FALSE(reports.back().HasId(QIdEnum::GAID));

  size_t before = reports.size();
  PumpAdvertisingId();
  ASSERT_EQ(reports.size(), before + 1);
  EXPECT_TRUE(reports.back().HasId(QIdEnum::GAID));

  // The user id is found by a poll, so it needs frames to run, while the advertising id above
  // needed only the queue.
  env.Run(1.1f);
  ASSERT_TRUE(reports.back().HasId(QIdEnum::USERID));
  std::string user = reports.back().GetId(QIdEnum::USERID)->ID;
  EXPECT_EQ(user, Quarto::platform::AttributionClient::Current().Adid());
  std::string stored = env.Prefs().GetString(Quarto::QAttributionMgr::PLAYERPREFS_DEVICEID);
  EXPECT_NE(stored.find("\"userid\":\"" + user + "\""), std::string::npos) << stored;
  // rfind with position 0 tests whether the text starts with this.
  EXPECT_EQ(stored.rfind("{\"deviceid\":", 0), 0u) << stored;
  End();

  Begin();
  ASSERT_FALSE(reports.empty());
  // The very first report already has the user id, with no frame run, so it was read from what the
  // first start stored.
  ASSERT_TRUE(reports.front().HasId(QIdEnum::USERID));
  EXPECT_EQ(reports.front().GetId(QIdEnum::USERID)->ID, user);
}

TEST_F(Attribution, AReportWithNothingNewStillReachesTheListenerButIsNotStored) {
  Begin();
  PumpAdvertisingId();
  env.Run(1.1f);
  // Overwrites the stored set, so that any later store would be noticed by the marker's absence.
  env.Prefs().SetString(Quarto::QAttributionMgr::PLAYERPREFS_DEVICEID, "marker");
  size_t before = reports.size();
  mgr->OnDeviceIdChange([this](const QFatId& ids) { reports.push_back(ids); });
  EXPECT_EQ(reports.size(), before + 1);
  EXPECT_EQ(env.Prefs().GetString(Quarto::QAttributionMgr::PLAYERPREFS_DEVICEID), "marker");
}

TEST_F(Attribution, TheAttributionIsStoredAndHeardByALateListener) {
  Begin();
  env.Run(1.1f);
  ASSERT_TRUE(mgr->AttrData.has_value());
  EXPECT_EQ(mgr->AttrData->network, "Organic");
  EXPECT_EQ(env.Prefs().GetString(Quarto::QAttributionMgr::PLAYERPREFS_ATTR), R"({"network":"Organic"})");
  std::string heard;
  mgr->OnAttributionChange([&](const Quarto::QAttributionData& a) { heard = a.network; });
  // Filled during the registration itself, as no frame runs in between.
  EXPECT_EQ(heard, "Organic");
}

TEST_F(Attribution, ThePollLogsItsFirstTryAndItsSuccessOnly) {
  engine::log::Capture log;
  Begin();
  env.Run(4);
  // Four seconds of polling give one "False" and one "True" for each of the two polls; the tries
  // in between stay silent.
  EXPECT_EQ(log.Count("WaitUntil running....False"), 2);  // the id poll and the attribution poll
  EXPECT_EQ(log.Count("WaitUntil running....True"), 2);
}

TEST_F(Attribution, AnAnswerArrivingAfterTheManagerIsGoneIsIgnored) {
  Begin();
  mgr.reset();
  backEnd.reset();
  // The answer is delivered after its receivers are destroyed, and the frames that follow give
  // leftover polls a chance to run as well.
  Quarto::platform::AttributionClient::Current().JoinWorkers();
  EXPECT_NO_FATAL_FAILURE(engine::platform::DispatchQueue::Main().Drain());
  env.Run(2);
}

}  // namespace
