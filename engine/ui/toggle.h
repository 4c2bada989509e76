#pragma once
// Toggle: an on/off switch; a click flips it, showing its graphic (the check mark) while on.
// A change calls onValueChanged; SetIsOnWithoutNotify does not.
//
// Content: {"type": "Toggle", "isOn": true, "graphic": {"ref": "Background/Checkmark"}}

#include "engine/ui/selectable.h"
#include "engine/ui/ui_signal.h"

namespace engine::ui {

class Toggle : public Selectable, public IPointerClickHandler {
 public:
  Ref<Graphic> graphic;
  Signal<bool> onValueChanged{this, "onValueChanged"};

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
