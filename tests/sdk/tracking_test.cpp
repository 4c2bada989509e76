/*
 * Follows tracked events from the manager to its back ends. The manager puts global parameters
 * first, logs unknown keys and passes the event on; the attribution back end swaps the name for a
 * configured token and queues the event in the client's outbox, while the stub only logs. A
 * recording back end takes the place of the real ones where the manager itself is tested. Env is
 * built first everywhere, because it supplies the configuration and the data directory.
 */
#include <gtest/gtest.h>

#include "engine/platform/atomic_file.h"
#include "recording_tracking.h"
#include "sdk/platform/attribution_client.h"
#include "sdk/root/q_sdk_behaviour.h"
#include "sdk/tracking/q_adjust_tacking_impl.h"
#include "sdk/tracking/q_stub_tacking_impl.h"
#include "sdk/tracking/q_tracking_mgr_ex.h"
#include "sdk_test_env.h"

namespace {

class WithGlobals : public Quarto::QTrackingMgrEx {
 public:
  // Whatever this returns is put in front of the parameters of each event, as the next test shows.
  std::optional<Quarto::TrackParams> OnTrackingGlobalParams() override {
    return Quarto::TrackParams{{"player_id", "p1"}};
  }
};

TEST(Tracking, GlobalParametersComeFirstAndUnknownKeysAreLoggedButSent) {
  sdk_test::Env env;
  std::vector<std::string> events;
  WithGlobals tracking;
  tracking.AddBackEnd(std::make_unique<sdk_test::RecordingTracking>(&events));
  engine::log::Capture log;
  // Here id is a known key and colour is not. Three parameters go out in the order player_id, id,
  // colour, with a single complaint in the log, so an unknown key is reported but never removed.
  tracking.TrackEvent("stage_end", {{"id", "3"}, {"colour", "red"}});
  EXPECT_EQ(events, (std::vector<std::string>{"stage_end (player_id=p1, id=3, colour=red)"}));
  EXPECT_EQ(log.Count("打点内容Key错误"), 1);
  EXPECT_TRUE(log.Contains(engine::log::Level::Error, "打点内容Key错误colour"));
}

TEST(Tracking, TheLayersOwnEventsHaveTheirNamesAndParameters) {
  sdk_test::Env env;
  std::vector<std::string> events;
  Quarto::QTrackingMgrEx tracking;
  tracking.AddBackEnd(std::make_unique<sdk_test::RecordingTracking>(&events));
  tracking.TrackOpen();
  // Pins the two flag pairs in use: (true, false) gives "noads" with type=1, and (false, true)
  // gives "ad" with type=0.
  tracking.TrackAdEvent(true, false, "RV");
  tracking.TrackAdEvent(false, true, "IV");
  tracking.TrackAdTrackingEvent(Quarto::QTrackingMgrEx::AdState::RV_to_IV, "RV", true);
  EXPECT_EQ(events, (std::vector<std::string>{"open", "noads (id=RV, type=1)", "ad (id=IV, type=0)",
                                              "ad_analysis (id=RV, name=RV_to_IV, type=1)"}));
}

class AttributionBackEnd : public ::testing::Test {
 protected:
  // The back end is handed the root by reference, so it is made after the root and, being declared
  // last, destroyed before Env tears down the world that owns it.
  AttributionBackEnd() {
    root = env.World().CreateObject("SDK")->AddComponent<sdk_test::BareRoot>();
    backEnd = std::make_unique<Quarto::QAdjustTackingImpl>(Quarto::ConfigManager::Instance().adjust, *root);
  }
  sdk_test::Env env;
  Quarto::QSDKBehaviour* root;
  std::unique_ptr<Quarto::QAdjustTackingImpl> backEnd;
};

TEST_F(AttributionBackEnd, AnEventIsSentByItsTokenWithItsParametersInOrder) {
  auto& client = Quarto::platform::AttributionClient::Current();
  backEnd->TrackEvent("ad", {{"id", "RV"}, {"type", "1"}});
  EXPECT_EQ(client.OutboxSize(), 1u);
  // The journal is read from disk below, so the queued event has to be written out first.
  client.FlushOutbox();
  auto text = engine::platform::ReadFile(env.DataDir() / "attribution" / "outbox.journal");
  ASSERT_TRUE(text);
  // The match stops at the created_at key because its value changes from run to run. Parameters
  // are stored as an array of pairs, which is what preserves their order.
  EXPECT_NE(text->find(R"("token":"tok_ad","created_at")"), std::string::npos) << *text;
  EXPECT_NE(text->find(R"("callback_params":[["id","RV"],["type","1"]])"), std::string::npos) << *text;
}

TEST_F(AttributionBackEnd, ANameWithoutATokenIsLoggedAndDropped) {
  engine::log::Capture log;
  // Neither this name nor stage_start is in the event table of kTestConfig, so there is no token
  // to send them under; the outbox stays empty.
  backEnd->TrackEvent("money_change", {{"id", "money"}});
  backEnd->TrackEvent("stage_start");
  EXPECT_EQ(Quarto::platform::AttributionClient::Current().OutboxSize(), 0u);
  EXPECT_TRUE(log.Contains(engine::log::Level::Error, "TrackEvent 错误的key:money_change"));
  EXPECT_TRUE(log.Contains(engine::log::Level::Error, "TrackEvent 错误的key:stage_start"));
}

TEST(TrackingWithoutConfiguration, EveryEventIsDroppedWhenThereIsNoAttributionSection) {
  sdk_test::Env env(R"({"bi_name":"x"})");
  auto* root = env.World().CreateObject("SDK")->AddComponent<sdk_test::BareRoot>();
  Quarto::QTrackingMgrEx tracking;
  tracking.Init(*root);
  engine::log::Capture log;
  // Two complaints are expected for one event: the manager's about the key id, which it accepts
  // under the full configuration, and the back end's about the name ad, which has no token.
  tracking.TrackEvent("ad", {{"id", "RV"}});
  EXPECT_TRUE(log.Contains("打点内容Key错误id"));
  EXPECT_TRUE(log.Contains("TrackEvent 错误的key:ad"));
  EXPECT_EQ(Quarto::platform::AttributionClient::Current().OutboxSize(), 0u);
}

TEST(StubTracking, LogsEventsAndAnswersAtOnce) {
  sdk_test::Env env;
  Quarto::QStubTackingImpl stub;
  engine::log::Capture log;
  stub.TrackEvent("ad", {{"id", "RV"}, {"type", "1"}});
  EXPECT_TRUE(log.Contains("TrackEvent:ad  (id, RV), (type, 1)"));
  std::string user;
  // The callback runs before GetID returns, which is why it can fill a local that is read on the
  // very next line.
  stub.GetID([&](const Quarto::QFatId& ids) { user = ids.GetId(Quarto::QIdEnum::USERID)->ID; });
  EXPECT_EQ(user, "stub");
  std::string network;
  stub.GetAttribution([&](const Quarto::QAttributionData& a) { network = a.network; });
  EXPECT_EQ(network, "Organic");
}

}  // namespace
