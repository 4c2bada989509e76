/*
 * Animates a panel in and out by scaling its content, with the root's scale deciding whether the
 * panel can be seen at all. OnEnter sets the root to one and grows the content; OnExit shrinks the
 * content and zeroes the root only when that ends. Both hand their tween to StartScaleTween, which
 * stops the previous one, so the latest call wins.
 */
#include "core/ui/ui_base.h"

#include <string>

#include "core/ui/ui_event_listener.h"
#include "core/ui/ui_manager.h"
#include "engine/core/scene_object.h"
#include "engine/tween/tween.h"

namespace core {
namespace {
constexpr float kGrowSeconds = 0.2f;
}

engine::Transform* UIBase::Content() const {
  engine::SceneObject* backdrop = GetObject().Child(0);
  engine::SceneObject* content = backdrop ? backdrop->Child(0) : nullptr;
  return content ? &content->GetTransform() : nullptr;
}

void UIBase::OnCreated() {
  // The flag is read once, at creation: setting it later wires no click.
  if (!AutoPop) return;
  engine::SceneObject* backdrop = GetObject().Child(0);
  if (!backdrop) return;
  engine::Ref<UIBase> self(this);
  UIEventListener::GET(*backdrop)->OnClick.Add([self](engine::SceneObject&) {
    if (!self) return;
    UIManager::Instance()->PopPanel(self->GetObject().Name());
    self->AutoPopEvent();
  });
}

void UIBase::StartScaleTween(std::shared_ptr<engine::Tween> tween) {
  // Killed before it is replaced: a shrink left running would zero the root of a panel just shown
  // again.
  if (scaleTween_) scaleTween_->Kill();
  scaleTween_ = std::move(tween);
}

void UIBase::OnEnter() { GrowIn(engine::Ease::OutBack); }

void UIBase::GrowIn(engine::Ease ease) {
  GetTransform().SetLocalScale(engine::Vector3::One());
  engine::Transform* content = Content();
  if (!content) return StartScaleTween(nullptr);
  content->SetLocalScale(engine::Vector3::Zero());
  engine::TweenPtr grow = engine::tween::Scale(*content, 1.0f, kGrowSeconds);
  grow->SetEase(ease).SetUnscaled(unscaledTime);
  StartScaleTween(std::move(grow));
}

void UIBase::OnExit() {
  engine::Transform* content = Content();
  if (!content) {
    StartScaleTween(nullptr);
    GetTransform().SetLocalScale(engine::Vector3::Zero());
    return;
  }
  engine::Ref<UIBase> self(this);
  engine::TweenPtr shrink = engine::tween::Scale(*content, 0.0f, kGrowSeconds);
  shrink->SetEase(engine::Ease::InBack).SetUnscaled(unscaledTime).OnComplete([self] {
    if (self) self->GetTransform().SetLocalScale(engine::Vector3::Zero());
  });
  StartScaleTween(std::move(shrink));
}

void UIBase::ExitAtOnce() {
  StartScaleTween(nullptr);
  if (engine::Transform* content = Content()) {
    // Stops other tweens on the content object too, not just the panel's own, since one could
    // scale it up again.
    engine::tween::KillTweensOf(&content->Object());
    content->SetLocalScale(engine::Vector3::Zero());
  }
  GetTransform().SetLocalScale(engine::Vector3::Zero());
}

}  // namespace core
