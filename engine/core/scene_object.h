#pragma once
// A scene object: name, tag, layer, active flag, a Transform, ordered children and components.
//
// Ownership: a parent owns its children, a scene owns its root objects, the template cache
// owns the objects of loaded templates. Everything else holds Ref<SceneObject>.
// Objects are made through the World (World::CreateObject, World::Instantiate), never directly.
//
// Lookups by component type also accept interfaces: any class a component derives from.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/component_cast.h"
#include "engine/core/object.h"
#include "engine/core/transform.h"
#include "engine/core/type_registry.h"

namespace engine {

class Scene;
class World;

class SceneObject : public Object {
 public:
  ~SceneObject() override;

  const std::string& Name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }
  const std::string& Tag() const { return tag_; }
  void SetTag(std::string tag) { tag_ = std::move(tag); }
  bool CompareTag(std::string_view tag) const { return tag_ == tag; }
  // 0..31.
  int Layer() const { return layer_; }
  // A layer outside 0..31 (NameToLayer's -1 for a missing name) is logged and changes nothing.
  void SetLayer(int layer);
  void SetLayerRecursively(int layer);

  Transform& GetTransform() { return transform_; }
  const Transform& GetTransform() const { return transform_; }

  // Activation. Activating runs Awake (objects that never woke) for every component of the
  // newly active subtree, depth first, then OnEnable for every enabled one. Deactivating
  // runs OnDisable and stops every routine of the subtree's behaviours.
  void SetActive(bool active);
  bool ActiveSelf() const { return activeSelf_; }
  bool ActiveInHierarchy() const { return activeInHierarchy_; }

  // The scene the object lives in; null for the objects of a template.
  Scene* GetScene() const { return scene_; }
  World* GetWorld() const { return world_; }
  bool IsDestroyPending() const { return destroyPending_; }

  // Hierarchy.
  SceneObject* Parent() const { return parent_; }
  SceneObject& Root();
  // Children in sibling order (= draw order for UI, iteration order for spawners).
  const std::vector<SceneObject*>& Children() const { return childView_; }
  int ChildCount() const { return static_cast<int>(children_.size()); }
  SceneObject* Child(int index) const;
  // Moves this object under parent (null: to the root of its scene). With keepWorld the
  // world placement is kept; without it the local placement is kept ("takes the parent's space").
  void SetParent(SceneObject* parent, bool keepWorld = true);
  int SiblingIndex() const;
  void SetSiblingIndex(int index);
  void SetAsFirstSibling() { SetSiblingIndex(0); }
  void SetAsLastSibling() { SetSiblingIndex(1 << 30); }
  bool IsChildOf(const SceneObject& ancestor) const;

  // A direct or nested child by relative path of names ("Arms/GunCamera"); null if absent.
  SceneObject* Find(std::string_view path) const;
  // The first descendant with the name, depth first (inactive ones included).
  SceneObject* FindDescendant(std::string_view name) const;

  // Components.
  template <class T, class... Args>
  T* AddComponent(Args&&... args);
  // Adds a component of a registered type by name; null (and an error line) if unknown.
  Component* AddComponentByName(std::string_view typeName);
  template <class T> T* GetComponent() const;
  template <class T> std::vector<T*> GetComponents() const;
  // Self first, then children depth first.
  template <class T> T* GetComponentInChildren(bool includeInactive = false) const;
  template <class T> std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
  // Self first, then each parent upward.
  template <class T> T* GetComponentInParent() const;
  const std::vector<std::unique_ptr<Component>>& Components() const { return components_; }

  // ---- building: only for objects not yet in a scene (content loading, copies); no callbacks ----
  Component* AddComponentUnplaced(std::unique_ptr<Component> component) { return Attach(std::move(component)); }
  void AdoptUnplaced(std::unique_ptr<SceneObject> child);
  void SetActiveUnplaced(bool active) { activeSelf_ = active; }
  void ReleaseChildrenInto(std::vector<std::unique_ptr<SceneObject>>& out);

 private:
  friend class World;
  friend class Scene;
  friend class Component;
  friend struct ObjectBuilder;
  SceneObject(World& world, std::string name);

  Component* Attach(std::unique_ptr<Component> component, const TypeInfo* type = nullptr);
  void DetachChild(SceneObject& child, std::unique_ptr<SceneObject>& out);
  void RebuildChildView();
  void SetSceneRecursive(Scene* scene);
  void RefreshActiveInHierarchy(std::vector<SceneObject*>& changed);
  template <class T> void CollectInChildren(std::vector<T*>& out, bool includeInactive, bool firstOnly) const;

  World* world_;
  Scene* scene_ = nullptr;
  SceneObject* parent_ = nullptr;
  std::string name_;
  std::string tag_ = "Untagged";
  int layer_ = 0;
  bool activeSelf_ = true;
  bool activeInHierarchy_ = false;
  bool destroyPending_ = false;
  Transform transform_{*this};
  std::vector<std::unique_ptr<SceneObject>> children_;
  std::vector<SceneObject*> childView_;
  std::vector<std::unique_ptr<Component>> components_;
};

// ---- template definitions ----

template <class T, class... Args>
T* SceneObject::AddComponent(Args&&... args) {
  static_assert(std::is_base_of_v<Component, T>, "AddComponent needs a Component type");
  return static_cast<T*>(Attach(std::make_unique<T>(std::forward<Args>(args)...), &TypeRegistry::Of<T>()));
}

template <class T>
T* SceneObject::GetComponent() const {
  for (const auto& c : components_)
    if (auto* t = ComponentCast<T>(c.get())) return t;
  return nullptr;
}

template <class T>
std::vector<T*> SceneObject::GetComponents() const {
  std::vector<T*> out;
  for (const auto& c : components_)
    if (auto* t = ComponentCast<T>(c.get())) out.push_back(t);
  return out;
}

template <class T>
void SceneObject::CollectInChildren(std::vector<T*>& out, bool includeInactive, bool firstOnly) const {
  if (!includeInactive && !activeInHierarchy_) return;
  for (const auto& c : components_) {
    if (auto* t = ComponentCast<T>(c.get())) {
      out.push_back(t);
      if (firstOnly) return;
    }
  }
  for (const auto& child : children_) {
    child->CollectInChildren(out, includeInactive, firstOnly);
    if (firstOnly && !out.empty()) return;
  }
}

template <class T>
T* SceneObject::GetComponentInChildren(bool includeInactive) const {
  std::vector<T*> out;
  CollectInChildren(out, includeInactive, true);
  return out.empty() ? nullptr : out.front();
}

template <class T>
std::vector<T*> SceneObject::GetComponentsInChildren(bool includeInactive) const {
  std::vector<T*> out;
  CollectInChildren(out, includeInactive, false);
  return out;
}

template <class T>
T* SceneObject::GetComponentInParent() const {
  for (const SceneObject* o = this; o; o = o->parent_)
    if (T* t = o->GetComponent<T>()) return t;
  return nullptr;
}

template <class T>
T* FindOnObject(SceneObject& object) {
  if constexpr (std::is_same_v<T, SceneObject>) return &object;
  else return object.GetComponent<T>();
}

template <class T> T* Component::GetComponent() const { return object_->GetComponent<T>(); }
template <class T> T* Component::GetComponentInChildren(bool includeInactive) const {
  return object_->GetComponentInChildren<T>(includeInactive);
}
template <class T> T* Component::GetComponentInParent() const { return object_->GetComponentInParent<T>(); }

}  // namespace engine
