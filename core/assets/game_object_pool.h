#pragma once
// GameObjectPool: recycles short-lived scene objects (bullets, sound players, sparkles, flying
// coins). An object is free exactly when it is inactive, whoever deactivated it; CreateObject
// hands out the first free object made from a template of that name, or makes a new one.
//
// Objects are listed by their template's name, so two templates of one name share a list.
// The pool does not own the objects (their scenes do); a listed object that was destroyed with
// its scene is skipped and dropped from the list.

#include <map>
#include <string>
#include <vector>

#include "core/mono_singleton.h"
#include "engine/core/object.h"
#include "engine/math/quaternion.h"
#include "engine/math/vector.h"

namespace core {

class GameObjectPool : public MonoSingleton<GameObjectPool> {
 public:
  // An object made from template obj at the world position and rotation: a free one, moved
  // there, reset (IReset), activated and made the last of its siblings; else a new copy.
  engine::SceneObject* CreateObject(const engine::SceneObject& obj, engine::Vector3 pos,
                                    engine::Quaternion direction);
  // The same at parent's world placement, then made a child of parent.
  engine::SceneObject* CreateObject(const engine::SceneObject& obj, engine::SceneObject& parent);

  // Deactivates obj: it becomes free.
  void CloseGameObjectImmediately(engine::SceneObject& obj);
  // Deactivates obj after delayTime seconds of game time (a routine of the pool's object).
  void CloseGameObjectDelay(engine::SceneObject& obj, float delayTime);
  // Deactivates every object listed under key.
  void CloseGameObjectWithKey(const std::string& key);
  // Destroys every object listed under obj's name and forgets the key.
  void RemoveKey(const engine::SceneObject& obj);
  // Destroys every listed object and starts with an empty map.
  void RemoveAll();

  bool HasKey(const std::string& key) const { return gameObjectPool.count(key) > 0; }
  // The live objects listed under key, active and inactive.
  std::vector<engine::SceneObject*> Objects(const std::string& key) const;

 private:
  void Prune(const std::string& key);
  std::map<std::string, std::vector<engine::Ref<engine::SceneObject>>> gameObjectPool;
};

}  // namespace core
