#pragma once
// AssetManager: the one entry through which the panel and audio managers load packaged
// resources by path ("Prefabs/UI/ShopPanel", "Audio/Ready").
//
// LoadAssetsFormResource<engine::SceneObject>(path) gives the object template (owned by the
// world's template cache, never woken; instantiate it to use it). For any other T it gives
// T::Load(path), the loader every asset kind of the engine offers. Empty (null) when there is
// no such resource; the template cache logs the missing path.

#include <memory>
#include <string_view>

#include "engine/core/content_loader.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"

namespace core {

struct AssetManager {
  template <class T>
  static auto LoadAssetsFormResource(std::string_view path) {
    if constexpr (std::is_same_v<T, engine::SceneObject>) {
      return engine::World::Current().Templates().Get(path);
    } else {
      return T::Load(path);
    }
  }
};

}  // namespace core
