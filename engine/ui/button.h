#pragma once
// Button: calls its onClick listeners when clicked while usable (see Selectable).
//
// Content: {"type": "Button", "interactable": true, "onClickCalls": [{"target": {"ref":
// "."}, "component": "ShopPanel", "method": "Close"}]}: calls to named methods of
// components (registered with FieldList::Method), made after the code listeners.

#include <string>
#include <vector>

#include "engine/ui/selectable.h"
#include "engine/ui/ui_signal.h"

namespace engine::ui {

// A call to a named method of a component, wired in content.
struct MethodCall {
  Ref<SceneObject> target;
  std::string component;
  std::string method;
  std::string argument;
  static void Describe(RecordFields<MethodCall>& f) {
    f.Field("target", &MethodCall::target).Field("component", &MethodCall::component);
    f.Field("method", &MethodCall::method).Field("argument", &MethodCall::argument);
  }
  // Logs and does nothing when the target, component or method is missing.
  void Call() const;
};

class Button : public Selectable, public IPointerClickHandler {
 public:
  Signal<> onClick;
  std::vector<MethodCall> onClickCalls;

  static void Describe(FieldList<Button>& f);
  void OnPointerClick(const PointerEvent& e) override;
  // What a click does, for code that presses the button itself.
  void Press();
};

}  // namespace engine::ui
