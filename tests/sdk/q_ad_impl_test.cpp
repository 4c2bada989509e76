/*
 * Tests the rules the ad layer keeps for each unit between a request and the network's reports:
 * when it loads, retries, shows, refuses and tells its listener. Each test makes requests on the
 * layer, raises events through the fake platform, and compares the recorded network calls and
 * listener calls. Time passes only through env.Run, so the retry delay is measured exactly.
 */
#include "sdk/ads/q_ad_impl.h"

#include <gtest/gtest.h>

#include "fake_ad_platform.h"
#include "sdk_test_env.h"

namespace {

using Quarto::QAdEvent;
using Quarto::QAdType;
using sdk_test::FakeAdPlatform;

class AdPlatformLayer : public ::testing::Test {
 protected:
  AdPlatformLayer() {
    root = env.World().CreateObject("root")->AddComponent<engine::Behaviour>();
    layer = std::make_unique<FakeAdPlatform>(*root);
    layer->SetListener(&listener);
  }
  // Declared first and so destroyed last: the layer is built on a behaviour that lives in this
  // world.
  sdk_test::Env env;
  engine::Behaviour* root;
  std::unique_ptr<FakeAdPlatform> layer;
  sdk_test::RecordingListener listener;
};

// A platform whose configuration gave a rewarded unit only.
class RewardedOnlyPlatform : public FakeAdPlatform {
 public:
  using FakeAdPlatform::FakeAdPlatform;
  // Opens the protected unit table to the test, so that a type can lose its unit after
  // construction.
  void Forget(QAdType type) { _DefaultAdUnitId.erase(type); }
};

TEST_F(AdPlatformLayer, AShowOfATypeWithoutAUnitAnswersNotReadyToTheListener) {
  RewardedOnlyPlatform partial(*root);
  partial.SetListener(&listener);
  for (QAdType type : {QAdType::Interstitial, QAdType::Banner, QAdType::MRec}) partial.Forget(type);
  EXPECT_FALSE(partial.ShowAd(QAdType::Interstitial, "RIV"));
  EXPECT_FALSE(partial.ShowAd(QAdType::Banner, "Banner"));
  EXPECT_FALSE(partial.LoadAd(QAdType::Interstitial));
  // The double space is the empty unit name. The refused load adds no entry: it answers false and
  // tells the listener nothing.
  EXPECT_EQ(listener.calls, (std::vector<std::string>{"notready  RIV", "notready  Banner"}));
  EXPECT_TRUE(partial.shows.empty());
  EXPECT_TRUE(partial.loads.empty());
}

TEST_F(AdPlatformLayer, AFailedLoadIsRetriedAfterTenSecondsWithOnePendingReload) {
  EXPECT_TRUE(layer->LoadAd(QAdType::Rewarded));
  layer->Raise(QAdType::Rewarded, QAdEvent::AdLoadedFail, "rv");
  env.Run(4);
  // The second failure comes at 4 s and must not restart the wait. At 4 + 5.9 = 9.9 s there is
  // still one load, and at 10.1 s there are two, so the delay counts from the first failure.
  layer->Raise(QAdType::Rewarded, QAdEvent::AdLoadedFail, "rv");
  EXPECT_TRUE(layer->HasPendingReload("rv"));
  EXPECT_FALSE(layer->LoadAd(QAdType::Rewarded, "rv", true));
  env.Run(5.9f);
  EXPECT_EQ(layer->loads.size(), 1u);
  env.Run(0.2f);
  EXPECT_EQ(layer->loads.size(), 2u);
  EXPECT_FALSE(layer->HasPendingReload("rv"));
  EXPECT_TRUE(layer->IsLoading("rv"));
  // A timer of the second failure's own would have fired at 14 s. This run goes past that and
  // finds no third load.
  env.Run(11);
  EXPECT_EQ(layer->loads.size(), 2u);
}

TEST_F(AdPlatformLayer, ALoadWithoutDelayReplacesThePendingReload) {
  layer->LoadAd(QAdType::Rewarded);
  layer->Raise(QAdType::Rewarded, QAdEvent::AdLoadedFail, "rv");
  EXPECT_TRUE(layer->LoadAd(QAdType::Rewarded));
  EXPECT_FALSE(layer->HasPendingReload("rv"));
  env.Run(11);
  // The two loads are the first and the immediate one; had the reload stayed pending, a third
  // could have followed at 10 s.
  EXPECT_EQ(layer->loads.size(), 2u);
}

TEST_F(AdPlatformLayer, ALoadForAUnitThatIsLoadedOrLoadingAsksTheNetworkNothing) {
  EXPECT_TRUE(layer->LoadAd(QAdType::Interstitial));
  EXPECT_FALSE(layer->LoadAd(QAdType::Interstitial));
  layer->Raise(QAdType::Interstitial, QAdEvent::AdLoaded, "iv");
  EXPECT_FALSE(layer->LoadAd(QAdType::Interstitial));
  EXPECT_EQ(layer->loads.size(), 1u);
}

TEST_F(AdPlatformLayer, AShownAdIsReplacedWhenItCloses) {
  layer->LoadAd(QAdType::Interstitial);
  layer->Raise(QAdType::Interstitial, QAdEvent::AdLoaded, "iv");
  EXPECT_TRUE(layer->ShowAd(QAdType::Interstitial, "IV"));
  layer->Raise(QAdType::Interstitial, QAdEvent::AdStart, "iv");
  EXPECT_TRUE(layer->IsPlaying("iv"));
  layer->Raise(QAdType::Interstitial, QAdEvent::AdClose, "iv");
  EXPECT_FALSE(layer->IsPlaying("iv"));
  // The close itself asks for the next ad, with no call from the test. AdStart had already used up
  // the shown one.
  EXPECT_EQ(layer->loads.size(), 2u);
  EXPECT_EQ(listener.calls.back(), "closed iv IV");
}

TEST_F(AdPlatformLayer, AShowRequestWhileTheUnitIsOnScreenAnswersFalseAndSaysNothing) {
  layer->ready["rv"] = true;
  ASSERT_TRUE(layer->ShowAd(QAdType::Rewarded, "RV"));
  layer->Raise(QAdType::Rewarded, QAdEvent::AdStart, "rv");
  // AdStart cleared the flag. Setting it again makes sure that the refusal comes from the unit
  // being on screen and not from a missing ad.
  layer->ready["rv"] = true;
  size_t heard = listener.calls.size();
  EXPECT_FALSE(layer->ShowAd(QAdType::Rewarded, "RIV"));
  EXPECT_EQ(listener.calls.size(), heard);
  // The refused request must not overwrite the tag, or the reward and close of the running ad
  // would be reported under "RIV".
  EXPECT_EQ(layer->Tag("rv"), "RV");
}

TEST_F(AdPlatformLayer, ANotReadyUnitIsReportedBeforeTheRequestAnswers) {
  EXPECT_FALSE(layer->ShowAd(QAdType::Rewarded, "RV"));
  ASSERT_FALSE(listener.calls.empty());
  // The listener is called inside ShowAd, so the report is there by the time the false answer
  // returns.
  EXPECT_EQ(listener.calls.back(), "notready rv RV");
  EXPECT_TRUE(layer->shows.empty());
}

TEST_F(AdPlatformLayer, BannerAndMRecAreAlwaysReadyAndRaiseNoEvents) {
  // No load comes first: these two types can be shown straight away.
  EXPECT_TRUE(layer->ShowAd(QAdType::Banner, "Banner"));
  EXPECT_TRUE(layer->ShowAd(QAdType::MRec, "MRec"));
  EXPECT_TRUE(layer->HideAd(QAdType::Banner));
  EXPECT_EQ(layer->shows, (std::vector<std::string>{"b", "m"}));
  EXPECT_EQ(layer->hides, (std::vector<std::string>{"b"}));
  EXPECT_TRUE(listener.calls.empty());
}

TEST_F(AdPlatformLayer, AfterTheRewardTheUnitsTagIsGone) {
  layer->ready["rv"] = true;
  layer->ShowAd(QAdType::Rewarded, "RV");
  layer->Raise(QAdType::Rewarded, QAdEvent::AdStart, "rv");
  layer->Raise(QAdType::Rewarded, QAdEvent::AdReward, "rv");
  layer->Raise(QAdType::Rewarded, QAdEvent::AdClose, "rv");
  EXPECT_EQ(listener.calls[listener.calls.size() - 2], "rewarded rv RV");
  // The reward clears the tag, so the close that follows carries an empty one. Code that handles
  // closes cannot count on the tag after a reward.
  EXPECT_EQ(listener.calls.back(), "closed rv ");
}

TEST_F(AdPlatformLayer, EventsForAnUnknownUnitChangeNothingAndAreLogged) {
  engine::log::Capture log;
  layer->Raise(QAdType::Rewarded, QAdEvent::AdStart, "someone-else");
  EXPECT_TRUE(listener.calls.empty());
  EXPECT_FALSE(layer->IsPlaying("someone-else"));
  EXPECT_TRUE(log.Contains("unknown ad unit"));
  EXPECT_TRUE(
      log.Contains(engine::log::Level::Info,
                   "OnAdPlatformEvent: adType:Rewarded, adEvent:AdStart, adUnitId:someone-else, adUserId:"));
  // Two entries are expected: the event itself at Info level, then the complaint about the unit at
  // Error level.
  EXPECT_TRUE(log.Contains(engine::log::Level::Error, "unknown ad unit"));
}

}  // namespace
