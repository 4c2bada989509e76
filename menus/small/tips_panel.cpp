/*
 * Plays a timed message as a chain of tweens: OnEnter resets the look and starts the slide, its
 * completion calls Leave, and the last tween of Leave scales the panel to zero. The slide tw is
 * kept and reused. The three leaving tweens are made anew each time, and StopFading kills them
 * before another showing so that they cannot fade the new text.
 */
#include "menus/small/tips_panel.h"

#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "menus/ui_tweens.h"

namespace menus {
namespace {
constexpr float kTipSlideSeconds = 1;
constexpr float kLeaveSeconds = 0.5f;
}  // namespace

void TipsPanel::Describe(engine::FieldList<TipsPanel>& f) {
  DescribeBase(f);
  f.Field("tipsText", &TipsPanel::tipsText).Field("image", &TipsPanel::image);
}

void TipsPanel::OnEnter() {
  UIBase::OnEnter();
  auto* rect = GetComponent<engine::ui::RectTransform>();
  // Done only before the slide is first made; later showings rely on Restart to bring the panel
  // back.
  if (!placed_ && rect) rect->SetAnchoredPosition3D({0, kStartY, 0});
  placed_ = true;
  StopFading();
  if (tipsText) {
    tipsText->SetText(tipsStr);
    tipsText->color.a = 1;
  }
  if (image) image->color.a = 1;
  GetTransform().SetLocalScale(engine::Vector3::One());
  if (tw) return tw->Restart();
  if (!rect) return;
  engine::Ref<TipsPanel> self(this);
  tw = TweenAnchoredY(*rect, kRestY, kTipSlideSeconds);
  // Auto-kill is off because the finished slide has to survive for the Restart above.
  tw->SetEase(engine::Ease::OutExpo).SetUnscaled().SetAutoKill(false).OnComplete([self] {
    if (self) self->Leave();
  });
}

void TipsPanel::Leave() {
  if (image) (fadeImage_ = TweenAlpha(*image, 0, kLeaveSeconds))->SetEase(engine::Ease::InExpo).SetUnscaled();
  if (tipsText)
    (fadeText_ = TweenAlpha(*tipsText, 0, kLeaveSeconds))->SetEase(engine::Ease::InExpo).SetUnscaled();
  auto* rect = GetComponent<engine::ui::RectTransform>();
  if (!rect) return;
  engine::Ref<TipsPanel> self(this);
  leave_ = TweenAnchoredY(*rect, kLeaveY, kLeaveSeconds);
  leave_->SetEase(engine::Ease::InExpo).SetUnscaled().OnComplete([self] {
    if (self) self->GetTransform().SetLocalScale(engine::Vector3::Zero());
  });
}

void TipsPanel::StopFading() {
  for (engine::TweenPtr* tween : {&fadeImage_, &fadeText_, &leave_}) {
    if (*tween) (*tween)->Kill();
    tween->reset();
  }
}

void TipsPanel::OnExit() {
  StopFading();
  // A slide left running would complete and call Leave on a closed panel.
  if (tw) tw->Pause();
  GetTransform().SetLocalScale(engine::Vector3::Zero());
}

ENGINE_REGISTER_COMPONENT(TipsPanel);

}  // namespace menus
