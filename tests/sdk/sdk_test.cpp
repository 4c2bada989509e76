/*
 * Drives the SDK facade as the game does, through Quarto::SDK and GameManager::ShowRewardAD,
 * against a simulated ad network, and reads the results from broadcast events, captured log lines
 * and the network's own state. Each test calls Start to add the facade to Env's world; many then
 * run frames, because the ad manager initialises only after some time, within 2.5 seconds when an
 * attribution id arrives and after about ten when none does. Listeners append to one shared
 * vector, so both the kind and the number of broadcasts can be compared. Settings that shape
 * start-up are changed before Start.
 */
#include "sdk/root/sdk.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "core/events/event_center.h"
#include "core/game_manager.h"
#include "data/save/save_data.h"
#include "data/save/save_notices.h"
#include "player_pointer.h"
#include "sdk/ads/q_ad_mgr_ex.h"
#include "sdk/debug/q_debug_tips.h"
#include "sdk/debug/q_debug_view.h"
#include "sdk/platform/ad_network.h"
#include "sdk/platform/attribution_client.h"
#include "sdk/tracking/q_attribution_mgr.h"
#include "sdk_test_env.h"

namespace {

using core::EventTypeEnum;

class SdkRoot : public ::testing::Test {
 protected:
  // Called by the test and not by the fixture's constructor, so that stored settings, the build
  // kind or the configuration can be changed first. The world owns the component; the pointer is
  // valid as long as Env keeps that world.
  Quarto::SDK* Start() {
    sdk = env.World().CreateObject("SDK")->AddComponent<Quarto::SDK>();
    return sdk;
  }
  int Listen(EventTypeEnum code) {
    // The callback outlives this call, so it takes the code by value. Nothing is unregistered
    // here: Env clears the event centre when it is built and again when it is destroyed.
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
  // No frame has run yet, so the static instance and the three managers must already be in place
  // when AddComponent returns. Only the ads' initialisation is left for later.
  EXPECT_EQ(Quarto::SDKBase::Instance(), sdk);
  ASSERT_TRUE(sdk->ADMgr && sdk->EventMgr && sdk->AttrMgr);
  EXPECT_FALSE(sdk->ADMgr->IsInit);
}

TEST_F(SdkRoot, EachRewardRequestIndexRaisesItsEvent) {
  // With this flag stored as 1 a rewarded offer is granted at once without an ad, so the broadcast
  // happens inside ShowRewardAD and no frames are needed below.
  env.Prefs().SetInt(Quarto::QAdMgrEx::kRVPassKey, 1);
  Start();
  const std::pair<int, EventTypeEnum> table[] = {
      {1, EventTypeEnum::AdDoubleLevelReward}, {2, EventTypeEnum::AdRespawn},
      {3, EventTypeEnum::AdRefreshTrophy},     {4, EventTypeEnum::AdFreeWeapon},
      {5, EventTypeEnum::AdOnlineRevenue},     {6, EventTypeEnum::AdFreeMoney},
      {7, EventTypeEnum::AdTryWeapon},         {8, EventTypeEnum::AdRookieWeapon},
      {9, EventTypeEnum::AdLuckyWheel},        {10, EventTypeEnum::AdYuRespawn},
      {11, EventTypeEnum::ADAddenergy},        {12, EventTypeEnum::ADTurnTable}};
  // All twelve codes are listened to before the first request, so a request that raised a wrong or
  // an additional event would show up in the comparison as well.
  for (const auto& [index, code] : table) Listen(code);
  for (const auto& [index, code] : table) {
    // Keeps earlier requests out of the comparison: request 6 must leave exactly {AdFreeMoney},
    // not the six events raised so far.
    heard.clear();
    core::GameManager::Instance()->ShowRewardAD(index);
    EXPECT_EQ(heard, (std::vector<EventTypeEnum>{code})) << "request " << index;
  }
}

TEST_F(SdkRoot, AnUnlistedIndexBroadcastsNothingAndOnlyEndsTheRewardLog) {
  env.Prefs().SetInt(Quarto::QAdMgrEx::kRVPassKey, 1);
  Start();
  Listen(EventTypeEnum::AdDoubleLevelReward);
  // The two values just outside the listed range of 1 to 12. The offer still runs to its end,
  // which the error-level log line shows, but no event is heard and nothing is tracked.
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
  // Gives the ads time to start, so that a missing interstitial is due to RemoveAds and not to a
  // network that is still down. The flag is set afterwards, so ShowIV has to respect its value at
  // the time of the call.
  env.Run(3);
  data::SaveData::Instance().RemoveAds = 1;
  engine::log::Capture log;
  sdk->ShowIV();
  EXPECT_FALSE(log.Contains("播放插屏广告"));
  EXPECT_FALSE(Quarto::platform::AdNetwork::Current().IsShowingFullscreen());
}

TEST_F(SdkRoot, TheAdManagerStartsWithTheAttributionIdAsUserId) {
  Start();
  // Well short of the ten-second fallback, so being initialised by now means that the attribution
  // id arrived.
  env.Run(2.5f);
  ASSERT_TRUE(sdk->ADMgr->IsInit);
  const Quarto::QId* user = sdk->AttrMgr->DeviceId.GetId(Quarto::QIdEnum::USERID);
  // GetId returns a pointer that is null when the id is absent; stop here before it is
  // dereferenced.
  ASSERT_NE(user, nullptr);
  EXPECT_EQ(user->ID, Quarto::platform::AttributionClient::Current().Adid());
}

TEST_F(SdkRoot, StartsOverSymlinkLoopsWhereItsFilesShouldBe) {
  const std::filesystem::path folder = env.DataDir() / "attribution";
  std::filesystem::create_directories(folder);
  // The target is a bare name, resolved against the link's own folder, so state.json leads back to
  // itself and opening it fails with a loop error instead of "not found". The links are made
  // before Start so that the first read already meets them.
  for (const char* name : {"state.json", "outbox.journal", "outbox.json"})
    std::filesystem::create_symlink(name, folder / name);  // each points at itself
  engine::log::Capture log;
  ASSERT_NO_THROW(Start());
  env.Run(2.5f);
  // The broken files cost an error line in the log, not the ads: start-up goes on at its usual
  // pace.
  EXPECT_TRUE(sdk->ADMgr->IsInit);
  EXPECT_TRUE(log.Contains(engine::log::Level::Error, "attribution: state unreadable"));
}

TEST_F(SdkRoot, TheSavesNoticeToThePlayerIsShownAsATip) {
  Start();
  engine::log::Capture log;
  // Posted after Start, while the facade is alive. The tip must be up when Post returns, since no
  // frame runs before the checks.
  data::SaveNotices::Post(std::string(data::SaveNotices::kForeignKey));
  EXPECT_TRUE(log.Contains("ShowTip:" + std::string(data::SaveNotices::kForeignKey)));
  ASSERT_NE(Quarto::QDebug::Tips(), nullptr);
  EXPECT_EQ(Quarto::QDebug::Tips()->Text(), data::SaveNotices::kForeignKey);
  EXPECT_TRUE(Quarto::QDebug::Tips()->isShow());
}

TEST_F(SdkRoot, WithoutAnyUserIdTheAdManagerStartsAfterTenSeconds) {
  // A release build on a device nobody listed, whose attribution id never arrives.
  Quarto::platform::OverrideDevelopmentBuild(false);
  // Makes attribution requests fail, so no user id turns up. It has to be set before Start, and
  // since the settings are shared by the whole process it is emptied again at the end.
  engine::platform::BuildSettings::Default().Set("attribution.url", "http://127.0.0.1:9/unreachable");
  Start();
  // 9.5 seconds and then one more bracket the ten-second wait: not initialised at 9.5, initialised
  // by 10.5.
  env.Run(9.5f);
  EXPECT_FALSE(sdk->ADMgr->IsInit);
  env.Run(1);
  EXPECT_TRUE(sdk->ADMgr->IsInit);
  EXPECT_EQ(Quarto::QDebug::View(), nullptr);
  engine::platform::BuildSettings::Default().Set("attribution.url", "");
}

// The menu asks for the banner a fifth of a second after it opens; on a first start the
// network is not up for seconds yet.
TEST_F(SdkRoot, ABannerAskedForBeforeTheNetworkIsUpIsShownOnceItIsUnlessHiddenMeanwhile) {
  Quarto::platform::OverrideDevelopmentBuild(false);
  engine::platform::BuildSettings::Default().Set("attribution.url", "http://127.0.0.1:9/unreachable");
  Start();
  // Asked for before a single frame has run, so the request has to be remembered until the network
  // starts.
  sdk->ShowBanner();
  // Past the ten-second fallback, the only way the ads start here without a user id.
  env.Run(11);
  ASSERT_TRUE(sdk->ADMgr->IsInit);
  auto& network = Quarto::platform::AdNetwork::Current();
  const std::string unit = Quarto::ConfigManager::Instance().max.BannerAdUnitId;
  EXPECT_TRUE(network.ViewShown(unit));
  // Once the network is up, hiding takes effect within the call; no frame is run before the next
  // check.
  sdk->HideBanner();
  EXPECT_FALSE(network.ViewShown(unit));
  engine::platform::BuildSettings::Default().Set("attribution.url", "");
}

TEST_F(SdkRoot, ABannerHiddenBeforeTheNetworkIsUpStaysHidden) {
  Quarto::platform::OverrideDevelopmentBuild(false);
  engine::platform::BuildSettings::Default().Set("attribution.url", "http://127.0.0.1:9/unreachable");
  Start();
  sdk->ShowBanner();
  // Cancels the remembered request, so that the later start of the network has no banner left to
  // show.
  sdk->HideBanner();
  env.Run(11);
  // Without this the next check would also pass with a network that never started, and would prove
  // nothing.
  ASSERT_TRUE(sdk->ADMgr->IsInit);
  EXPECT_FALSE(Quarto::platform::AdNetwork::Current().ViewShown(Quarto::ConfigManager::Instance().max.BannerAdUnitId));
  engine::platform::BuildSettings::Default().Set("attribution.url", "");
}

TEST_F(SdkRoot, ARewardButtonGoesThroughTheSimulatedNetworkToItsListener) {
  Start();
  // Lets the ads initialise and load a rewarded ad; until one is ready the request below could not
  // show anything.
  env.Run(3);
  auto& network = Quarto::platform::AdNetwork::Current();
  ASSERT_TRUE(network.IsRewardedAdReady("rv-unit"));
  Listen(EventTypeEnum::AdFreeMoney);
  engine::log::Capture log;
  core::GameManager::Instance()->ShowRewardAD(6);
  EXPECT_TRUE(log.Contains(engine::log::Level::Error, "播放激励广告6"));
  // Timeline from the request, with QuickAds' one-second ad that closes half a second later: at
  // 0.1 s it is on screen and unrewarded, at 1.2 s the reward has been broadcast, at 2.2 s it is
  // closed. Env::Run steps in real seconds, so the ad progresses although the game's time scale is
  // 0.
  env.Run(0.1f);
  ASSERT_TRUE(network.IsShowingFullscreen());
  EXPECT_EQ(env.World().Time().scale, 0.0f);
  EXPECT_TRUE(heard.empty());
  env.Run(1.1f);
  EXPECT_EQ(heard, (std::vector<EventTypeEnum>{EventTypeEnum::AdFreeMoney}));
  env.Run(1);
  EXPECT_FALSE(network.IsShowingFullscreen());
  EXPECT_EQ(env.World().Time().scale, 1.0f);
  // Closing the ad must not grant the reward a second time.
  EXPECT_EQ(heard.size(), 1u);
}

TEST_F(SdkRoot, WithAnUnreadableConfigurationNoAdRunsAndARewardedOfferSaysItIsNotReady) {
  // The packaged document read under a key that is not its own.
  auto& settings = engine::platform::BuildSettings::Default();
  const std::string key = settings.GetString("config.key", "");
  settings.Set("config.key", "0123456789abcdef");
  // Env has already adopted a good configuration. Dropping it makes the next Instance() call load
  // afresh, this time under the wrong key.
  Quarto::ConfigManager::ForgetInstance();
  engine::log::Capture log;
  ASSERT_FALSE(Quarto::ConfigManager::Instance().max.Vaild);
  // The failed load has already happened, so restoring the key leaves this test's configuration as
  // it is and only protects later loads.
  settings.Set("config.key", key);
  EXPECT_TRUE(log.Contains("running without ads and tracking"));
  Listen(EventTypeEnum::AdFreeMoney);
  Start();
  env.Run(10.5f);  // no attribution id without the attribution section: the fallback starts the ads
  ASSERT_TRUE(sdk->ADMgr->IsInit);
  auto& network = Quarto::platform::AdNetwork::Current();
  EXPECT_FALSE(log.Contains("ads: initialising")) << "the network is never started";
  EXPECT_TRUE(network.DebuggerReport().empty()) << "and holds no ad unit";

  core::GameManager::Instance()->ShowRewardAD(6);
  EXPECT_FALSE(network.IsShowingFullscreen());
  ASSERT_TRUE(Quarto::QDebug::Tips()->isShow()) << "the player is told";
  EXPECT_NE(Quarto::QDebug::Tips()->Text().find("AdNotReady"), std::string::npos);
  // Time enough for a late ad or reward to appear, had the request been queued instead of refused.
  env.Run(3);
  EXPECT_FALSE(network.IsShowingFullscreen());
  EXPECT_TRUE(heard.empty()) << "no reward without an ad";

  // Drops earlier lines, so the completion message found next can only come from this ShowIV.
  log.Clear();
  sdk->ShowIV();
  EXPECT_TRUE(log.Contains("播放完插屏广告")) << "the game goes on at once";
  sdk->ShowBanner();
  sdk->ShowMRec();
  env.Run(0.1f);
  EXPECT_TRUE(network.DebuggerReport().empty());
}

TEST_F(SdkRoot, InADevelopmentBuildTheAdEntriesOfTheDebugMenuWorkByClicking) {
  // Set before Start, as the debug view is expected to exist only because of the build kind.
  Quarto::platform::OverrideDevelopmentBuild(true);
  Start();
  env.Run(3);
  Quarto::QDebugView* view = Quarto::QDebug::View();
  ASSERT_NE(view, nullptr) << "any device is a test device in a development build";
  sdk_test::Click(env, *view->GetObject().FindDescendant("BtnDebug"));
  // Finds an entry by its caption, whose position is also the button's index. Captions carry the
  // current state, so "…:False" stops matching once the entry has been clicked and the list has to
  // be read anew on each call.
  auto entry = [&](const std::string& caption) -> engine::SceneObject& {
    const auto& captions = view->Captions();
    auto it = std::find(captions.begin(), captions.end(), caption);
    EXPECT_NE(it, captions.end()) << caption;
    return *view->EntryButton(static_cast<int>(it - captions.begin()));
  };

  sdk_test::Click(env, entry("激励免广告:False"));
  EXPECT_EQ(env.Prefs().GetInt(Quarto::QAdMgrEx::kRVPassKey), 1);
  EXPECT_NE(std::find(view->Captions().begin(), view->Captions().end(), "激励免广告:True"),
            view->Captions().end());
  Listen(EventTypeEnum::AdFreeMoney);
  // The flag switched by the click must work without a restart: the event is heard inside this
  // call and no ad opens.
  core::GameManager::Instance()->ShowRewardAD(6);
  EXPECT_EQ(heard, (std::vector<EventTypeEnum>{EventTypeEnum::AdFreeMoney})) << "granted at once";
  auto& network = Quarto::platform::AdNetwork::Current();
  EXPECT_FALSE(network.IsShowingFullscreen());

  engine::log::Capture log;
  sdk_test::Click(env, entry("插屏免广告:False"));
  EXPECT_EQ(env.Prefs().GetInt(Quarto::QAdMgrEx::kIVPassKey), 1);
  sdk->ShowIV();
  EXPECT_TRUE(log.Contains("播放完插屏广告"));
  EXPECT_FALSE(network.IsShowingFullscreen());

  sdk_test::Click(env, entry("广告测试切换"));
  EXPECT_TRUE(network.DebuggerShown());
  EXPECT_NE(network.DebuggerScreen(), nullptr);
}

}  // namespace
