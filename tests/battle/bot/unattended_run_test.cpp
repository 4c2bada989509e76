// How an unattended run ends: a replay whose input runs out before the stage is decided waits
// for the verdict, then ends as a timeout; a bot run's screenshot is the frame it ended on.

#include <filesystem>

#include "bot_fixture.h"
#include "engine/input/input_script.h"
#include "engine/input/input_system.h"
#include "engine/render/render_system.h"
#include "support/offscreen.h"

namespace battle::testing {
namespace {

TEST_F(BotStage, AReplayWhoseInputRunsOutUndecidedWaitsForTheVerdictThenEndsAsATimeout) {
  ASSERT_TRUE(Start(1, 7, false));
  engine::input::InputScript script;
  script.Tap(0.5, 640, 360);  // a glance at the scope, no shot
  world_.GetSystem<engine::input::InputSystem>().PlayScript(script);
  int frames = 0;
  while (!report_->EndRequested() && frames < 3000) {
    world_.Step(0.02f);
    ++frames;
  }
  EXPECT_TRUE(report_->EndRequested());
  EXPECT_NEAR(frames * 0.02f, 0.52f + StageReport::kVerdictWaitSeconds, 0.1f);
  EXPECT_EQ(report_->Line().rfind("stage 1: timeout", 0), 0u) << report_->Line();
}

TEST_F(BotStage, ABotRunsScreenshotIsTheFrameItEndedOn) {
  ASSERT_TRUE(Start(1, 7, true));
  RunToEnd();  // headless: decided, and the bot has collected
  ASSERT_TRUE(report_->Decided()) << report_->Line();
  engine::render::RenderSystem* render = testing_support::DrawOffscreen(world_, 320, 180);
  if (!render) GTEST_SKIP() << "no offscreen GL context could be made";
  const auto file = dataDir_.Path() / "last.png";
  render->RequestScreenshot(file, 30000);  // the bot's frame cap, which the run never reaches
  while (!report_->EndRequested()) world_.Step(0.02f);
  const std::vector<uint8_t> lastFrame = render->LastFrame().rgba;
  EXPECT_FALSE(std::filesystem::exists(file));
  world_.SendApplicationQuit();
  ASSERT_TRUE(std::filesystem::exists(file));
  EXPECT_EQ(render->LastFrame().rgba, lastFrame) << "the picture written is the frame the run ended on";
}

}  // namespace
}  // namespace battle::testing
