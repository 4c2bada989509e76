/*
 * Keeps one list of references per template name and serves each request from the first inactive
 * live entry, copying the template when there is none. Closing an object only clears its active
 * flag, so its entry stays listed and a later CreateObject can reuse it. Destroyed objects leave
 * empty references behind, which are pruned on the next request for that name and skipped
 * elsewhere.
 */
#include "core/assets/game_object_pool.h"

#include "core/assets/i_reset.h"
#include "engine/core/scene_object.h"
#include "engine/core/type_registry.h"
#include "engine/core/world.h"

namespace core {
namespace {

// The reference is a by-value parameter, so it lives in the coroutine across the wait, and it is
// tested afterwards because the object may have been destroyed meanwhile.
engine::Routine CloseLater(engine::Ref<engine::SceneObject> obj, float delayTime) {
  co_await engine::WaitSeconds{delayTime};
  if (obj) obj->SetActive(false);
}

}  // namespace

// Indexing the map adds an empty list for a new key, so HasKey is true after the first request
// even if instantiation fails.
void GameObjectPool::Prune(const std::string& key) {
  std::erase_if(gameObjectPool[key], [](const engine::Ref<engine::SceneObject>& o) { return !o; });
}

engine::SceneObject* GameObjectPool::CreateObject(const engine::SceneObject& obj, engine::Vector3 pos,
                                                  engine::Quaternion direction) {
  const std::string& key = obj.Name();
  // Must run before the loop below, which dereferences each entry without a null check.
  Prune(key);
  auto& list = gameObjectPool[key];
  for (auto& ref : list) {
    engine::SceneObject* item = ref.Get();
    // An object awaiting destruction still has a live reference, so being inactive is not enough
    // to reuse it.
    if (item->ActiveSelf() || item->IsDestroyPending()) continue;
    item->GetTransform().SetPosition(pos);
    item->GetTransform().SetRotation(direction);
    // Placement and reset come before activation, so the object becomes active already in its new
    // state.
    if (auto* reset = item->GetComponent<IReset>()) reset->ResetStatus();
    item->SetActive(true);
    item->SetAsLastSibling();
    return item;
  }
  engine::SceneObject* made = engine::World::Current().Instantiate(obj, pos, direction);
  if (made) list.emplace_back(made);
  return made;
}

engine::SceneObject* GameObjectPool::CreateObject(const engine::SceneObject& obj,
                                                  engine::SceneObject& parent) {
  engine::Transform& at = parent.GetTransform();
  engine::SceneObject* made = CreateObject(obj, at.Position(), at.Rotation());
  if (made) made->SetParent(&parent, true);
  return made;
}

void GameObjectPool::CloseGameObjectImmediately(engine::SceneObject& obj) { obj.SetActive(false); }

void GameObjectPool::CloseGameObjectDelay(engine::SceneObject& obj, float delayTime) {
  StartRoutine(CloseLater(engine::Ref<engine::SceneObject>(&obj), delayTime));
}

void GameObjectPool::CloseGameObjectWithKey(const std::string& key) {
  auto it = gameObjectPool.find(key);
  if (it == gameObjectPool.end()) return;
  for (auto& ref : it->second)
    if (ref) ref->SetActive(false);
}

void GameObjectPool::RemoveKey(const engine::SceneObject& obj) {
  auto it = gameObjectPool.find(obj.Name());
  if (it == gameObjectPool.end()) return;
  for (auto& ref : it->second)
    if (ref) engine::World::Current().Destroy(ref.Get());
  gameObjectPool.erase(it);
}

void GameObjectPool::RemoveAll() {
  for (auto& [key, list] : gameObjectPool)
    for (auto& ref : list)
      if (ref) engine::World::Current().Destroy(ref.Get());
  gameObjectPool.clear();
}

std::vector<engine::SceneObject*> GameObjectPool::Objects(const std::string& key) const {
  std::vector<engine::SceneObject*> out;
  auto it = gameObjectPool.find(key);
  if (it == gameObjectPool.end()) return out;
  for (const auto& ref : it->second)
    if (ref) out.push_back(ref.Get());
  return out;
}

ENGINE_REGISTER_COMPONENT(GameObjectPool);

}  // namespace core
