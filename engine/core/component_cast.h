#pragma once
// dynamic_cast<T*> of a component, remembered per component type: what GetComponent and the
// per-frame walks of the UI and the game use.
//
// dynamic_cast between types of different shared libraries compares type names as strings,
// and GetComponent casts every component of an object, for many objects every frame. The
// place of a T inside a component of a given type is the same for every component of that
// type, so only the first component of each type pays for the cast. Main thread only, like
// all scene work.

#include <cstddef>
#include <limits>
#include <typeinfo>
#include <unordered_map>

#include "engine/core/component.h"

namespace engine {

template <class T>
T* ComponentCast(Component* c) {
  if constexpr (std::is_base_of_v<T, Component>) {
    return c;
  } else {
    constexpr std::ptrdiff_t kNotA = std::numeric_limits<std::ptrdiff_t>::min();
    static std::unordered_map<const std::type_info*, std::ptrdiff_t> offsets;
    auto [it, added] = offsets.try_emplace(&typeid(*c), kNotA);
    if (added)
      if (T* t = dynamic_cast<T*>(c)) it->second = reinterpret_cast<char*>(t) - reinterpret_cast<char*>(c);
    if (it->second == kNotA) return nullptr;
    return reinterpret_cast<T*>(reinterpret_cast<char*>(c) + it->second);
  }
}

}  // namespace engine
