#pragma once
// Routes one pointer (the mouse, standing in for the finger) and keyboard text to UI
// elements: enter and exit as the pointer moves over elements and their parents; down and
// up to the pressed element; a click when the release lands on the element that took the
// press and no drag happened; begin drag, drag and end drag once the pointer has moved
// dragThreshold pixels while held. The selected element is the selectable last pressed.
// Receivers are found as pointer_events.h says; events go to every enabled component of the
// receiving object that implements the interface.
//
// Positions are screen pixels from the bottom-left. The input layer calls Down, Move and Up
// (tests call them directly); delivery is immediate, against the last layout. A handler that
// throws ends only its own call (logged with its component).

#include <string_view>
#include <vector>

#include "engine/core/object.h"
#include "engine/math/vector.h"
#include "engine/ui/pointer_events.h"

namespace engine {
class SceneObject;
}

namespace engine::ui {

class UISystem;

class PointerRouter {
 public:
  explicit PointerRouter(UISystem& ui) : ui_(ui) {}

  float dragThreshold = 10;  // pixels

  void Down(Vector2 screen, int button = 0);
  void Move(Vector2 screen);
  void Up(Vector2 screen, int button = 0);
  // The wheel turned by notches (y positive away from the user) with the pointer at screen:
  // goes to the IScrollHandler under it.
  void Scroll(Vector2 screen, Vector2 notches);
  bool IsHeld() const { return held_; }
  bool IsDragging() const { return dragging_; }

  // Typed text, compositions and editing keys go to the selected element's ITextInputHandler
  // (the input layer's Text, Composition and Edit events come here).
  void TypeText(std::string_view utf8);
  void Compose(std::string_view utf8, int cursor);
  void PressKey(EditKey key);

  SceneObject* Selected() const { return selected_.Get(); }
  // Selects object (null clears), telling the old and new selection.
  void SetSelected(SceneObject* object);
  // The topmost raycast target under the pointer at the last event.
  SceneObject* Hovered() const { return hoveredTarget_.Get(); }

 private:
  PointerEvent Event(Vector2 screen) const;
  void UpdateHover(SceneObject* hit, const PointerEvent& e);

  UISystem& ui_;
  bool held_ = false;
  bool dragging_ = false;
  int button_ = 0;
  Vector2 last_{};
  Vector2 pressPosition_{};
  // Held between frames: a camera destroyed while the pointer is held reads empty.
  Ref<render::Camera> pressCamera_;
  Ref<SceneObject> hoveredTarget_;
  std::vector<Ref<SceneObject>> hoverChain_;  // the hit and its parents
  Ref<SceneObject> downReceiver_, clickReceiver_, dragReceiver_;
  Ref<SceneObject> selected_;
};

}  // namespace engine::ui
