/*
 * Keeps subscriptions as pairs of handle and callback in the order added, and finds or adds the
 * listener component on an object.
 */
#include "core/ui/ui_event_listener.h"

#include <algorithm>

#include "engine/core/scene_object.h"
#include "engine/core/type_registry.h"

namespace core {

UIEventProxyList::Subscription UIEventProxyList::Add(Callback callback) {
  entries_.emplace_back(next_, std::move(callback));
  return next_++;
}

void UIEventProxyList::Remove(Subscription subscription) {
  std::erase_if(entries_, [subscription](const auto& entry) { return entry.first == subscription; });
}

void UIEventProxyList::Invoke(engine::SceneObject& go) const {
  if (Empty()) return;
  // The copy fixes this round's calls: a callback added during it waits for the next event, and
  // one removed during it still runs.
  const auto calls = entries_;
  for (const auto& [id, call] : calls) call(go);
}

UIEventListener* UIEventListener::GET(engine::SceneObject& go) {
  if (auto* existing = go.GetComponent<UIEventListener>()) return existing;
  return go.AddComponent<UIEventListener>();
}

ENGINE_REGISTER_COMPONENT(UIEventListener);

}  // namespace core
