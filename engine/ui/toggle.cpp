/*
 * Keeps an on/off state that a click flips, and enables or disables the graphic to match.
 */
#include "engine/ui/toggle.h"

#include "engine/core/scene_object.h"

namespace engine::ui {

void Toggle::Describe(FieldList<Toggle>& f) {
  DescribeSelectable(f);
  f.Field("isOn", &Toggle::isOn_).Field("graphic", &Toggle::graphic);
  f.Field("onValueChangedCalls", &Toggle::onValueChangedCalls);
}
ENGINE_REGISTER_COMPONENT(Toggle);

void Toggle::Awake() {
  Selectable::Awake();
  SetIsOnWithoutNotify(isOn_);
}

void Toggle::SetIsOn(bool on) {
  bool changed = on != isOn_;
  SetIsOnWithoutNotify(on);
  // Setting the same value still refreshes the graphic but notifies no one.
  if (!changed) return;
  onValueChanged.Invoke(isOn_);
  // Reads the state again, so a listener that switched the toggle changes what these calls
  // receive.
  CallAllWithSwitch(onValueChangedCalls, isOn_);
}

void Toggle::SetIsOnWithoutNotify(bool on) {
  isOn_ = on;
  if (Graphic* g = graphic.Get()) g->SetEnabled(on);
}

void Toggle::OnPointerClick(const PointerEvent& e) {
  if (IsInteractable()) SetIsOn(!isOn_);
}

}  // namespace engine::ui
