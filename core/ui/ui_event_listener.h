#pragma once
// UIEventListener: turns the pointer events of any interface element into callbacks, for
// code that wires elements from outside (a panel's backdrop, a button made in code).
//
//   UIEventListener::GET(*backdrop)->OnClick.Add([](engine::SceneObject& go) { ... });
//
// Each of the five lists is called, when it is not empty, with the element's own object.
// The element needs a raycast target (an Image, a Text) on itself or a child to receive
// events; a child's event reaches this listener when no nearer parent handles it.
// Callbacks are not copied with the object (Instantiate): they are wiring, not set-up.

#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

#include "engine/core/component.h"
#include "engine/ui/pointer_events.h"

namespace core {

// A list of callbacks that can be subscribed to and unsubscribed from.
class UIEventProxyList {
 public:
  using Callback = std::function<void(engine::SceneObject& go)>;
  using Subscription = std::uint64_t;

  // Returns the handle Remove takes.
  Subscription Add(Callback callback);
  // Does nothing for a handle already removed.
  void Remove(Subscription subscription);
  void Clear() { entries_.clear(); }
  bool Empty() const { return entries_.empty(); }

  // Calls a copy of the list: a callback may subscribe, unsubscribe or clear.
  void Invoke(engine::SceneObject& go) const;

 private:
  std::vector<std::pair<Subscription, Callback>> entries_;
  Subscription next_ = 1;
};

class UIEventListener : public engine::Component,
                        public engine::ui::IPointerClickHandler,
                        public engine::ui::IPointerEnterHandler,
                        public engine::ui::IPointerExitHandler,
                        public engine::ui::IPointerDownHandler,
                        public engine::ui::IPointerUpHandler {
 public:
  using UIEventProxy = UIEventProxyList::Callback;

  UIEventProxyList OnClick, OnMouseEnter, OnMouseExit, OnMouseDown, OnMouseUp;

  // The listener on go, adding one when there is none.
  static UIEventListener* GET(engine::SceneObject& go);

  // Removes every OnClick callback.
  void DesOnClickEvent() { OnClick.Clear(); }

  void OnPointerClick(const engine::ui::PointerEvent&) override { OnClick.Invoke(GetObject()); }
  void OnPointerEnter(const engine::ui::PointerEvent&) override { OnMouseEnter.Invoke(GetObject()); }
  void OnPointerExit(const engine::ui::PointerEvent&) override { OnMouseExit.Invoke(GetObject()); }
  void OnPointerDown(const engine::ui::PointerEvent&) override { OnMouseDown.Invoke(GetObject()); }
  void OnPointerUp(const engine::ui::PointerEvent&) override { OnMouseUp.Invoke(GetObject()); }
};

}  // namespace core
