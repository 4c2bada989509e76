// The HUD's night-vision button: 8 s of night vision, once per stage.

#include <algorithm>

#include "battle/hud/battle_panel.h"
#include "engine/audio/audio_source.h"
#include "engine/time/time.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "shooting/night_vision/camera_night_vision_manager.h"

namespace battle {
namespace {
constexpr float kNightVisionSeconds = 8;
}

// The button's own interactable flag is what limits this to one use: a second press returns at the
// guard, and neither the countdown nor StopNightVision turns the flag back on.
void BattlePanel::StartNightVision() {
  if (!infraredbtn || !infraredbtn->IsInteractable()) return;
  if (auto* sound = infraredbtn->GetComponent<engine::audio::AudioSource>()) sound->Play();
  shooting::CameraNightVisionManager::Instance()->TurnToNightMode();
  nightVisionOn_ = true;
  infraredbtn->SetInteractable(false);
  InfraredCR = StartRoutine(NightVisionCountdown());
}

engine::Routine BattlePanel::NightVisionCountdown() {
  float left = kNightVisionSeconds;
  while (left > 0) {
    co_await engine::NextFrame{};
    // Clamped at 0 so the last write empties the gauge exactly; with 6 s left the fill is 6 / 8 =
    // 0.75.
    left = std::max(0.0f, left - engine::time::Delta());
    if (infraredTime) infraredTime->fillAmount = left / kNightVisionSeconds;
  }
  shooting::CameraNightVisionManager::Instance()->TurnToNarmal();
  nightVisionOn_ = false;
  if (infraredbtn)
    if (auto* look = infraredbtn->GetComponent<engine::ui::Image>()) look->sprite = infraredinactivesprite;
}

// nightVisionOn_ tells a countdown cut short from one that ran out: the routine clears it at its
// own end, so the view is turned back here only if that has not happened yet.
void BattlePanel::StopNightVision() {
  StopRoutine(InfraredCR);
  InfraredCR = {};
  // A countdown cut short must not leave the next stage in night vision.
  if (!nightVisionOn_) return;
  nightVisionOn_ = false;
  shooting::CameraNightVisionManager::Instance()->TurnToNarmal();
}

}  // namespace battle
