/*
 * Registers the two listener components and passes each pointer or drag event on to a list of
 * callbacks. Both Call methods go through CallListeners, which supplies the listener's own object.
 */
#include "engine/ui/pointer_listener.h"

#include "engine/core/scene_object.h"
#include "engine/core/type_registry.h"

namespace engine::ui {

ENGINE_REGISTER_COMPONENT(PointerListener);
ENGINE_REGISTER_COMPONENT(DragListener);

PointerListener* PointerListener::Get(SceneObject& object) {
  // Reusing the one already present keeps the callbacks added to it.
  if (auto* existing = object.GetComponent<PointerListener>()) return existing;
  return object.AddComponent<PointerListener>();
}

DragListener* DragListener::Get(SceneObject& object) {
  if (auto* existing = object.GetComponent<DragListener>()) return existing;
  return object.AddComponent<DragListener>();
}

void CallListeners(const std::vector<PointerListener::Callback>& list, SceneObject& element,
                   const PointerEvent& e) {
  if (list.empty()) return;
  // A callback added during this loop is not called for this event; one removed still is.
  std::vector<PointerListener::Callback> calls = list;
  for (auto& call : calls) call(element, e);
}

void PointerListener::Call(const std::vector<Callback>& list, const PointerEvent& e) {
  CallListeners(list, GetObject(), e);
}

void DragListener::Call(const std::vector<Callback>& list, const PointerEvent& e) {
  CallListeners(list, GetObject(), e);
}

}  // namespace engine::ui
