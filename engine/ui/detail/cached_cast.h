#pragma once
// Component lookups for the per-frame UI walks (internal to engine/ui).
//
// dynamic_cast between types of different shared libraries compares type names as strings;
// done for every component of every element every frame it was most of the layout's cost.
// These remember, per component type (its TypeInfo), whether and where it is a T, so only
// the first component of each type pays for the cast.

#include <cstddef>
#include <limits>
#include <unordered_map>

#include "engine/core/component.h"
#include "engine/core/scene_object.h"

namespace engine::ui::detail {

// dynamic_cast<T*>(c), remembered per component type. Main thread only (like all UI work).
template <class T>
T* CachedCast(Component* c) {
  constexpr std::ptrdiff_t kNotA = std::numeric_limits<std::ptrdiff_t>::min();
  const TypeInfo* type = c->Type();
  if (!type) return dynamic_cast<T*>(c);
  static std::unordered_map<const TypeInfo*, std::ptrdiff_t> offsets;
  auto [it, added] = offsets.try_emplace(type, kNotA);
  if (added)
    if (T* t = dynamic_cast<T*>(c)) it->second = reinterpret_cast<char*>(t) - reinterpret_cast<char*>(c);
  if (it->second == kNotA) return nullptr;
  return reinterpret_cast<T*>(reinterpret_cast<char*>(c) + it->second);
}

// The object's first component that is a T (SceneObject::GetComponent, remembered per type).
template <class T>
T* CachedFind(const SceneObject& o) {
  for (const auto& c : o.Components())
    if (T* t = CachedCast<T>(c.get())) return t;
  return nullptr;
}

// The first T on the object or on one of its parents (GetComponentInParent).
template <class T>
T* CachedFindInParent(const SceneObject& o) {
  for (const SceneObject* p = &o; p; p = p->Parent())
    if (T* t = CachedFind<T>(*p)) return t;
  return nullptr;
}

}  // namespace engine::ui::detail
