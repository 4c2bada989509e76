// End to end in an offscreen window: a reward button's request goes through the facade to the
// simulated network, whose house ad covers the game with game time stopped until the player
// clicks its close button, through scripted mouse input. The pictures are kept in
// $HUNTER_PICTURE_DIR when that is set, for looking at.

#include <gtest/gtest.h>

#include <functional>

#include "core/events/event_center.h"
#include "core/game_manager.h"
#include "engine/input/input_system.h"
#include "engine/render/camera.h"
#include "engine/render/image.h"
#include "engine/render/render_system.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/window/window.h"
#include "picture_regions.h"
#include "player_pointer.h"
#include "sdk/platform/ad_network.h"
#include "sdk/root/sdk.h"
#include "sdk_test_env.h"
#include "support/offscreen.h"

namespace {

using engine::Color;
using engine::render::Image;
using sdk_test::Count;
using sdk_test::Golden;
using sdk_test::Light;
using sdk_test::Near;
using sdk_test::Region;
using sdk_test::White;

constexpr Color kBehindClear{0.85f, 0.1f, 0.1f, 1};  // the game's camera: red
constexpr Color kRewardButton{0.1f, 0.2f, 0.9f, 1};  // the game's reward button: blue
constexpr Color kBackdrop{0.05f, 0.08f, 0.06f, 1};   // the house ad's backdrop

class RewardedAdPicture : public ::testing::Test {
 protected:
  static constexpr int kWidth = 480;
  static constexpr int kHeight = 270;

  RewardedAdPicture() {
    // The ad waits for the player's click.
    engine::platform::BuildSettings::Default().Set("ads.auto_close_seconds", "0");
  }

  bool OpenWindow() {
    render_ = testing_support::DrawOffscreen(env.World(), kWidth, kHeight);
    return render_ != nullptr;
  }

  // The game behind the ad: a red sky and a blue reward button in the middle of its screen.
  void BuildGame() {
    auto* camera = env.World().CreateObject("Main Camera")->AddComponent<engine::render::Camera>();
    camera->clearFlags = engine::render::ClearFlags::SolidColor;
    camera->backgroundColor = kBehindClear;
    engine::SceneObject* canvas = env.World().CreateObject("GameCanvas");
    canvas->AddComponent<engine::ui::RectTransform>();
    canvas->AddComponent<engine::ui::CanvasScaler>();
    canvas->AddComponent<engine::ui::Canvas>();
    engine::SceneObject* button = env.World().CreateObject("RewardButton");
    button->SetParent(canvas, false);
    auto* rect = button->AddComponent<engine::ui::RectTransform>();
    rect->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    rect->SetSizeDelta({900, 400});
    button->AddComponent<engine::ui::Image>()->color = kRewardButton;
    button->AddComponent<engine::ui::Button>()->onClick.AddListener(
        [] { core::GameManager::Instance()->ShowRewardAD(6); });
    rewardButton_ = button;
    core::EventCenter::AddListener(core::EventTypeEnum::AdFreeMoney,
                                   core::CallBack<>(std::function<void()>([this] { ++rewards_; })));
    env.World().CreateObject("SDK")->AddComponent<Quarto::SDK>();
  }

  // A copy of the frame just drawn.
  Image Picture(const char* name) { return sdk_test::Picture(*render_, name); }

  // Regions of the house ad on this screen (1920 x 1080 reference units at a quarter).
  static constexpr Region kClose{kWidth - 36, kHeight - 36, kWidth - 9, kHeight - 9};
  static constexpr Region kTitle{kWidth / 2 - 175, kHeight / 2 + 20, kWidth / 2 + 175, kHeight / 2 + 70};
  static constexpr Region kCountdown{kWidth / 2 - 75, kHeight / 2 - 62, kWidth / 2 + 75, kHeight / 2 - 38};

  static bool Behind(Color c) { return Near(c, kBehindClear, 0.15f) || Near(c, kRewardButton, 0.15f); }

  sdk_test::Env env;
  engine::render::RenderSystem* render_ = nullptr;
  engine::SceneObject* rewardButton_ = nullptr;
  int rewards_ = 0;
};

TEST_F(RewardedAdPicture, TheHouseAdCoversTheStoppedGameUntilItsCloseButtonIsClicked) {
  if (!OpenWindow()) GTEST_SKIP() << "no offscreen GL context could be made";
  BuildGame();
  env.Run(3);  // the network starts and fills its units
  auto& network = Quarto::platform::AdNetwork::Current();
  ASSERT_TRUE(network.IsRewardedAdReady("rv-unit"));
  const Image before = Picture("rewarded_ad_0_game");
  ASSERT_EQ(before.width, kWidth);
  ASSERT_TRUE(Near(before.Average(0, 0, 40, 40), kBehindClear)) << "the game draws behind";
  ASSERT_TRUE(Near(before.Average(kWidth / 2 - 20, kHeight / 2 - 20, kWidth / 2 + 20, kHeight / 2 + 20),
                   kRewardButton));

  sdk_test::Click(env, *rewardButton_);
  env.Run(0.08f);
  ASSERT_TRUE(network.IsShowingFullscreen());
  const double stoppedAt = env.World().Time().time;
  const Image showing = Picture("rewarded_ad_1_showing");
  EXPECT_EQ(Count(showing, {0, 0, kWidth, kHeight}, Behind), 0) << "nothing of the game shows through";
  for (Region corner :
       {Region{0, 0, 60, 40}, Region{kWidth - 60, 0, kWidth, 40}, Region{0, kHeight - 40, 60, kHeight}})
    EXPECT_TRUE(Near(showing.Average(corner.x0, corner.y0, corner.x1, corner.y1), kBackdrop));
  EXPECT_GT(Count(showing, kTitle, Golden), 100) << "the game's own title";
  EXPECT_GT(Count(showing, kCountdown, Light), 3) << "the countdown";
  EXPECT_TRUE(Near(showing.Average(kClose.x0, kClose.y0, kClose.x1, kClose.y1), kBackdrop))
      << "no close button yet";
  EXPECT_EQ(rewards_, 0);

  env.Run(1.0f);  // the video has run its length
  ASSERT_TRUE(network.IsShowingFullscreen());
  EXPECT_EQ(env.World().Time().time, stoppedAt) << "game time stands still behind the ad";
  const Image earned = Picture("rewarded_ad_2_reward_earned");
  EXPECT_FALSE(Near(earned.Average(kClose.x0, kClose.y0, kClose.x1, kClose.y1), kBackdrop));
  EXPECT_GT(Count(earned, kClose, White), 5) << "the close button's cross";
  EXPECT_GT(Count(earned, kCountdown, Light), Count(showing, kCountdown, Light)) << "\"Reward earned\"";
  EXPECT_EQ(Count(earned, {0, 0, kWidth, kHeight}, Behind), 0);
  EXPECT_EQ(rewards_, 1) << "granted on the network's reward report";

  engine::SceneObject* close = env.World().Find("HouseAd(Clone)")->FindDescendant("Close");
  ASSERT_TRUE(close && close->ActiveInHierarchy());
  sdk_test::Click(env, *close);
  env.Run(0.08f);
  EXPECT_FALSE(network.IsShowingFullscreen());
  EXPECT_EQ(env.World().Time().scale, 1.0f);
  EXPECT_GT(env.World().Time().time, stoppedAt) << "the game runs again";
  EXPECT_EQ(rewards_, 1) << "one video, one reward";
  const Image after = Picture("rewarded_ad_3_game_again");
  EXPECT_TRUE(Near(after.Average(0, 0, 40, 40), kBehindClear));
}

}  // namespace
