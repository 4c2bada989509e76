/*
 * Finds component methods by name through the component's type information and runs them guarded;
 * sending by object name and invoking a binding both end in CallMethod.
 */
#include "engine/core/messages.h"

#include "engine/core/log.h"
#include "engine/core/world.h"

namespace engine {

bool CallMethod(SceneObject& object, std::string_view method, std::string_view argument, float number) {
  bool called = false;
  // Copy the list: a method may add or remove components.
  std::vector<Ref<Component>> components;
  // Refs rather than plain pointers: a component freed by an earlier method reads as null below
  // and is skipped. One added meanwhile is not called.
  for (const auto& c : object.Components()) components.emplace_back(c.get());
  for (Ref<Component>& ref : components) {
    Component* c = ref.Get();
    if (!c || !c->Type()) continue;
    const MethodInfo* m = c->Type()->FindMethod(method);
    if (!m) continue;
    // Set before the call, so a method that throws still counts as found and the result is true.
    called = true;
    World::Current().CallGuarded(*c, m->name.c_str(), [&] { m->call(*c, argument, number); });
  }
  if (!called)
    log::Warning("messages: \"" + object.Name() + "\" has no method \"" + std::string(method) + "\"");
  return called;
}

bool SendMessageToObject(std::string_view objectName, std::string_view method, std::string_view argument) {
  SceneObject* target = World::Current().Find(objectName);
  if (!target) {
    log::Warning("messages: no active object \"" + std::string(objectName) + "\" for " + std::string(method));
    return false;
  }
  return CallMethod(*target, method, argument);
}

bool MethodBinding::Invoke() const {
  SceneObject* t = target.Get();
  if (!t) {
    log::Warning("messages: binding to \"" + method + "\" has no target");
    return false;
  }
  return CallMethod(*t, method, argument, number);
}

}  // namespace engine
