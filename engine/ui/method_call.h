#pragma once
// MethodCall: a call to a named method of a component (registered with FieldList::Method),
// wired in content to a widget's event, made after the event's code listeners:
//
//   {"target": {"ref": "."}, "component": "ShopPanel", "method": "Close"}
//   {"target": {"ref": "../Settings"}, "component": "SettingsPanel", "method": "SetVolume"}
//
// A call with an "argument" passes it (as text, and as a number for float methods); a call
// without one passes the event's value: a slider's value, a toggle's state (1 or 0, "true" or
// "false"), a dropdown's index, an input field's text. A click has no value.
// A missing target, component or method is logged and skipped; an exception in the method
// ends only that call and is logged with the component's name.

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/field_codec.h"
#include "engine/core/object.h"

namespace engine::ui {

struct MethodCall {
  Ref<SceneObject> target;
  std::string component;
  std::string method;
  std::string argument;
  static void Describe(RecordFields<MethodCall>& f) {
    f.Field("target", &MethodCall::target).Field("component", &MethodCall::component);
    f.Field("method", &MethodCall::method).Field("argument", &MethodCall::argument);
  }
  // Calls with the call's own argument (or none).
  void Call() const { Call({}, 0); }
  // Calls with the event's value (text and number forms) unless the call has an argument.
  void Call(std::string_view eventText, float eventNumber) const;
};

// Makes every call in order, each guarded on its own, with the event's value in both forms.
void CallAll(const std::vector<MethodCall>& calls, std::string_view eventText = {}, float eventNumber = 0);
// The same for a number ("0.5"), a whole number ("2") or a switch ("true" and 1, "false" and 0).
void CallAllWithNumber(const std::vector<MethodCall>& calls, float value);
void CallAllWithSwitch(const std::vector<MethodCall>& calls, bool on);

}  // namespace engine::ui
