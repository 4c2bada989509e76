#pragma once
// Toggle: an on/off switch; a click flips it, showing its graphic (the check mark) while on.
// A change calls onValueChanged; SetIsOnWithoutNotify does not.
//
// Content: {"type": "Toggle", "isOn": true, "graphic": {"ref": "Background/Checkmark"},
//           "onValueChangedCalls": [{"target": ..., "component": ..., "method": ...}]}
// (content calls get the state as 1 or 0, "true" or "false"; see method_call.h).

#include <vector>

#include "engine/ui/method_call.h"
#include "engine/ui/selectable.h"
#include "engine/ui/ui_signal.h"

namespace engine::ui {

class Toggle : public Selectable, public IPointerClickHandler {
 public:
  Ref<Graphic> graphic;
  Signal<bool> onValueChanged{this, "onValueChanged"};
  std::vector<MethodCall> onValueChangedCalls;

  static void Describe(FieldList<Toggle>& f);

  bool IsOn() const { return isOn_; }
  void SetIsOn(bool on);
  void SetIsOnWithoutNotify(bool on);

  void Awake() override;
  void OnPointerClick(const PointerEvent& e) override;

 private:
  bool isOn_ = true;
};

}  // namespace engine::ui
