/*
 * Tests the ad policy that sits above the platform layer: when a reward is granted, what replaces
 * a missing video, how interstitials cool down, and what is tracked. A request goes through the
 * manager to the fake platform; the test then raises the network's events, and the manager runs
 * the caller's completion and writes tracking entries. The fixture collects those entries as text
 * in tracked and counts grants in granted, so order and number can both be compared.
 */
#include "sdk/ads/q_ad_mgr_ex.h"

#include <gtest/gtest.h>

#include "fake_ad_platform.h"
#include "recording_tracking.h"
#include "sdk/debug/q_debug_tips.h"
#include "sdk/root/q_sdk_behaviour.h"
#include "sdk/tracking/q_tracking_mgr_ex.h"
#include "sdk_test_env.h"

namespace {

using Quarto::QAdEvent;
using Quarto::QAdType;
using sdk_test::FakeAdPlatform;

// The policy over a platform the test drives.
class TestAdMgr : public Quarto::QAdMgrEx {
 public:
  // Not owned: the manager holds the platform. It is null until Init has called CreatePlatform.
  FakeAdPlatform* platform = nullptr;

 protected:
  // The configuration and user arguments are ignored, so the units are always the fake's own and
  // no packaged settings are needed.
  std::unique_ptr<Quarto::QAdImpl> CreatePlatform(Quarto::QSDKBehaviour& mono, const Quarto::ConfigMax&,
                                                  const std::optional<std::string>&) override {
    auto p = std::make_unique<FakeAdPlatform>(mono);
    platform = p.get();
    return p;
  }
};

class AdManager : public ::testing::Test {
 protected:
  AdManager() {
    root = env.World().CreateObject("SDK")->AddComponent<sdk_test::BareRoot>();
    root->EventMgr = std::make_unique<Quarto::QTrackingMgrEx>();
    root->EventMgr->AddBackEnd(std::make_unique<sdk_test::RecordingTracking>(&tracked));
    Quarto::QDebug::Init(*root);
    // Tracking and the debug layer are set up first, so both are in place when the manager starts.
    // The platform pointer can be copied only after this call.
    ads.Init(*root, std::string("user"));
    p = ads.platform;
  }
  void Ready(QAdType type, const char* unit) { p->Raise(type, QAdEvent::AdLoaded, unit); }
  // The network plays the shown interstitial to its end.
  void PlayInterstitial() {
    p->Raise(QAdType::Interstitial, QAdEvent::AdStart, "iv");
    p->Raise(QAdType::Interstitial, QAdEvent::AdClose, "iv");
  }

  sdk_test::Env env;
  Quarto::QSDKBehaviour* root;
  TestAdMgr ads;
  FakeAdPlatform* p;
  std::vector<std::string> tracked;
  int granted = 0;
  std::function<void()> grant = [this] { ++granted; };
};

TEST_F(AdManager, ARewardIsGrantedOnlyByTheRewardEvent) {
  Ready(QAdType::Rewarded, "rv");
  EXPECT_TRUE(ads.ShowRewarded(grant, "RV"));
  p->Raise(QAdType::Rewarded, QAdEvent::AdStart, "rv");
  p->Raise(QAdType::Rewarded, QAdEvent::AdClose, "rv");
  // The video started and closed without a reward event, so watching alone grants nothing.
  EXPECT_EQ(granted, 0);
  // The simulated platform's order: the reward after the close, without a tag by then.
  Ready(QAdType::Rewarded, "rv");
  ASSERT_TRUE(ads.ShowRewarded(grant, "RV"));
  p->Raise(QAdType::Rewarded, QAdEvent::AdStart, "rv");
  p->Raise(QAdType::Rewarded, QAdEvent::AdReward, "rv");
  EXPECT_EQ(granted, 1);
  // The completion is used up by the first reward, so a repeated event leaves the count at 1.
  p->Raise(QAdType::Rewarded, QAdEvent::AdReward, "rv");
  EXPECT_EQ(granted, 1);
  EXPECT_EQ(tracked.back(), "ad_analysis (id=RV, name=RV_OK, type=1)");
}

TEST_F(AdManager, AMissingVideoFallsBackToAnInterstitialThatGrantsOnClose) {
  Ready(QAdType::Interstitial, "iv");
  // False here does not mean that nothing is on screen: the substitute interstitial is showing,
  // and grant runs later, when it closes.
  EXPECT_FALSE(ads.ShowRewarded(grant, "RV"));
  EXPECT_EQ(p->shows, (std::vector<std::string>{"iv"}));
  EXPECT_EQ(granted, 0);
  PlayInterstitial();
  EXPECT_EQ(granted, 1);
  // Every entry keeps the id RV although an interstitial played, so the placement that was asked
  // for can still be counted.
  EXPECT_EQ(tracked,
            (std::vector<std::string>{"ad_analysis (id=RV, name=RV_to_IV, type=0)",
                                      "ad_analysis (id=RV, name=RV_NoFill, type=0)", "noads (id=RV, type=1)",
                                      "ad_analysis (id=RV, name=RV_to_IV, type=1)"}));
  // The substitute does not start the interstitial cooldown.
  EXPECT_FALSE(ads.isIVCD);
}

TEST_F(AdManager, NoVideoAndNoInterstitialShowsTheNotReadyTipAndGrantsNothing) {
  EXPECT_FALSE(ads.ShowRewarded(grant, "RV"));
  EXPECT_EQ(granted, 0);
  ASSERT_NE(Quarto::QDebug::Tips(), nullptr);
  EXPECT_TRUE(Quarto::QDebug::Tips()->isShow());
  EXPECT_NE(Quarto::QDebug::Tips()->Text().find("AdNotReady"), std::string::npos);
}

TEST_F(AdManager, AFailedShowTipsAndClearsTheRewardedCompletion) {
  Ready(QAdType::Rewarded, "rv");
  ASSERT_TRUE(ads.ShowRewarded(grant, "RV"));
  p->Raise(QAdType::Rewarded, QAdEvent::AdShowFailed, "rv");
  // A reward that arrives after the failed show finds no completion. Were it kept, an ad that
  // never appeared would pay out.
  p->Raise(QAdType::Rewarded, QAdEvent::AdReward, "rv");
  EXPECT_EQ(granted, 0);
  EXPECT_NE(Quarto::QDebug::Tips()->Text().find("AdShowFail"), std::string::npos);
}

TEST_F(AdManager, AnInterstitialThatFailsToShowLetsItsCompletionPlaceTheNextRequest) {
  Ready(QAdType::Interstitial, "iv");
  Ready(QAdType::Rewarded, "rv");
  bool placed = false;
  // The completion makes a new request from inside the manager's own failure handling. The manager
  // must therefore let go of the old request before it runs the completion; clearing afterwards
  // would wipe the new one, and granted would stay 0.
  ASSERT_TRUE(ads.ShowInterstitial([&] { placed = ads.ShowRewarded(grant, "RV"); }, "IV"));
  p->Raise(QAdType::Interstitial, QAdEvent::AdShowFailed, "iv");
  ASSERT_TRUE(placed) << "the completion ran and asked for a video";
  p->Raise(QAdType::Rewarded, QAdEvent::AdStart, "rv");
  p->Raise(QAdType::Rewarded, QAdEvent::AdReward, "rv");
  EXPECT_EQ(granted, 1) << "the new request kept its completion";
}

TEST_F(AdManager, InterstitialsCoolDownForTenSecondsOfRealTime) {
  Ready(QAdType::Interstitial, "iv");
  int done = 0;
  ASSERT_TRUE(ads.ShowInterstitial([&] { ++done; }, "IV"));
  env.World().SetTimeScale(0.01f);  // slow motion does not stretch the cooldown
  PlayInterstitial();
  EXPECT_EQ(done, 1);
  EXPECT_TRUE(ads.isIVCD);
  // The unit is ready again, so only the cooldown can explain why the next request shows nothing.
  Ready(QAdType::Interstitial, "iv");
  env.Run(5);
  tracked.clear();
  // During the cooldown the request answers true and completes at once without an ad, so the
  // caller's flow is not held up.
  EXPECT_TRUE(ads.ShowInterstitial([&] { ++done; }, "IV"));
  EXPECT_EQ(done, 2);
  EXPECT_EQ(p->shows.size(), 1u);
  EXPECT_EQ(tracked, (std::vector<std::string>{"ad_analysis (id=IV, name=IV_InCold, type=1)"}));
  // 5 + 6 = 11 s have now passed. Counted in slowed game time that would be 0.11 s, and the
  // cooldown would still be on.
  env.Run(6);
  EXPECT_FALSE(ads.isIVCD);
  EXPECT_TRUE(ads.ShowInterstitial([&] { ++done; }, "IV"));
  EXPECT_EQ(p->shows.size(), 2u);
}

TEST_F(AdManager, ANotReadyInterstitialCompletesAtOnceAndTracksInThatOrder) {
  int done = 0;
  EXPECT_FALSE(ads.ShowInterstitial([&] { ++done; }, "IV"));
  EXPECT_EQ(done, 1);
  // IV_OK is tracked although no ad played, and ahead of the two entries about the missing ad. By
  // itself it does not mean that an interstitial was on screen.
  EXPECT_EQ(tracked, (std::vector<std::string>{"ad_analysis (id=IV, name=IV_OK, type=1)",
                                               "ad_analysis (id=IV, name=IV_NoFill, type=0)",
                                               "noads (id=IV, type=0)"}));
}

TEST_F(AdManager, PassSwitchesCompleteAtOnceTrackNothingAndAreStored) {
  auto& menus = Quarto::QDebug::MenuList();
  auto find = [&](const std::string& label) {
    for (auto& m : menus)
      if (m.Text == label) return &m;
    // The cast gives both returns the same type, which a lambda with a deduced return type
    // requires.
    return static_cast<Quarto::DebugMenu*>(nullptr);
  };
  ASSERT_NE(find("广告测试切换"), nullptr);
  for (const char* label : {"插屏免广告", "激励免广告"}) {
    Quarto::DebugMenu* entry = find(label);
    ASSERT_NE(entry, nullptr) << label;
    // The value is set before the click, since the handler is given the entry and works from its
    // state.
    entry->Value = true;
    entry->OnClick(*entry);
    EXPECT_EQ(entry->Caption(), std::string(label) + ":True");
  }
  EXPECT_EQ(env.Prefs().GetInt("QSDKAd_IsIVPass"), 1);
  EXPECT_EQ(env.Prefs().GetInt("QSDKAd_IsRVPass"), 1);
  // No unit was made ready, so the true answers and the completions come from the switches alone.
  EXPECT_TRUE(ads.ShowRewarded(grant, "RV"));
  int done = 0;
  EXPECT_TRUE(ads.ShowInterstitial([&] { ++done; }, "IV"));
  EXPECT_EQ(granted, 1);
  EXPECT_EQ(done, 1);
  EXPECT_TRUE(tracked.empty());
  EXPECT_TRUE(p->shows.empty());
}

TEST_F(AdManager, BannerAndMRecShowWithoutCallingAnythingBack) {
  EXPECT_TRUE(ads.PlayBanner());
  EXPECT_TRUE(ads.ShowMRec());
  EXPECT_TRUE(ads.HideMRec());
  EXPECT_EQ(p->shows, (std::vector<std::string>{"b", "m"}));
  EXPECT_TRUE(tracked.empty());
}

TEST_F(AdManager, TheManagerLoadsBothVideosWhenThePlatformIsReady) {
  p->OnInit();
  // The interstitial is asked for first. Banner and MRec are not loaded here.
  EXPECT_EQ(p->loads, (std::vector<std::string>{"iv", "rv"}));
}

TEST(AdManagerBeforeInit, RequestsAnswerFalseAndShowNothing) {
  sdk_test::Env env;
  Quarto::QAdMgrEx ads;
  int done = 0;
  // The qualified name calls the base class's form directly, without a tag and without virtual
  // dispatch.
  EXPECT_FALSE(ads.QAdMgr::ShowInterstitial([&] { ++done; }));
  EXPECT_FALSE(ads.QAdMgr::ShowRewarded([&] { ++done; }));
  EXPECT_FALSE(ads.ShowBanner());
  // Before Init the completion is dropped, unlike a not-ready interstitial after Init, which
  // completes at once.
  EXPECT_EQ(done, 0);
}

}  // namespace
