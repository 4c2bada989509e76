#include "sdk/platform/ad_network.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/input/input.h"
#include "engine/input/input_system.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "fake_ad_platform.h"
#include "sdk/ads/q_max_ad_impl.h"
#include "sdk/root/q_sdk_behaviour.h"
#include "player_pointer.h"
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

// Counts the frames in which game code could have reacted to the player.
class InputWatcher : public engine::Behaviour {
 public:
  int framesHeard = 0;
  void Update() override {
    using namespace engine::input;
    bool heard = AnyKey() || AnyKeyDown() || TouchCount() > 0 || GetMouseButtonUp(0) ||
                 GetAxisRaw("Horizontal") != 0 || GetAxis("Mouse X") != 0 || Gamepad().connected;
    if (heard) ++framesHeard;
  }
};

class SimulatedNetwork : public ::testing::Test {
 protected:
  SimulatedNetwork() {
    root = env.World().CreateObject("SDK")->AddComponent<sdk_test::BareRoot>();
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
  gameButton->AddComponent<engine::ui::RectTransform>()->SetAnchors({0, 0}, {1, 1});
  gameButton->AddComponent<engine::ui::Image>();
  gameButton->AddComponent<engine::ui::Button>()->onClick.AddListener([&] { ++gameClicks; });
  auto& input = env.World().GetSystem<engine::input::InputSystem>();
  auto max = Bind();
  env.Run(0.1f);
  max->LoadAd(Quarto::QAdType::Rewarded);
  env.Run(0.1f);
  ASSERT_TRUE(max->ShowAd(Quarto::QAdType::Rewarded, "RV"));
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

  const engine::Vector2 button = sdk_test::CentreOf(*close);
  input.PlayScript(engine::input::InputScript()
                       .At(0, InputEvent::MouseMove(button.x, button.y))
                       .Tap(0.04, button.x, button.y));
  env.Run(0.2f);
  EXPECT_FALSE(network.IsShowingFullscreen()) << "the scripted click reached the close button";
  EXPECT_NE(std::find(listener.calls.begin(), listener.calls.end(), "closed rv-unit "), listener.calls.end());
  EXPECT_EQ(game->framesHeard, 0) << "not even the click that closed the ad";

  input.PlayScript(engine::input::InputScript().Press(0, engine::input::KeyCode::G));
  env.Run(0.1f);
  EXPECT_GT(game->framesHeard, 0) << "the game hears the player again";
}

}  // namespace
