#pragma once
// Signal: a widget's event (onClick, onValueChanged): listeners added by game code, called in
// the order added. Calling walks a copy, so a listener may add or remove listeners.
// A listener that throws ends only its own call; the log names the widget and the event
// ("Button on \"Play\": exception in onClick (...)") when the signal has an owner.

#include <functional>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/guarded_call.h"

namespace engine::ui {

template <class... Args>
class Signal {
 public:
  using Listener = std::function<void(Args...)>;

  Signal() = default;
  // [opt] owner: the widget holding the signal; event: its name, as the log shows it.
  Signal(const Component* owner, const char* event) : owner_(owner), event_(event) {}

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
    for (auto& entry : copy) {
      // Not a structured binding: clang before 16 (the fuzz build) cannot capture one.
      auto call = [&] { entry.second(args...); };
      if (owner_)
        GuardedCall(*owner_, event_, call);
      else
        GuardedCall("ui", event_, call);
    }
  }

 private:
  std::vector<std::pair<int, Listener>> listeners_;
  int lastId_ = 0;
  const Component* owner_ = nullptr;
  const char* event_ = "a listener";
};

}  // namespace engine::ui
