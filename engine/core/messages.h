#pragma once
// Calling component methods by name: content binds UI events to a method with a string
// argument, native code sends a message to an object by name (the deep-link receiver), and
// animation events call methods with a float. Methods are declared with FieldList::Method.

#include <string>
#include <string_view>

#include "engine/core/field_codec.h"
#include "engine/core/object.h"
#include "engine/core/scene_object.h"

namespace engine {

class SceneObject;

// Calls the method on every enabled-or-not component of the object that declares it.
// False (and a warning) when no component has it. Exceptions are logged, never thrown.
bool CallMethod(SceneObject& object, std::string_view method, std::string_view argument = {}, float number = 0);
// Finds the active object by name in the current world and calls the method on it.
bool SendMessageToObject(std::string_view objectName, std::string_view method, std::string_view argument = {});

// A method call set up in content: {"target": {"ref": "path"}, "method": "ShowTrophy", "argument": "x"}.
struct MethodBinding {
  Ref<SceneObject> target;
  std::string method;
  std::string argument;
  float number = 0;
  static void Describe(RecordFields<MethodBinding>& f) {
    f.Field("target", &MethodBinding::target).Field("method", &MethodBinding::method);
    f.Field("argument", &MethodBinding::argument).Field("number", &MethodBinding::number);
  }
  // False when the target is gone or has no such method.
  bool Invoke() const;
};

}  // namespace engine
