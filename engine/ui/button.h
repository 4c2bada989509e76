#pragma once
// Button: calls its onClick listeners when clicked while usable (see Selectable).
//
// Content: {"type": "Button", "interactable": true, "onClickCalls": [{"target": {"ref":
// "."}, "component": "ShopPanel", "method": "Close"}]}: calls to named methods of
// components (see method_call.h), made after the code listeners.

#include <vector>

#include "engine/ui/method_call.h"
#include "engine/ui/selectable.h"
#include "engine/ui/ui_signal.h"

namespace engine::ui {

class Button : public Selectable, public IPointerClickHandler {
 public:
  Signal<> onClick{this, "onClick"};
  std::vector<MethodCall> onClickCalls;

  static void Describe(FieldList<Button>& f);
  void OnPointerClick(const PointerEvent& e) override;
  // What a click does, for code that presses the button itself.
  void Press();
};

}  // namespace engine::ui
