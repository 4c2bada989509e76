#include "engine/ui/button.h"

#include <cstdlib>

#include "engine/core/log.h"
#include "engine/core/scene_object.h"

namespace engine::ui {

void Button::Describe(FieldList<Button>& f) {
  DescribeSelectable(f);
  f.Field("onClickCalls", &Button::onClickCalls);
}
ENGINE_REGISTER_COMPONENT(Button);

void MethodCall::Call() const {
  SceneObject* object = target.Get();
  Component* found = nullptr;
  if (object)
    for (const auto& c : object->Components())
      if (c->TypeName() == component) found = c.get();
  const MethodInfo* info = found && found->Type() ? found->Type()->FindMethod(method) : nullptr;
  if (!info) {
    log::Error("ui: button call has no target (" + component + "." + method + ")");
    return;
  }
  info->call(*found, argument, std::strtof(argument.c_str(), nullptr));
}

void Button::OnPointerClick(const PointerEvent& e) {
  if (IsInteractable()) Press();
}

void Button::Press() {
  onClick.Invoke();
  for (const MethodCall& call : onClickCalls) call.Call();
}

}  // namespace engine::ui
