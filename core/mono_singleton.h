#pragma once
// MonoSingleton<T>: the find-or-create base of the manager components (GameManager,
// UIManager, AudioManager, DataManager, GameObjectPool, UIController).
//
//   class AudioManager : public core::MonoSingleton<AudioManager> { ... };
//   core::MonoSingleton<AudioManager>::Instance()->PlayAudio(...);
//
// Instance() returns the active T of the loaded scenes, found on first use; when two or more
// are there it logs "<T>的实例在当前场景不唯一" and keeps the first found; when there is none
// it creates an object named after T (its registered type name) with a new T. The instance is
// forgotten when its object is destroyed (a scene reload), so the next use finds or creates
// again. A derived type that overrides OnDestroy calls the base.
//
// Header-only, so that the data module's managers (below core in the build) can use it.

#include <mutex>
#include <string>

#include "engine/core/log.h"
#include "engine/core/world.h"

namespace core {

template <class T>
class MonoSingleton : public engine::Behaviour {
 public:
  static T* Instance() {
    std::lock_guard<std::mutex> guard(lockItem);
    if (T* current = instance.Get()) return current;
    engine::World& world = engine::World::Current();
    std::vector<T*> found = world.FindObjectsOfType<T>();
    if (!found.empty()) {
      if (found.size() >= 2) engine::log::Error(std::string(TypeNameOf()) + "的实例在当前场景不唯一");
      instance.Reset(found.front());
      return found.front();
    }
    engine::SceneObject* object = world.CreateObject(std::string(TypeNameOf()));
    T* created = object->AddComponent<T>();
    instance.Reset(created);
    return created;
  }

  void OnDestroy() override {
    std::lock_guard<std::mutex> guard(lockItem);
    if (instance.Get() == static_cast<T*>(this)) instance.Reset();
  }

 protected:
  MonoSingleton() = default;

 private:
  static std::string_view TypeNameOf() { return engine::TypeRegistry::Of<T>().name; }

  static inline std::mutex lockItem;
  static inline engine::Ref<T> instance;
};

}  // namespace core
