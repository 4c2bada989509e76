/*
 * Keeps the tip's text and opacity as plain state, which ShowTips and Hide change and Present
 * copies to whatever widgets the overlay has.
 */
#include "sdk/debug/q_debug_tips.h"

#include "engine/core/world.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/text.h"

namespace Quarto {

QDebugTips::QDebugTips(engine::Behaviour& behaviour) : behaviour_(&behaviour) {
  engine::World& world = engine::World::Current();
  engine::SceneObject* canvas = world.Instantiate("TipsCanvas");
  if (!canvas) {
    // Without the packaged overlay the tip still works, only unseen.
    canvas = world.CreateObject("TipsManager");
    engine::SceneObject* mask = world.CreateObject("mask");
    mask->SetParent(canvas, false);
    world.CreateObject("text")->SetParent(mask, false);
  }
  world.DontDestroyOnLoad(*canvas);
  canvas->SetName("TipsManager");
  tipsManager_.Reset(canvas);
  mask_.Reset(canvas->Child(0));
  // These lookups build on each other; a missing part leaves its reference empty, and Present
  // skips it.
  if (mask_) tipText_.Reset(mask_->Child(0));
  if (mask_) cgTips_.Reset(mask_->GetComponent<engine::ui::CanvasGroup>());
  if (tipText_) textWidget_.Reset(tipText_->GetComponent<engine::ui::Text>());
  opacity_ = 0;
  Present();
}

void QDebugTips::Present() {
  if (cgTips_) cgTips_->alpha = opacity_;
  if (textWidget_) textWidget_->SetText(text_);
}

void QDebugTips::ShowTips(std::string_view content, float durationTime) {
  // Without this stop the older wait would hide the newer tip early: with tips shown at 0 s and
  // 1.5 s for 2 s each, the second would vanish at 2 s instead of 3.5 s.
  if (delayedIE_.Valid() && behaviour_) behaviour_->StopRoutine(delayedIE_);
  delayedIE_ = {};
  opacity_ = 1;
  isShow_ = true;
  text_ = std::string(content);
  Present();
  if (behaviour_) delayedIE_ = behaviour_->StartRoutine(HideAfter(durationTime));
}

engine::Routine QDebugTips::HideAfter(float seconds) {
  co_await engine::WaitSeconds{seconds};
  Hide();
}

void QDebugTips::Hide() {
  opacity_ = 0;
  isShow_ = false;
  // The wait that called Hide is ending, so the next ShowTips must not find its handle and try to
  // stop it.
  delayedIE_ = {};
  Present();
}

}  // namespace Quarto
