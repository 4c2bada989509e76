/*
 * Drives QStubAdImpl, which pretends to load and show ads, with outcomes drawn from a seeded
 * generator and reported over time. The fixture starts QDebug first, because the stub announces
 * what it does through tips. The tests then advance the clock and compare the calls the listener
 * recorded, in order.
 */
#include "sdk/ads/q_stub_ad_impl.h"

#include <gtest/gtest.h>

#include "fake_ad_platform.h"
#include "sdk/debug/q_debug_tips.h"
#include "sdk/root/q_sdk_behaviour.h"
#include "sdk_test_env.h"

namespace {

using Quarto::QAdType;

class StubPlatform : public ::testing::Test {
 protected:
  StubPlatform() {
    root = env.World().CreateObject("SDK")->AddComponent<sdk_test::BareRoot>();
    Quarto::QDebug::Init(*root);
  }
  std::unique_ptr<Quarto::QStubAdImpl> Make(uint32_t seed) {
    // Seeding comes before construction, so that every draw of the new stub follows from the seed.
    // The caller owns the stub and drops it before the fixture's listener goes.
    Quarto::QStubAdImpl::Seed(seed);
    auto stub = std::make_unique<Quarto::QStubAdImpl>(*root, std::optional<std::string>("u"));
    stub->SetListener(&listener);
    return stub;
  }
  sdk_test::Env env;
  Quarto::QSDKBehaviour* root;
  sdk_test::RecordingListener listener;
};

TEST_F(StubPlatform, ReportsItsInitialisationOneSecondLater) {
  auto stub = Make(1);
  env.Run(0.9f);
  EXPECT_TRUE(listener.calls.empty());
  env.Run(0.2f);
  EXPECT_EQ(listener.calls, (std::vector<std::string>{"init"}));
}

TEST_F(StubPlatform, TheSameSeedGivesTheSameRunOfLoads) {
  std::vector<std::string> first;
  for (int run = 0; run < 2; ++run) {
    // Cleared before the stub is made, so both recordings start from its own initialisation.
    listener.calls.clear();
    auto stub = Make(42);
    for (int i = 0; i < 20; ++i) {
      stub->LoadAd(QAdType::Interstitial);
      env.Run(10.1f);  // a failed load reloads after its delay; let each settle
    }
    if (run == 0)
      first = listener.calls;
    else
      EXPECT_EQ(listener.calls, first);
  }
  // Guards against an empty proof: two runs without a single successful load would also be equal.
  EXPECT_NE(std::count(first.begin(), first.end(), "loaded IVDefault"), 0);
}

TEST_F(StubPlatform, ABannerIsAlwaysReadyAndOnlyTipsWhenShown) {
  auto stub = Make(3);
  EXPECT_TRUE(stub->ShowAd(QAdType::Banner, "Banner"));
  EXPECT_EQ(Quarto::QDebug::Tips()->Text(), "假装 Banner 显示出来了");
  stub->HideAd(QAdType::Banner);
  EXPECT_EQ(Quarto::QDebug::Tips()->Text(), "假装 Banner 隐藏了");
  // The clock has not moved since the stub was made, so not even "init" has been reported.
  EXPECT_TRUE(listener.calls.empty());
}

TEST_F(StubPlatform, ARewardedVideoClosesAndTheRewardFollowsASecondLater) {
  // Find a seed whose draws let the video be ready, play and reward.
  for (uint32_t seed = 1; seed < 200; ++seed) {
    listener.calls.clear();
    auto stub = Make(seed);
    // A seed that fails at any step is dropped for the next one, with a new stub and a cleared
    // list. The close is looked for after 2.1 s and the reward 1.1 s later.
    if (!stub->ShowAd(QAdType::Rewarded, "RV")) continue;
    env.Run(2.1f);
    if (listener.calls.empty() || listener.calls.back() != "closed RVDefault RV") continue;
    env.Run(1.1f);
    if (listener.calls.back() != "rewarded RVDefault RV") continue;
    EXPECT_EQ(Quarto::QDebug::Tips()->Text(), "恭喜, 获得奖励成功");
    return;
  }
  FAIL() << "no seed played a rewarded video to its reward";
}

TEST_F(StubPlatform, EnablingDebugWritesItsLine) {
  auto stub = Make(1);
  engine::log::Capture log;
  stub->EnableDebug();
  EXPECT_TRUE(log.Contains(engine::log::Level::Error, "ADSDKEnableDebug"));
}

}  // namespace
