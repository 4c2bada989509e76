/*
 * Resolves each content-wired call by name when it fires, finding the component and then its
 * registered method, and runs it under a guard. The list functions turn an event value into a text
 * and a number form and hand both to every call in list order.
 */
#include "engine/ui/method_call.h"

#include <cstdio>
#include <cstdlib>

#include "engine/core/guarded_call.h"
#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/core/type_registry.h"

namespace engine::ui {

void MethodCall::Call(std::string_view eventText, float eventNumber) const {
  SceneObject* object = target.Get();
  Component* found = nullptr;
  if (object)
    for (const auto& c : object->Components())
      if (c->TypeName() == component) found = c.get();
  const MethodInfo* info = found && found->Type() ? found->Type()->FindMethod(method) : nullptr;
  if (!info) {
    log::Error("ui: content call has no target (" + component + "." + method + ")");
    return;
  }
  // An argument of "0.5" arrives as that text and as 0.5; text that does not start with a number
  // gives 0.
  const bool own = !argument.empty();
  const std::string_view text = own ? std::string_view(argument) : eventText;
  const float number = own ? std::strtof(argument.c_str(), nullptr) : eventNumber;
  GuardedCall(*found, method, [&] { info->call(*found, text, number); });
}

void CallAll(const std::vector<MethodCall>& calls, std::string_view eventText, float eventNumber) {
  for (const MethodCall& call : calls) call.Call(eventText, eventNumber);
}

void CallAllWithNumber(const std::vector<MethodCall>& calls, float value) {
  if (calls.empty()) return;
  char text[32];
  // %g keeps up to six significant digits without trailing zeros, so 0.5 gives "0.5" and 2 gives
  // "2".
  std::snprintf(text, sizeof text, "%g", static_cast<double>(value));
  CallAll(calls, text, value);
}

void CallAllWithSwitch(const std::vector<MethodCall>& calls, bool on) {
  CallAll(calls, on ? "true" : "false", on ? 1.0f : 0.0f);
}

}  // namespace engine::ui
