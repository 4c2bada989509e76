#include "core/ui/ui_base.h"

#include <string>

#include "core/ui/ui_manager.h"
#include "engine/core/scene_object.h"
#include "engine/tween/tween.h"
#include "engine/ui/pointer_listener.h"

namespace core {
namespace {
constexpr float kGrowSeconds = 0.2f;
}

engine::Transform* UIBase::Backdrop() const {
  engine::SceneObject* backdrop = GetObject().Child(0);
  return backdrop ? &backdrop->GetTransform() : nullptr;
}

engine::Transform* UIBase::Content() const {
  engine::SceneObject* backdrop = GetObject().Child(0);
  engine::SceneObject* content = backdrop ? backdrop->Child(0) : nullptr;
  return content ? &content->GetTransform() : nullptr;
}

void UIBase::OnCreated() {
  if (!AutoPop) return;
  engine::SceneObject* backdrop = GetObject().Child(0);
  if (!backdrop) return;
  engine::Ref<UIBase> self(this);
  engine::ui::PointerListener::Get(*backdrop)->onClick.push_back(
      [self](engine::SceneObject&, const engine::ui::PointerEvent&) {
        if (!self) return;
        UIManager::Instance()->PopPanel(self->GetObject().Name());
        self->AutoPopEvent();
      });
}

void UIBase::OnEnter() {
  GetTransform().SetLocalScale(engine::Vector3::One());
  engine::Transform* content = Content();
  if (!content) return;
  content->SetLocalScale(engine::Vector3::Zero());
  engine::tween::Scale(*content, 1.0f, kGrowSeconds)->SetEase(engine::Ease::OutBack);
}

void UIBase::OnExit() {
  engine::Transform* content = Content();
  if (!content) {
    GetTransform().SetLocalScale(engine::Vector3::Zero());
    return;
  }
  engine::Ref<UIBase> self(this);
  engine::tween::Scale(*content, 0.0f, kGrowSeconds)->SetEase(engine::Ease::InBack).OnComplete([self] {
    if (self) self->GetTransform().SetLocalScale(engine::Vector3::Zero());
  });
}

}  // namespace core
