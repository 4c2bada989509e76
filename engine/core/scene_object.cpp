/*
 * Keeps the object tree consistent while objects are moved, switched on or off and given
 * components. The owning pointer of an object in the tree sits in its parent's children_ or its
 * scene's roots_; parent_, scene_, childView_ and activeInHierarchy_ are derived state that must
 * follow it. A move takes the pointer out of one list, puts it in another, then updates scene,
 * transform and activity. The world is told last, once the tree is settled, because its callbacks
 * may look at it.
 */
#include "engine/core/scene_object.h"

#include <algorithm>

#include "engine/core/layers.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/core/type_registry.h"
#include "engine/core/world.h"

namespace engine {

SceneObject::SceneObject(World& world, std::string name) : world_(&world), name_(std::move(name)) {}

SceneObject::~SceneObject() {
  // Children go first so that no child outlives the transform it reads.
  children_.clear();
  components_.clear();
}

std::vector<SceneObject*> Scene::RootObjects() const {
  std::vector<SceneObject*> out;
  out.reserve(roots_.size());
  for (const auto& r : roots_) out.push_back(r.get());
  return out;
}

void SceneObject::SetLayer(int layer) {
  if (layer >= 0 && layer < 32) layer_ = layer;
  else layers::CheckLayer(layer, "\"" + name_ + "\" keeps layer " + std::to_string(layer_));
}

void SceneObject::SetLayerRecursively(int layer) {
  SetLayer(layer);
  for (auto& c : children_) c->SetLayerRecursively(layer);
}

SceneObject& SceneObject::Root() {
  SceneObject* o = this;
  while (o->parent_) o = o->parent_;
  return *o;
}

SceneObject* SceneObject::Child(int index) const {
  if (index < 0 || index >= ChildCount()) return nullptr;
  return children_[index].get();
}

// childView_ mirrors children_ as plain pointers for Children(), so each change to children_ must
// end here. The rebuild invalidates iterators, so a loop over Children() must not reparent or
// reorder those children.
void SceneObject::RebuildChildView() {
  childView_.clear();
  childView_.reserve(children_.size());
  for (auto& c : children_) childView_.push_back(c.get());
}

// Sets the flag on a parent before its children, since each child reads the parent's cached value.
// A root counts as active only when it has a scene, so template objects stay inactive. Objects
// whose flag flipped are appended parents first.
void SceneObject::RefreshActiveInHierarchy(std::vector<SceneObject*>& changed) {
  bool now = activeSelf_ && (parent_ ? parent_->activeInHierarchy_ : scene_ != nullptr) && !destroyPending_;
  if (now != activeInHierarchy_) {
    activeInHierarchy_ = now;
    changed.push_back(this);
  }
  for (auto& c : children_) c->RefreshActiveInHierarchy(changed);
}

void SceneObject::SetActive(bool active) {
  if (activeSelf_ == active) return;
  activeSelf_ = active;
  std::vector<SceneObject*> changed;
  RefreshActiveInHierarchy(changed);
  // Under an inactive parent only activeSelf_ changes; it takes effect when the parent becomes
  // active.
  if (changed.empty()) return;
  if (active) world_->OnActivated(changed);
  else world_->OnDeactivated(changed);
}

void SceneObject::SetSceneRecursive(Scene* scene) {
  scene_ = scene;
  for (auto& c : children_) c->SetSceneRecursive(scene);
}

// Hands over ownership only: child.parent_ still points here until the caller sets it, and out is
// untouched if child is not a direct child.
void SceneObject::DetachChild(SceneObject& child, std::unique_ptr<SceneObject>& out) {
  auto it = std::find_if(children_.begin(), children_.end(), [&](auto& c) { return c.get() == &child; });
  if (it == children_.end()) return;
  out = std::move(*it);
  children_.erase(it);
  RebuildChildView();
}

void SceneObject::SetParent(SceneObject* parent, bool keepWorld) {
  if (parent == parent_) return;
  // A cycle would leave the subtree owning itself, and the upward walks in Root and IsChildOf
  // would never end.
  if (parent && (parent == this || parent->IsChildOf(*this))) {
    log::Error("scene: cannot parent \"" + name_ + "\" under its own descendant \"" + parent->name_ + "\"");
    return;
  }
  // Read before detaching, while parent_ still gives the old placement. Reading also clears the
  // dirty flag, so the MarkDirty below is not skipped.
  Vector3 worldPos = transform_.Position();
  Quaternion worldRot = transform_.Rotation();
  Vector3 worldScale = transform_.LossyScale();

  std::unique_ptr<SceneObject> self;
  if (parent_) {
    parent_->DetachChild(*this, self);
  } else if (scene_) {
    auto& roots = scene_->roots_;
    auto it = std::find_if(roots.begin(), roots.end(), [&](auto& r) { return r.get() == this; });
    if (it != roots.end()) {
      self = std::move(*it);
      roots.erase(it);
    }
  }
  // Reached by an object with neither parent nor scene, such as a template's root. Nothing has
  // been changed yet, so returning leaves it intact.
  if (!self) {
    log::Error("scene: \"" + name_ + "\" has no owner to move from");
    return;
  }
  // The active scene is used when a child of a sceneless tree is moved to the root.
  Scene* targetScene = parent ? parent->scene_ : (scene_ ? scene_ : &world_->ActiveScene());
  parent_ = parent;
  if (parent) {
    parent->children_.push_back(std::move(self));
    parent->RebuildChildView();
  } else {
    targetScene->roots_.push_back(std::move(self));
  }
  if (targetScene != scene_) SetSceneRecursive(targetScene);
  // Without keepWorld no setter runs below, so this call alone drops the world matrix computed
  // under the old parent.
  transform_.MarkDirty();
  if (keepWorld) {
    transform_.SetPosition(worldPos);
    transform_.SetRotation(worldRot);
    Vector3 parentScale = parent ? parent->transform_.LossyScale() : Vector3::One();
    // World scale 6 under a parent scale of 2 becomes local 3; on an axis where the parent's scale
    // is 0, the local scale becomes 6.
    auto safeDiv = [](float a, float b) { return b != 0.0f ? a / b : a; };
    transform_.SetLocalScale(
        {safeDiv(worldScale.x, parentScale.x), safeDiv(worldScale.y, parentScale.y), safeDiv(worldScale.z, parentScale.z)});
  }
  std::vector<SceneObject*> changed;
  RefreshActiveInHierarchy(changed);
  if (changed.empty()) return;
  if (activeInHierarchy_) world_->OnActivated(changed);
  else world_->OnDeactivated(changed);
}

int SceneObject::SiblingIndex() const {
  if (parent_) {
    const auto& v = parent_->childView_;
    return static_cast<int>(std::find(v.begin(), v.end(), this) - v.begin());
  }
  if (scene_) {
    const auto& r = scene_->roots_;
    for (size_t i = 0; i < r.size(); ++i)
      if (r[i].get() == this) return static_cast<int>(i);
  }
  return 0;
}

// The index counts positions after the object is taken out: in A, B, C, D, moving A to 2 gives B,
// C, A, D. SetAsLastSibling's 1 << 30 is clamped to 3, the end of the shortened list.
void SceneObject::SetSiblingIndex(int index) {
  std::vector<std::unique_ptr<SceneObject>>* list = parent_ ? &parent_->children_ : (scene_ ? &scene_->roots_ : nullptr);
  if (!list) return;
  auto it = std::find_if(list->begin(), list->end(), [&](auto& c) { return c.get() == this; });
  if (it == list->end()) return;
  std::unique_ptr<SceneObject> self = std::move(*it);
  list->erase(it);
  index = std::clamp(index, 0, static_cast<int>(list->size()));
  list->insert(list->begin() + index, std::move(self));
  if (parent_) parent_->RebuildChildView();
}

// Starts at the object itself, so an object counts as its own child.
bool SceneObject::IsChildOf(const SceneObject& ancestor) const {
  for (const SceneObject* p = this; p; p = p->parent_)
    if (p == &ancestor) return true;
  return false;
}

// Passes down neither scene_ nor the active state; both remain to be set when the tree is placed
// in a scene.
void SceneObject::AdoptUnplaced(std::unique_ptr<SceneObject> child) {
  child->parent_ = this;
  child->transform_.MarkDirty();
  children_.push_back(std::move(child));
  RebuildChildView();
}

void SceneObject::ReleaseChildrenInto(std::vector<std::unique_ptr<SceneObject>>& out) {
  for (auto& c : children_) {
    c->parent_ = nullptr;
    c->transform_.MarkDirty();
    out.push_back(std::move(c));
  }
  children_.clear();
  childView_.clear();
}

// Empty parts and "." are skipped, so "Arms//Gun/" equals "Arms/Gun" and an empty path gives this
// object. The first sibling with a matching name is taken without backtracking: if only a second
// "Arms" holds "Gun", the result is null.
SceneObject* SceneObject::Find(std::string_view path) const {
  const SceneObject* current = this;
  while (!path.empty()) {
    size_t slash = path.find('/');
    std::string_view part = path.substr(0, slash);
    path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    if (part.empty() || part == ".") continue;
    const SceneObject* next = nullptr;
    for (const auto& c : current->children_)
      if (c->name_ == part) {
        next = c.get();
        break;
      }
    if (!next) return nullptr;
    current = next;
  }
  return const_cast<SceneObject*>(current);
}

// A match nested under an earlier child wins over a later direct child.
SceneObject* SceneObject::FindDescendant(std::string_view name) const {
  for (const auto& c : children_) {
    if (c->name_ == name) return c.get();
    if (SceneObject* found = c->FindDescendant(name)) return found;
  }
  return nullptr;
}

Component* SceneObject::AddComponentByName(std::string_view typeName) {
  const TypeInfo* info = TypeRegistry::Find(typeName);
  // A registered type without a default constructor has no create function and ends here too.
  if (!info || !info->create) {
    log::Error("scene: unknown component type \"" + std::string(typeName) + "\" on \"" + name_ + "\"");
    return nullptr;
  }
  return Attach(TypeRegistry::Create(*info));
}

// The type entry comes from the caller, else from TypeRegistry::Create, else from a lookup by the
// component's runtime class; it stays null if that class is not registered. The component must not
// be null.
Component* SceneObject::Attach(std::unique_ptr<Component> component, const TypeInfo* type) {
  Component* c = component.get();
  c->object_ = this;
  if (type) c->type_ = type;
  if (!c->type_) {
    if (const TypeInfo* info = TypeRegistry::Find(std::type_index(typeid(*c)))) c->type_ = info;
  }
  components_.push_back(std::move(component));
  if (scene_) world_->OnComponentAttached(*c);
  return c;
}

}  // namespace engine
