#pragma once
// PointerListener: turns the pointer events of the element it sits on into callbacks, for
// code that wires elements from outside (the game's UIEventListener keeps its lists here).
// Each callback receives the listener's own object and the event.
//
//   auto* l = PointerListener::Get(*backButton);   // adds one when there is none
//   l->onClick.push_back([](SceneObject& go, const PointerEvent&) { ... });

#include <functional>
#include <vector>

#include "engine/core/component.h"
#include "engine/ui/pointer_events.h"

namespace engine::ui {

class PointerListener : public Component,
                        public IPointerClickHandler,
                        public IPointerEnterHandler,
                        public IPointerExitHandler,
                        public IPointerDownHandler,
                        public IPointerUpHandler {
 public:
  using Callback = std::function<void(SceneObject& element, const PointerEvent& e)>;
  std::vector<Callback> onClick, onEnter, onExit, onDown, onUp;

  static PointerListener* Get(SceneObject& object);

  void OnPointerClick(const PointerEvent& e) override { Call(onClick, e); }
  void OnPointerEnter(const PointerEvent& e) override { Call(onEnter, e); }
  void OnPointerExit(const PointerEvent& e) override { Call(onExit, e); }
  void OnPointerDown(const PointerEvent& e) override { Call(onDown, e); }
  void OnPointerUp(const PointerEvent& e) override { Call(onUp, e); }

 private:
  void Call(const std::vector<Callback>& list, const PointerEvent& e);
};

// DragListener: the same for drags. Separate, because an element that takes drags keeps
// them from the scroll view around it.
class DragListener : public Component, public IBeginDragHandler, public IDragHandler, public IEndDragHandler {
 public:
  using Callback = PointerListener::Callback;
  std::vector<Callback> onBeginDrag, onDrag, onEndDrag;

  static DragListener* Get(SceneObject& object);

  void OnBeginDrag(const PointerEvent& e) override { Call(onBeginDrag, e); }
  void OnDrag(const PointerEvent& e) override { Call(onDrag, e); }
  void OnEndDrag(const PointerEvent& e) override { Call(onEndDrag, e); }

 private:
  void Call(const std::vector<Callback>& list, const PointerEvent& e);
};

// Calls a copy of the list: a callback may change the lists.
void CallListeners(const std::vector<PointerListener::Callback>& list, SceneObject& element,
                   const PointerEvent& e);

}  // namespace engine::ui
