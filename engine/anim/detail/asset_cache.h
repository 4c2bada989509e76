#pragma once
// Assets by resource path, shared while anyone holds them: a second Load of a path still in
// use returns the same object; once the last holder lets go the asset is freed and the next
// Load reads the file again. Failed loads are not remembered. Main thread only.

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

namespace engine::anim::detail {

template <class T>
class AssetCache {
 public:
  std::shared_ptr<T> Get(std::string_view path,
                         const std::function<std::shared_ptr<T>(std::string_view)>& load) {
    std::string key(path);
    if (auto it = entries_.find(key); it != entries_.end())
      if (std::shared_ptr<T> alive = it->second.lock()) return alive;
    std::shared_ptr<T> loaded = load(path);
    if (loaded)
      entries_[key] = loaded;
    else
      entries_.erase(key);
    return loaded;
  }

 private:
  std::unordered_map<std::string, std::weak_ptr<T>> entries_;
};

}  // namespace engine::anim::detail
