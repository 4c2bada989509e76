#pragma once
// A land stage started as stage select's Play starts it, in the first scene,
// with the aim bot at the keys: the whole game headless, run frame by frame.

#include <gtest/gtest.h>

#include "battle/bot/aim_bot.h"
#include "battle/bot/stage_report.h"
#include "battle/bot/unattended_stage.h"
#include "core/game_manager.h"
#include "engine/core/world.h"
#include "engine/math/random.h"
#include "hunt/stage/stage_start.h"
#include "support/temp_data_dir.h"

namespace battle::testing {

class BotStage : public ::testing::Test {
 protected:
  // Loads the first scene and starts the stage with the weapon (-1: the carried one); false
  // when it could not start.
  bool Start(int stage, uint32_t seed, bool withBot, int weapon = -1) {
    engine::random::Seed(seed);
    if (!world_.LoadScene("Main")) return false;
    hunt::StageOptions options;
    options.stage = stage;
    options.weapon = weapon;
    if (!hunt::StartStageFromCommandLine(world_, options)) return false;
    report_.Reset(AttendStage(world_, stage, withBot));
    return static_cast<bool>(report_);
  }

  // Runs frames until the run asks to end (the verdict is in and the bot is
  // done) or the cap.
  void RunToEnd(int maxFrames = 30000) {
    for (int i = 0; i < maxFrames && !Ended(); ++i) world_.Step(0.02f);
  }

  void Run(float seconds) {
    for (float t = 0; t < seconds; t += 0.02f) world_.Step(0.02f);
  }

  bool Ended() const {
    AimBot* bot = report_ ? report_->GetObject().GetComponent<AimBot>() : nullptr;
    return report_ && report_->Decided() && (!bot || bot->done);
  }

  core::GameManager& Game() { return *core::GameManager::Instance(); }

  testing_support::TempDataDir dataDir_;
  engine::World world_;
  engine::Ref<StageReport> report_;
};

}  // namespace battle::testing
