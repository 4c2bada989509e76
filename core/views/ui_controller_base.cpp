/*
 * Finds or makes the menu and animates its money counter.
 */
#include "core/views/ui_controller_base.h"

#include "core/views/find_or_create.h"
#include "engine/tween/tween.h"
#include "engine/ui/text.h"

namespace core {
namespace {
constexpr float kMoneyTextScale = 0.5f;
constexpr float kMoneyTextPunchScale = 0.6f;
constexpr float kMoneyTextPunchSeconds = 0.1f;
}  // namespace

UIControllerBase* UIControllerBase::Instance() {
  return FindOrCreate<UIControllerBase>("UIController", instance_);
}

void UIControllerBase::OnDestroy() {
  if (instance_.Get() == this) instance_.Reset();
}

void UIControllerBase::PunchMoneyText() {
  // Copied so that the lambda holds its own handle: the menu or the text may be gone when the
  // first tween ends 0.1 s later, hence the second test there.
  engine::Ref<engine::ui::Text> text = text_Money;
  if (!text) return;
  engine::tween::Scale(text->GetTransform(), kMoneyTextPunchScale, kMoneyTextPunchSeconds)
      ->OnComplete([text] {
        if (text) engine::tween::Scale(text->GetTransform(), kMoneyTextScale, kMoneyTextPunchSeconds);
      });
}

}  // namespace core
