/*
 * Watches the game state each frame, settles one verdict line for the run and, once ender reports
 * true, asks the runner to quit. Update compares the current state with flags left by the previous
 * frame, so the verdict tests must come before those flags are overwritten.
 */
#include "battle/bot/stage_report.h"

#include "battle/results/fail_panel.h"
#include "battle/stage_context.h"
#include "engine/core/type_registry.h"
#include "engine/runtime/runner.h"
#include "engine/time/time.h"

namespace battle {

void StageReport::Update() {
  ++frames_;
  const core::GameManager& game = Game();
  const bool fail = game.gameState == core::GameState::Fail;
  if (stage == 0 && game.gameState == core::GameState::Battle) stage = game.NowLevel();
  if (!verdict_) {
    if (game.gameState == core::GameState::Success) Decide("success");
    if (game.gameState == core::GameState::Die) Decide("died");
    // Up to kLastFreeStage a first fail stays open: the return to Battle makes continues_ 1, and
    // the next entry into Fail decides.
    if (fail && !wasFail_ && (stage > FailPanel::kLastFreeStage || continues_ > 0)) Decide("fail");
    // Back in the menu without a win: the underwater revive count ran out.
    if (wasBattle_ && game.gameState == core::GameState::Menu) Decide("fail");
  }
  wasBattle_ = game.gameState == core::GameState::Battle;
  if (wasFail_ && game.gameState == core::GameState::Battle) ++continues_;
  wasFail_ = fail;
  if (!ender || !ender()) return;
  const float dt = engine::time::UnscaledDelta();
  sinceDone_ += dt;
  if (verdict_) sinceVerdict_ += dt;
  // Without a verdict the longer-running sinceDone_ decides, so a run that never gets one still
  // ends.
  if (!endRequested_ && (verdict_ ? sinceVerdict_ >= kGraceSeconds : sinceDone_ >= kVerdictWaitSeconds)) {
    endRequested_ = true;
    engine::runtime::RequestQuit();
  }
}

// Formatted at once, which freezes stars, score and frames at the deciding moment.
void StageReport::Decide(const char* outcome) { verdict_ = Format(outcome); }

std::string StageReport::Line() const { return verdict_ ? *verdict_ : Format("timeout"); }

std::string StageReport::Format(const char* outcome) const {
  const core::GameManager& game = Game();
  return "stage " + std::to_string(stage) + ": " + outcome + " stars " + std::to_string(game.nowStar) +
         " score " + std::to_string(game.NowScore()) + "/" + std::to_string(StageGoal()) + " frames " +
         std::to_string(frames_);
}

ENGINE_REGISTER_COMPONENT(StageReport);

}  // namespace battle
