#include "sdk/root/sdk.h"

#include <gtest/gtest.h>

#include "core/events/event_center.h"
#include "core/game_manager.h"
#include "data/save/save_data.h"
#include "sdk/ads/q_ad_mgr_ex.h"
#include "sdk/platform/ad_network.h"
#include "sdk/platform/attribution_client.h"
#include "sdk/tracking/q_attribution_mgr.h"
#include "sdk_test_env.h"

namespace {

using core::EventTypeEnum;

class SdkRoot : public ::testing::Test {
 protected:
  Quarto::SDK* Start() {
    sdk = env.World().CreateObject("SDK")->AddComponent<Quarto::SDK>();
    return sdk;
  }
  int Listen(EventTypeEnum code) {
    core::EventCenter::AddListener(
        code, core::CallBack<>(std::function<void()>([this, code] { heard.push_back(code); })));
    return 0;
  }
  sdk_test::Env env;
  Quarto::SDK* sdk = nullptr;
  std::vector<EventTypeEnum> heard;
};

TEST_F(SdkRoot, TheGamesDoorReachesTheLiveFacade) {
  Start();
  EXPECT_EQ(Quarto::SDKBase::Instance(), sdk);
  ASSERT_TRUE(sdk->ADMgr && sdk->EventMgr && sdk->AttrMgr);
  EXPECT_FALSE(sdk->ADMgr->IsInit);
}

TEST_F(SdkRoot, EachRewardRequestIndexRaisesItsEvent) {
  env.Prefs().SetInt(Quarto::QAdMgrEx::kRVPassKey, 1);
  Start();
  const std::pair<int, EventTypeEnum> table[] = {
      {1, EventTypeEnum::AdDoubleLevelReward}, {2, EventTypeEnum::AdRespawn},
      {3, EventTypeEnum::AdRefreshTrophy},     {4, EventTypeEnum::AdFreeWeapon},
      {5, EventTypeEnum::AdOnlineRevenue},     {6, EventTypeEnum::AdFreeMoney},
      {7, EventTypeEnum::AdTryWeapon},         {8, EventTypeEnum::AdRookieWeapon},
      {9, EventTypeEnum::AdLuckyWheel},        {10, EventTypeEnum::AdYuRespawn},
      {11, EventTypeEnum::ADAddenergy},        {12, EventTypeEnum::ADTurnTable}};
  for (const auto& [index, code] : table) Listen(code);
  for (const auto& [index, code] : table) {
    heard.clear();
    core::GameManager::Instance()->ShowRewardAD(index);
    EXPECT_EQ(heard, (std::vector<EventTypeEnum>{code})) << "request " << index;
  }
}

TEST_F(SdkRoot, AnUnlistedIndexBroadcastsNothingAndOnlyEndsTheRewardLog) {
  env.Prefs().SetInt(Quarto::QAdMgrEx::kRVPassKey, 1);
  Start();
  Listen(EventTypeEnum::AdDoubleLevelReward);
  for (int index : {0, 13}) {
    engine::log::Capture log;
    core::GameManager::Instance()->ShowRewardAD(index);
    EXPECT_TRUE(heard.empty());
    EXPECT_TRUE(log.Contains(engine::log::Level::Error, "播放完激励广告"));
    EXPECT_FALSE(log.Contains("TrackEvent"));
  }
}

TEST_F(SdkRoot, NoInterstitialWhenAdsAreRemoved) {
  Start();
  env.Run(3);
  data::SaveData::Instance().RemoveAds = 1;
  engine::log::Capture log;
  sdk->ShowIV();
  EXPECT_FALSE(log.Contains("播放插屏广告"));
  EXPECT_FALSE(Quarto::platform::AdNetwork::Current().IsShowingFullscreen());
}

TEST_F(SdkRoot, TheAdManagerStartsWithTheAttributionIdAsUserId) {
  Start();
  env.Run(2.5f);
  ASSERT_TRUE(sdk->ADMgr->IsInit);
  const Quarto::QId* user = sdk->AttrMgr->DeviceId.GetId(Quarto::QIdEnum::USERID);
  ASSERT_NE(user, nullptr);
  EXPECT_EQ(user->ID, Quarto::platform::AttributionClient::Current().Adid());
}

TEST_F(SdkRoot, WithoutAnyUserIdTheAdManagerStartsAfterTenSeconds) {
  // A release build on a device nobody listed, whose attribution id never arrives.
  Quarto::platform::OverrideDevelopmentBuild(false);
  engine::platform::BuildSettings::Default().Set("attribution.url", "http://127.0.0.1:9/unreachable");
  Start();
  env.Run(9.5f);
  EXPECT_FALSE(sdk->ADMgr->IsInit);
  env.Run(1);
  EXPECT_TRUE(sdk->ADMgr->IsInit);
  EXPECT_EQ(Quarto::QDebug::View(), nullptr);
  engine::platform::BuildSettings::Default().Set("attribution.url", "");
}

TEST_F(SdkRoot, ARewardButtonGoesThroughTheSimulatedNetworkToItsListener) {
  Start();
  env.Run(3);
  auto& network = Quarto::platform::AdNetwork::Current();
  ASSERT_TRUE(network.IsRewardedAdReady("rv-unit"));
  Listen(EventTypeEnum::AdFreeMoney);
  engine::log::Capture log;
  core::GameManager::Instance()->ShowRewardAD(6);
  EXPECT_TRUE(log.Contains(engine::log::Level::Error, "播放激励广告6"));
  env.Run(0.1f);
  ASSERT_TRUE(network.IsShowingFullscreen());
  EXPECT_EQ(env.World().Time().scale, 0.0f);
  EXPECT_TRUE(heard.empty());
  env.Run(1.1f);
  EXPECT_EQ(heard, (std::vector<EventTypeEnum>{EventTypeEnum::AdFreeMoney}));
  env.Run(1);
  EXPECT_FALSE(network.IsShowingFullscreen());
  EXPECT_EQ(env.World().Time().scale, 1.0f);
  EXPECT_EQ(heard.size(), 1u);
}

}  // namespace
