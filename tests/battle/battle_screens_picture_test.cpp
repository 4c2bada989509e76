// Offscreen pictures of the battle screens on a real land stage, checked by region rather
// than by pixel: the HUD's score bar, bullet row and texts where the layout puts them, the
// success screen's panel and buttons, the fail screen's free continue. Kept in
// $HUNTER_PICTURE_DIR when that is set, for looking at.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "battle/hud/battle_panel.h"
#include "battle/results/success_panel.h"
#include "core/events/event_center.h"
#include "core/game_manager.h"
#include "core/ui/ui_manager.h"
#include "engine/core/resources.h"
#include "engine/core/world.h"
#include "engine/render/image.h"
#include "engine/render/render_system.h"
#include "engine/ui/button.h"
#include "engine/window/window.h"
#include "hunt/spawner/wave_manager.h"
#include "hunt/stage/stage_start.h"
#include "support/offscreen.h"
#include "support/temp_data_dir.h"

namespace battle_test {
namespace {

// A portrait window of half the reference size: one pixel is two canvas units.
constexpr int kWidth = 540;
constexpr int kHeight = 960;

float Brightness(engine::Color c) { return (c.r + c.g + c.b) / 3; }

class BattlePicture : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!engine::resources::Find("Sprites/coin", {".png"}))
      GTEST_SKIP() << "the generated sprites are not built (generated_content)";
    core::EventCenter::ClearForTests();
    if (!testing_support::OpenOffscreenWindow(kWidth, kHeight))
      GTEST_SKIP() << "no offscreen GL context could be made";
    ASSERT_TRUE(world_.LoadScene("Main"));
    world_.Step(0.02f);
    core::UIManager::Instance()->PopPanel("FirstPurchasePanel(Clone)");  // the start-up gift, declined
  }
  void TearDown() override { core::EventCenter::ClearForTests(); }

  // Drawing every frame is slow in a sanitizer build: the stage plays headless and the window
  // comes a few frames before the picture (its first frames lay the UI out for its size).
  void Attach() {
    render_ = testing_support::DrawOffscreen(world_, kWidth, kHeight);
    ASSERT_TRUE(render_);
  }

  void Play(int stage) {
    hunt::StageOptions options;
    options.stage = stage;
    options.weapon = 0;
    ASSERT_TRUE(hunt::StartStageFromCommandLine(world_, options));
    Run(0.1f);  // the HUD starts listening, the gun is loaded
  }
  void Run(float seconds) {
    for (float t = 0; t < seconds; t += 0.02f) world_.Step(0.02f);
  }
  const engine::render::Image& Picture(const std::string& name) {
    const engine::render::Image& picture = render_->LastFrame();
    if (const char* dir = std::getenv("HUNTER_PICTURE_DIR"))
      engine::render::WritePng(picture, std::filesystem::path(dir) / (name + ".png"));
    return picture;
  }
  // The mean colour of a rectangle given in canvas units from the top-left corner.
  static engine::Color Region(const engine::render::Image& p, float left, float top, float width,
                              float height) {
    const float s = static_cast<float>(kWidth) / 1080;
    const int x0 = static_cast<int>(left * s), x1 = static_cast<int>((left + width) * s);
    const int y1 = kHeight - static_cast<int>(top * s), y0 = kHeight - static_cast<int>((top + height) * s);
    return p.Average(x0, y0, x1, y1);
  }
  // The pixels of a rectangle (canvas units from the top-left corner) that pass a test.
  template <class Test>
  static int Count(const engine::render::Image& p, float left, float top, float width, float height,
                   Test test) {
    const float s = static_cast<float>(kWidth) / 1080;
    int count = 0;
    for (int x = static_cast<int>(left * s); x < static_cast<int>((left + width) * s); ++x)
      for (int y = kHeight - static_cast<int>((top + height) * s); y < kHeight - static_cast<int>(top * s);
           ++y)
        count += test(p.Pixel(x, y)) ? 1 : 0;
    return count;
  }
  // Whether the rectangle holds both near-white and dark pixels (a white text over its plate).
  static bool HasText(const engine::render::Image& p, float left, float top, float width, float height) {
    return Count(p, left, top, width, height, [](engine::Color c) { return Brightness(c) > 0.9f; }) > 0 &&
           Count(p, left, top, width, height, [](engine::Color c) { return Brightness(c) < 0.25f; }) > 0;
  }
  static bool Gold(engine::Color c) { return c.r > 0.75f && c.g > 0.55f && c.b < 0.35f; }

  testing_support::TempDataDir dir_;
  engine::World world_;
  engine::render::RenderSystem* render_ = nullptr;
};

TEST_F(BattlePicture, TheHudShowsTheFilledScoreBarTheBulletRowAndItsCount) {
  Play(1);
  core::EventCenter::Broadcast<int>(core::EventTypeEnum::AddScore,
                                    hunt::WaveManager::_instance->sumAttack / 2);  // half the goal
  Run(1.4f);
  Attach();
  Run(0.2f);
  const engine::render::Image& p = Picture("hud");
  // The bar (720 x 48 at the top centre): its left half gold, its right half the dark track.
  const engine::Color filled = Region(p, 200, 160, 300, 28);
  const engine::Color empty = Region(p, 640, 160, 200, 28);
  EXPECT_GT(filled.r, 0.6f);
  EXPECT_GT(filled.r, filled.b + 0.2f) << "gold";
  EXPECT_LT(Brightness(empty), Brightness(filled) - 0.15f);
  // The bullet row at the bottom left: a dark plate with the count written on it.
  EXPECT_TRUE(HasText(p, 54, 1920 - 190, 160, 56)) << "the now/total count";
  const engine::Color icons = Region(p, 54, 1920 - 114, 12 * 26, 66);
  EXPECT_GT(Brightness(icons), Brightness(Region(p, 54 + 20 * 26, 1920 - 114, 200, 66)) + 0.05f)
      << "twelve bullet icons, then the empty plate";
}

TEST_F(BattlePicture, TheSuccessScreenShowsItsPanelStarsAndButtons) {
  Play(1);
  core::EventCenter::Broadcast<int>(core::EventTypeEnum::AddScore, hunt::WaveManager::_instance->sumAttack);
  Run(5.8f);  // the stars, the success screen and its star show
  Attach();
  Run(0.2f);
  const engine::render::Image& p = Picture("success");
  const engine::Color wood = Region(p, 140, 1100, 120, 60);  // the panel's left edge, beside the reward
  EXPECT_GT(wood.r, wood.b + 0.1f) << "the wooden panel";
  const engine::Color star = Region(p, 540 - 40, 960 - 290 - 40, 80, 80);  // the middle star
  EXPECT_GT(star.r, 0.6f);
  EXPECT_GT(star.g, star.b + 0.2f) << "a gold star";
  const engine::Color collect = Region(p, 540 - 200, 960 + 400 - 40, 120, 80);
  EXPECT_GT(collect.g, collect.r + 0.1f) << "the green collect button";
  EXPECT_TRUE(HasText(p, 540 - 200, 960 + 400 - 50, 400, 100)) << "its label";
}

TEST_F(BattlePicture, CollectedCoinsFlyToTheMoneyCounterAtTheTopRight) {
  Play(1);
  core::EventCenter::Broadcast<int>(core::EventTypeEnum::AddScore, hunt::WaveManager::_instance->sumAttack);
  Run(6.0f);
  auto* success = dynamic_cast<battle::SuccessPanel*>(core::UIManager::Instance()->Top());
  ASSERT_NE(success, nullptr);
  Attach();
  Run(0.1f);
  success->btn_Get->Press();
  Run(0.3f);  // the burst, before the coins leave for the counter
  const engine::render::Image& p = Picture("coins");
  const engine::Color counter = Region(p, 1080 - 40 - 380 + 20, 50, 70, 70);  // the counter's coin icon
  EXPECT_GT(counter.r, counter.b + 0.25f) << "a gold coin on the counter's plate";
  EXPECT_GT(Count(p, 1080 - 300, 40, 250, 100, Gold), 100) << "the money written beside it, in gold";
  // Without a pointer nothing is selected, so the coins burst from the middle of the screen.
  EXPECT_GT(Count(p, 540 - 110, 960 - 110, 220, 220, Gold), 500) << "coins in the middle";
}

TEST_F(BattlePicture, TheFailScreenOfStageTwoShowsTheFreeContinue) {
  Play(2);
  Run(0.5f);
  core::GameManager::Instance()->SetBulletNumber(0);
  Run(2.8f);
  Attach();
  Run(0.2f);
  const engine::render::Image& p = Picture("fail");
  const engine::Color panel = Region(p, 140, 960, 80, 80);
  EXPECT_LT(Brightness(panel), 0.25f) << "the dark panel";
  const engine::Color free = Region(p, 540 - 220, 960 + 130 - 40, 100, 80);
  EXPECT_GT(free.g, free.r + 0.1f) << "the green free continue";
  EXPECT_TRUE(HasText(p, 540 - 250, 960 + 130 - 70, 500, 100)) << "its label";
}

}  // namespace
}  // namespace battle_test
