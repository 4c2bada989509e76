#pragma once
// The find-or-create lookup of a manager whose concrete type lives in a module above core:
// the active Base of the loaded scenes (the first found, with MonoSingleton's complaint when
// there are more), else a new object named typeName carrying the component registered under
// typeName, kept across scene loads as the first scene's managers are. The answer is kept in
// cache until its object goes.
//
// A type that is not registered, or not a Base, means a module is missing from the program:
// that throws std::logic_error naming it.

#include <stdexcept>
#include <string>
#include <string_view>

#include "engine/core/log.h"
#include "engine/core/world.h"

namespace core {

template <class Base>
Base* FindOrCreate(std::string_view typeName, engine::Ref<Base>& cache) {
  if (Base* current = cache.Get()) return current;
  engine::World& world = engine::World::Current();
  std::vector<Base*> found = world.FindObjectsOfType<Base>();
  if (!found.empty()) {
    if (found.size() >= 2) engine::log::Error(std::string(typeName) + "的实例在当前场景不唯一");
    cache.Reset(found.front());
    return found.front();
  }
  engine::SceneObject* object = world.CreateObject(std::string(typeName));
  auto* created = dynamic_cast<Base*>(object->AddComponentByName(typeName));
  if (!created) {
    world.Destroy(object);
    throw std::logic_error("core: no component type " + std::string(typeName) + " in this program");
  }
  world.DontDestroyOnLoad(*object);
  cache.Reset(created);
  return created;
}

}  // namespace core
