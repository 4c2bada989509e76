/*
 * Drives the ad layer against the simulated network in a stepped test world, and checks what the
 * listener, the log, the scene and the game's own code get to see. A test makes a layer on the
 * fixture's root, runs frames so that initialisation and loads can finish, then asks the layer or
 * AdNetwork::Current() for the outcome. The listener keeps its calls as texts in order, so the
 * last entry is the latest report. Tests that change build settings do so before the layer is
 * made.
 */
#include "sdk/platform/ad_network.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/input/input.h"
#include "engine/input/input_system.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "fake_ad_platform.h"
#include "player_pointer.h"
#include "sdk/ads/q_max_ad_impl.h"
#include "sdk/platform/house_ad_strip.h"
#include "sdk/root/q_sdk_behaviour.h"
#include "sdk_test_env.h"

namespace {

using Quarto::platform::AdNetwork;

// Records the application events the paused game receives.
class AppWatcher : public engine::Behaviour {
 public:
  // Kept in order of arrival, because the order is part of what is tested: focus goes before the
  // pause, and comes back after the resume.
  std::vector<std::string> events;
  void OnApplicationFocus(bool focus) override { events.push_back(focus ? "focus" : "unfocus"); }
  void OnApplicationPause(bool paused) override { events.push_back(paused ? "pause" : "resume"); }
};

// Counts the frames in which game code could have reacted to the player.
class InputWatcher : public engine::Behaviour {
 public:
  // Counts frames, not inputs: a frame with several inputs at once adds one.
  int framesHeard = 0;
  void Update() override {
    using namespace engine::input;
    // Asks for each kind of input separately, so that a block which misses one kind still shows.
    // "Mouse X" catches mere pointer movement, and a pad counts as heard as soon as it is
    // connected.
    bool heard = AnyKey() || AnyKeyDown() || TouchCount() > 0 || GetMouseButtonUp(0) ||
                 GetAxisRaw("Horizontal") != 0 || GetAxis("Mouse X") != 0 || Gamepad().connected;
    if (heard) ++framesHeard;
  }
};

// The layer is a local of each test, so it is destroyed before the listener and the world it was
// given pointers to.
class SimulatedNetwork : public ::testing::Test {
 protected:
  SimulatedNetwork() {
    root = env.World().CreateObject("SDK")->AddComponent<sdk_test::BareRoot>();
    watcher = env.World().CreateObject("watcher")->AddComponent<AppWatcher>();
  }
  // The caller owns the layer. The listener is attached before any frame runs, which is how it
  // comes to hear "init".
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
  // A recorded call reads as event, unit and, where one is reported, placement.
  EXPECT_EQ(listener.calls.back(), "loaded rv-unit");
  EXPECT_TRUE(max->IsAdLoaded(Quarto::QAdType::Rewarded));
  // The banner can be shown without a LoadAd call for it, unlike the rewarded ad above.
  EXPECT_TRUE(max->ShowAd(Quarto::QAdType::Banner, "Banner"));
  EXPECT_TRUE(AdNetwork::Current().ViewShown("banner-unit"));
}

TEST_F(SimulatedNetwork, AnUnusableSectionStartsNothingAndEveryShowAnswersNotReady) {
  Quarto::ConfigMax usable = Quarto::ConfigManager::Instance().max;
  Quarto::ConfigMax absent;
  // Has all the unit ids of the usable section and lacks only the key, so it shows that units
  // alone do not start the network.
  Quarto::ConfigMax keyless = usable;
  keyless.SdkKey.clear();
  for (const Quarto::ConfigMax& max : {absent, keyless}) {
    // Both rounds share one listener; without this the exact comparison at the end of the second
    // round would also see the calls of the first.
    listener.calls.clear();
    engine::log::Capture log;
    Quarto::QMaxAdImpl layer(*root, max, std::nullopt);
    layer.SetListener(&listener);
    env.Run(0.1f);
    EXPECT_FALSE(AdNetwork::Current().IsInitialized());
    EXPECT_TRUE(log.Contains("ads are off"));
    for (auto type : {Quarto::QAdType::Interstitial, Quarto::QAdType::Rewarded, Quarto::QAdType::Banner,
                      Quarto::QAdType::MRec})
      EXPECT_FALSE(layer.UnitOf(type)) << Name(type);
    EXPECT_FALSE(layer.ShowAd(Quarto::QAdType::Rewarded, "RV"));
    EXPECT_FALSE(layer.ShowAd(Quarto::QAdType::Interstitial, "RIV"));
    // The two spaces are there because the unit's place in the text is empty: no unit was made. An
    // "init" in the list would fail the comparison too.
    EXPECT_EQ(listener.calls, (std::vector<std::string>{"notready  RV", "notready  RIV"}));
  }
}

TEST_F(SimulatedNetwork, AUnitTheSectionLeavesEmptyIsNotMade) {
  // A copy, so that clearing ids here leaves the shared configuration as it was for other tests.
  Quarto::ConfigMax max = Quarto::ConfigManager::Instance().max;
  max.RewardedAdUnitId.clear();
  max.MRecAdUnitId.clear();
  Quarto::QMaxAdImpl layer(*root, max, std::nullopt);
  layer.SetListener(&listener);
  env.Run(0.1f);
  ASSERT_TRUE(AdNetwork::Current().IsInitialized());
  EXPECT_FALSE(layer.UnitOf(Quarto::QAdType::Rewarded));
  EXPECT_FALSE(layer.UnitOf(Quarto::QAdType::MRec));
  EXPECT_EQ(layer.UnitOf(Quarto::QAdType::Interstitial), "iv-unit");
  EXPECT_TRUE(layer.LoadAd(Quarto::QAdType::Interstitial));
  EXPECT_FALSE(layer.LoadAd(Quarto::QAdType::Rewarded));
  EXPECT_FALSE(layer.ShowAd(Quarto::QAdType::Rewarded, "RV"));
  std::vector<std::string> units;
  // The report is read from the network, not the layer, so a unit created there under an empty id
  // would show up as an extra row.
  for (const auto& report : AdNetwork::Current().DebuggerReport()) units.push_back(report.unit);
  EXPECT_EQ(units, (std::vector<std::string>{"banner-unit", "iv-unit"})) << "no unit with an empty id";
}

TEST_F(SimulatedNetwork, NoFillMakesLoadsFailAndTheLayerRetries) {
  engine::platform::BuildSettings::Default().Set("ads.fill_rate", "0");
  // With a latency of 2 seconds the load is still under way 1.5 seconds after the request, and has
  // failed at 2.5 seconds.
  engine::platform::BuildSettings::Default().Set("ads.load_latency", "2");
  auto max = Bind();
  env.Run(0.1f);
  max->LoadAd(Quarto::QAdType::Interstitial);
  env.Run(1.5f);
  EXPECT_TRUE(max->IsLoading("iv-unit"));
  env.Run(1);
  EXPECT_EQ(listener.calls.back(), "loadfail iv-unit");
  // Checks that a retry is scheduled; the retry itself is not waited for.
  EXPECT_TRUE(max->HasPendingReload("iv-unit"));
}

TEST_F(SimulatedNetwork, AFullScreenAdPausesTheGameUntilItIsClosed) {
  // With 0 the ad does not close by itself, which the five idle seconds further down rely on.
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
  // Taken once the pause has reached the game. The frames run from here on must leave it unchanged
  // until the ad is closed.
  double gameTime = env.World().Time().time;
  EXPECT_FALSE(network.Close());  // no close button before the reward
  engine::SceneObject* screen = env.World().Find("HouseAd(Clone)");
  ASSERT_NE(screen, nullptr);
  // The button exists from the start and is merely inactive, so the same pointer can be checked
  // again after the reward.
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
  // The press takes effect at once: the checks that follow run no frame before they expect the ad
  // gone, the game resumed and the listener told.
  close->GetComponent<engine::ui::Button>()->Press();
  EXPECT_FALSE(network.IsShowingFullscreen());
  EXPECT_EQ(watcher->events, (std::vector<std::string>{"unfocus", "pause", "resume", "focus"}));
  // The trailing space belongs to the text: the close report carries no placement, while
  // "rewarded" above ends in "RV".
  EXPECT_EQ(listener.calls.back(), "closed rv-unit ");
  env.Run(0.1f);
  EXPECT_GT(env.World().Time().time, gameTime);
}

// The text of a debugger overlay's element.
std::string DebuggerText(const char* name) {
  // Call it only while the debugger is on screen, and with the name of an element that has a Text,
  // since neither lookup is checked.
  engine::SceneObject* element = AdNetwork::Current().DebuggerScreen()->FindDescendant(name);
  return element->GetComponent<engine::ui::Text>()->text();
}

TEST_F(SimulatedNetwork, TheMediationDebuggerListsUnitsAndStatesAndFollowsThem) {
  // Keeps the interstitial in "loading" while the debugger opens; the 1.1 seconds run later carry
  // it past the latency to "ready".
  engine::platform::BuildSettings::Default().Set("ads.load_latency", "1");
  auto max = Bind();
  env.Run(0.1f);
  max->LoadAd(Quarto::QAdType::Interstitial);
  engine::log::Capture log;
  max->EnableDebug();
  auto& network = AdNetwork::Current();
  ASSERT_TRUE(network.DebuggerShown());
  EXPECT_TRUE(log.Contains("ads: Interstitial iv-unit loading"));
  EXPECT_TRUE(log.Contains("ads: Banner banner-unit hidden"));
  // The three columns are separate texts whose lines belong together by position: the second lines
  // read iv-unit, Interstitial, loading. The rewarded unit was never loaded in this test and has
  // no row.
  EXPECT_EQ(DebuggerText("Units"), "banner-unit\niv-unit\nmrec-unit\n");
  EXPECT_EQ(DebuggerText("Formats"), "Banner\nInterstitial\nMRec\n");
  EXPECT_EQ(DebuggerText("States"), "hidden\nloading\nhidden\n");
  EXPECT_NE(DebuggerText("Status").find("network initialised, key set, user user-1"), std::string::npos);

  max->ShowAd(Quarto::QAdType::Banner, "Banner");
  env.Run(1.1f);
  EXPECT_EQ(DebuggerText("States"), "shown\nready\nhidden\n") << "the rows follow the units";
  EXPECT_TRUE(env.World().GetSystem<engine::input::InputSystem>().GameInputBlocked()) << "it covers the game";

  network.DebuggerScreen()->FindDescendant("Close")->GetComponent<engine::ui::Button>()->Press();
  EXPECT_FALSE(network.DebuggerShown());
  // The input block is checked only after some frame time, not directly after the press.
  env.Run(0.04f);
  EXPECT_FALSE(env.World().GetSystem<engine::input::InputSystem>().GameInputBlocked());
}

TEST_F(SimulatedNetwork, TheViewsAreMadeHiddenShownHiddenAndGoWithTheLayerAndReportTheirEvents) {
  auto max = Bind();
  env.Run(0.1f);
  auto& network = AdNetwork::Current();
  // This pointer is good only while the layer lives. After max.reset() the test asks the network
  // for the view again instead of using it.
  const Quarto::platform::HouseAdStrip* banner = network.View("banner-unit");
  ASSERT_TRUE(banner && network.View("mrec-unit"));
  EXPECT_FALSE(banner->Shown());
  ASSERT_NE(banner->Strip(), nullptr);
  EXPECT_EQ(banner->Strip()->GetScene(), &env.World().PersistentScene()) << "kept across scene loads";

  engine::log::Capture log;
  EXPECT_TRUE(max->ShowAd(Quarto::QAdType::Banner, "Banner"));
  env.Run(0.1f);
  EXPECT_TRUE(banner->Shown());
  EXPECT_TRUE(log.Contains("adType:Banner, adEvent:AdRevenuePaid, adUnitId:banner-unit, adUserId:Banner"));
  sdk_test::Click(env, *banner->Strip());
  EXPECT_TRUE(log.Contains("adType:Banner, adEvent:AdClick, adUnitId:banner-unit"));
  EXPECT_EQ(std::count(listener.calls.begin(), listener.calls.end(), "init"), 1)
      << "the listener hears nothing of views";
  // The one call is "init"; the banner's revenue and click went to the log alone.
  EXPECT_EQ(listener.calls.size(), 1u);

  EXPECT_TRUE(max->HideAd(Quarto::QAdType::Banner));
  EXPECT_FALSE(banner->Shown());
  EXPECT_FALSE(network.ViewShown("banner-unit"));

  // A Ref can still be asked whether its object exists once that object is destroyed, which a raw
  // pointer cannot. It has to be taken before the layer goes.
  engine::Ref<engine::SceneObject> strip(network.View("mrec-unit")->Strip());
  max.reset();
  env.Run(0.04f);
  EXPECT_EQ(network.View("banner-unit"), nullptr);
  EXPECT_EQ(network.View("mrec-unit"), nullptr);
  EXPECT_FALSE(strip) << "the drawn strip is gone";
}

TEST_F(SimulatedNetwork, BehindAFullScreenAdTheGameHearsNoKeyPadOrPointerButTheCloseButtonDoes) {
  using engine::input::InputEvent;
  engine::platform::BuildSettings::Default().Set("ads.auto_close_seconds", "0");
  auto* game = env.World().CreateObject("Game")->AddComponent<InputWatcher>();
  int gameClicks = 0;  // a button of the game's own UI over the whole screen, under the ad
  engine::SceneObject* canvas = env.World().CreateObject("GameCanvas");
  canvas->AddComponent<engine::ui::RectTransform>();
  canvas->AddComponent<engine::ui::Canvas>();
  engine::SceneObject* gameButton = env.World().CreateObject("GameButton");
  gameButton->SetParent(canvas, false);
  // Anchors from corner to corner stretch the button over the whole canvas, so a tap that got past
  // the ad would raise gameClicks wherever it landed.
  gameButton->AddComponent<engine::ui::RectTransform>()->SetAnchors({0, 0}, {1, 1});
  gameButton->AddComponent<engine::ui::Image>();
  gameButton->AddComponent<engine::ui::Button>()->onClick.AddListener([&] { ++gameClicks; });
  auto& input = env.World().GetSystem<engine::input::InputSystem>();
  auto max = Bind();
  env.Run(0.1f);
  max->LoadAd(Quarto::QAdType::Rewarded);
  env.Run(0.1f);
  ASSERT_TRUE(max->ShowAd(Quarto::QAdType::Rewarded, "RV"));
  // Covers the kinds of input InputWatcher listens for: keys, pad, axes, pointer movement and a
  // tap. D is released and the pad disconnected at 0.4, well within the 1.2 seconds run, so that
  // neither is left over to be heard once the ad is closed.
  input.PlayScript(engine::input::InputScript()
                       .Press(0.04, engine::input::KeyCode::G)
                       .At(0.08, InputEvent::KeyEvent(engine::input::KeyCode::D, true))
                       .At(0.1, InputEvent::Gamepad(true))
                       .At(0.12, InputEvent::Button(engine::input::GamepadButton::South, true))
                       .At(0.14, InputEvent::Axis(engine::input::GamepadAxis::LeftX, 0.9f))
                       .At(0.16, InputEvent::MouseMove(980, 600))
                       .Tap(0.2, 1000, 600, 0.1)
                       .At(0.4, InputEvent::KeyEvent(engine::input::KeyCode::D, false))
                       .At(0.4, InputEvent::Gamepad(false)));
  env.Run(1.2f);
  auto& network = AdNetwork::Current();
  ASSERT_TRUE(network.IsShowingFullscreen());
  engine::SceneObject* close = env.World().Find("HouseAd(Clone)")->FindDescendant("Close");
  ASSERT_TRUE(close->ActiveSelf());
  EXPECT_EQ(game->framesHeard, 0);
  EXPECT_EQ(gameClicks, 0) << "the ad's backdrop takes the pointer";

  // Read from the button itself, so the test does not depend on where the layout puts it.
  const engine::Vector2 button = sdk_test::CentreOf(*close);
  input.PlayScript(engine::input::InputScript()
                       .At(0, InputEvent::MouseMove(button.x, button.y))
                       .Tap(0.04, button.x, button.y));
  env.Run(0.2f);
  EXPECT_FALSE(network.IsShowingFullscreen()) << "the scripted click reached the close button";
  EXPECT_NE(std::find(listener.calls.begin(), listener.calls.end(), "closed rv-unit "), listener.calls.end());
  // Frames go on running after the click within the 0.2 seconds, so this also covers the moments
  // just after the ad has closed.
  EXPECT_EQ(game->framesHeard, 0) << "not even the click that closed the ad";

  // The count was 0 until here, so a rise can only come from this key. It also proves that the
  // zeros above were not those of a watcher that hears nothing.
  input.PlayScript(engine::input::InputScript().Press(0, engine::input::KeyCode::G));
  env.Run(0.1f);
  EXPECT_GT(game->framesHeard, 0) << "the game hears the player again";
}

}  // namespace
