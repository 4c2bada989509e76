#pragma once
// Pointer events and the interfaces that receive them.
//
// A component receives an event by implementing the interface; the UI finds the receiver by
// starting at the topmost raycast target under the pointer and walking up the parents to
// the first object with a component implementing it (so a button's label passes the click
// to the button). Screen positions are pixels from the bottom-left corner, as camera
// screen points are.
//
//   class Door : public engine::Behaviour, public engine::ui::IPointerClickHandler {
//     void OnPointerClick(const engine::ui::PointerEvent& e) override { Open(); }
//   };

#include <string_view>

#include "engine/core/object.h"
#include "engine/input/edit_key.h"
#include "engine/math/vector.h"

namespace engine::render {
class Camera;
}

namespace engine {
class SceneObject;
}

namespace engine::ui {

struct PointerEvent {
  Vector2 position;       // now, screen pixels
  Vector2 delta;          // since the last pointer event
  Vector2 pressPosition;  // where the press began
  Vector2 scrollDelta;    // wheel notches (y positive away from the user); scroll events only
  int button = 0;         // 0 = left (the finger)
  // The object under the pointer (the raycast target hit), and the one that got the down.
  SceneObject* hovered = nullptr;
  SceneObject* pressed = nullptr;
  // The camera of the canvas pressed (null for overlay canvases): to turn positions into
  // canvas space (ScreenPointToLocalPoint).
  render::Camera* pressEventCamera = nullptr;
};

class IPointerEnterHandler {
 public:
  virtual ~IPointerEnterHandler() = default;
  virtual void OnPointerEnter(const PointerEvent& e) = 0;
};
class IPointerExitHandler {
 public:
  virtual ~IPointerExitHandler() = default;
  virtual void OnPointerExit(const PointerEvent& e) = 0;
};
class IPointerDownHandler {
 public:
  virtual ~IPointerDownHandler() = default;
  virtual void OnPointerDown(const PointerEvent& e) = 0;
};
class IPointerUpHandler {
 public:
  virtual ~IPointerUpHandler() = default;
  virtual void OnPointerUp(const PointerEvent& e) = 0;
};
// A click is a down and an up on the same receiver, without a drag in between.
class IPointerClickHandler {
 public:
  virtual ~IPointerClickHandler() = default;
  virtual void OnPointerClick(const PointerEvent& e) = 0;
};
// Drags begin once the pointer has moved dragThreshold pixels with the button held.
class IBeginDragHandler {
 public:
  virtual ~IBeginDragHandler() = default;
  virtual void OnBeginDrag(const PointerEvent& e) = 0;
};
class IDragHandler {
 public:
  virtual ~IDragHandler() = default;
  virtual void OnDrag(const PointerEvent& e) = 0;
};
class IEndDragHandler {
 public:
  virtual ~IEndDragHandler() = default;
  virtual void OnEndDrag(const PointerEvent& e) = 0;
};

// The mouse wheel turned over the element (held button or not).
class IScrollHandler {
 public:
  virtual ~IScrollHandler() = default;
  virtual void OnScroll(const PointerEvent& e) = 0;
};

// Keyboard text for the selected element (an input field): characters typed or pasted, the
// input method's composition (text not yet committed, with its cursor in characters; "" when
// it ends), and editing keys.
using input::EditKey;
class ITextInputHandler {
 public:
  virtual ~ITextInputHandler() = default;
  virtual void OnTextInput(std::string_view utf8) = 0;
  virtual void OnComposition(std::string_view utf8, int cursor) {}
  virtual void OnEditKey(EditKey key) = 0;
};
// An element that can be the selected one (pressing it selects it; pressing anything that
// cannot be selected clears the selection).
class ISelectHandler {
 public:
  virtual ~ISelectHandler() = default;
  virtual void OnSelect() {}
  virtual void OnDeselect() {}
};

}  // namespace engine::ui
