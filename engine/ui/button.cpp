/*
 * Turns a click into Press while the button is interactable; Press called directly from code skips
 * that check.
 */
#include "engine/ui/button.h"

#include "engine/core/scene_object.h"

namespace engine::ui {

void Button::Describe(FieldList<Button>& f) {
  DescribeSelectable(f);
  f.Field("onClickCalls", &Button::onClickCalls);
}
ENGINE_REGISTER_COMPONENT(Button);

void Button::OnPointerClick(const PointerEvent& e) {
  if (IsInteractable()) Press();
}

void Button::Press() {
  onClick.Invoke();
  CallAll(onClickCalls);
}

}  // namespace engine::ui
