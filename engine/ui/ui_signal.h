#pragma once
// Signal: a widget's event (onClick, onValueChanged): listeners added by game code, called in
// the order added. Calling walks a copy, so a listener may add or remove listeners.

#include <functional>
#include <utility>
#include <vector>

namespace engine::ui {

template <class... Args>
class Signal {
 public:
  using Listener = std::function<void(Args...)>;

  // Returns an id for RemoveListener.
  int AddListener(Listener listener) {
    listeners_.emplace_back(++lastId_, std::move(listener));
    return lastId_;
  }
  void RemoveListener(int id) {
    std::erase_if(listeners_, [id](const auto& entry) { return entry.first == id; });
  }
  void RemoveAllListeners() { listeners_.clear(); }
  int ListenerCount() const { return static_cast<int>(listeners_.size()); }

  void Invoke(Args... args) const {
    auto copy = listeners_;
    for (auto& [id, listener] : copy) listener(args...);
  }

 private:
  std::vector<std::pair<int, Listener>> listeners_;
  int lastId_ = 0;
};

}  // namespace engine::ui
