#include "sdk/platform/ad_network.h"

#include <gtest/gtest.h>

#include "engine/ui/button.h"
#include "fake_ad_platform.h"
#include "sdk/ads/q_max_ad_impl.h"
#include "sdk/root/q_sdk_behaviour.h"
#include "sdk_test_env.h"

namespace {

using Quarto::platform::AdNetwork;

// Records the application events the paused game receives.
class AppWatcher : public engine::Behaviour {
 public:
  std::vector<std::string> events;
  void OnApplicationFocus(bool focus) override { events.push_back(focus ? "focus" : "unfocus"); }
  void OnApplicationPause(bool paused) override { events.push_back(paused ? "pause" : "resume"); }
};

class SimulatedNetwork : public ::testing::Test {
 protected:
  SimulatedNetwork() {
    root = env.World().CreateObject("SDK")->AddComponent<Quarto::QSDKBehaviour>();
    watcher = env.World().CreateObject("watcher")->AddComponent<AppWatcher>();
  }
  std::unique_ptr<Quarto::QMaxAdImpl> Bind() {
    auto max = std::make_unique<Quarto::QMaxAdImpl>(*root, Quarto::ConfigManager::Instance().max,
                                                    std::optional<std::string>("user-1"));
    max->SetListener(&listener);
    return max;
  }
  sdk_test::Env env;
  Quarto::QSDKBehaviour* root;
  AppWatcher* watcher;
  sdk_test::RecordingListener listener;
};

TEST_F(SimulatedNetwork, TheBindingInitialisesLoadsAndCreatesItsViews) {
  auto max = Bind();
  env.Run(0.1f);
  ASSERT_TRUE(AdNetwork::Current().IsInitialized());
  EXPECT_EQ(listener.calls.front(), "init");
  max->LoadAd(Quarto::QAdType::Rewarded);
  env.Run(0.1f);
  EXPECT_EQ(listener.calls.back(), "loaded rv-unit");
  EXPECT_TRUE(max->IsAdLoaded(Quarto::QAdType::Rewarded));
  EXPECT_TRUE(max->ShowAd(Quarto::QAdType::Banner, "Banner"));
  EXPECT_TRUE(AdNetwork::Current().ViewShown("banner-unit"));
}

TEST_F(SimulatedNetwork, NoFillMakesLoadsFailAndTheLayerRetries) {
  engine::platform::BuildSettings::Default().Set("ads.fill_rate", "0");
  engine::platform::BuildSettings::Default().Set("ads.load_latency", "2");
  auto max = Bind();
  env.Run(0.1f);
  max->LoadAd(Quarto::QAdType::Interstitial);
  env.Run(1.5f);
  EXPECT_TRUE(max->IsLoading("iv-unit"));
  env.Run(1);
  EXPECT_EQ(listener.calls.back(), "loadfail iv-unit");
  EXPECT_TRUE(max->HasPendingReload("iv-unit"));
}

TEST_F(SimulatedNetwork, AFullScreenAdPausesTheGameUntilItIsClosed) {
  engine::platform::BuildSettings::Default().Set("ads.auto_close_seconds", "0");
  auto max = Bind();
  env.Run(0.1f);
  max->LoadAd(Quarto::QAdType::Rewarded);
  env.Run(0.1f);
  watcher->events.clear();  // the first frame's focus
  ASSERT_TRUE(max->ShowAd(Quarto::QAdType::Rewarded, "RV"));
  env.Run(0.1f);
  auto& network = AdNetwork::Current();
  ASSERT_TRUE(network.IsShowingFullscreen());
  EXPECT_EQ(watcher->events, (std::vector<std::string>{"unfocus", "pause"}));
  double gameTime = env.World().Time().time;
  EXPECT_FALSE(network.Close());  // no close button before the reward
  engine::SceneObject* screen = env.World().Find("HouseAd(Clone)");
  ASSERT_NE(screen, nullptr);
  engine::SceneObject* close = screen->FindDescendant("Close");
  ASSERT_NE(close, nullptr);
  EXPECT_FALSE(close->ActiveSelf());
  env.Run(1.2f);
  EXPECT_EQ(env.World().Time().time, gameTime);
  EXPECT_TRUE(network.Presentation()->rewardEarned);
  EXPECT_EQ(listener.calls.back(), "rewarded rv-unit RV");
  env.Run(5);
  EXPECT_TRUE(network.IsShowingFullscreen());  // waits for the player
  EXPECT_TRUE(close->ActiveSelf());
  close->GetComponent<engine::ui::Button>()->Press();
  EXPECT_FALSE(network.IsShowingFullscreen());
  EXPECT_EQ(watcher->events, (std::vector<std::string>{"unfocus", "pause", "resume", "focus"}));
  EXPECT_EQ(listener.calls.back(), "closed rv-unit ");
  env.Run(0.1f);
  EXPECT_GT(env.World().Time().time, gameTime);
}

TEST_F(SimulatedNetwork, TheMediationDebuggerListsUnitsAndStates) {
  auto max = Bind();
  env.Run(0.1f);
  max->LoadAd(Quarto::QAdType::Interstitial);
  engine::log::Capture log;
  max->EnableDebug();
  EXPECT_TRUE(AdNetwork::Current().DebuggerShown());
  EXPECT_TRUE(log.Contains("ads: Interstitial iv-unit loading"));
  EXPECT_TRUE(log.Contains("ads: Banner banner-unit hidden"));
}

}  // namespace
