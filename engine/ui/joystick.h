#pragma once
// Joystick: an on-screen stick. Pressing or dragging inside its base (the element it sits on,
// which needs a raycast target) moves the knob toward the pointer, held within radius of
// the base's centre; the direction is the knob's offset over the radius (length 0..1).
// Releasing centres the knob and zeroes the direction.
//
// While held, the leader object moves every frame by direction x speed metres per second
// (scaled time) in the horizontal plane: the stick's x along axesFrom's right and its y along
// axesFrom's forward (world X and Z without axesFrom). Game code sets speed (0 stops it).
//
// Content: {"type": "Joystick", "speed": 1, "knob": {"ref": "Thumb"},
//           "leader": null, "axesFrom": null, "radius": 0}

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/type_registry.h"
#include "engine/math/vector.h"
#include "engine/ui/pointer_events.h"

namespace engine::ui {

class RectTransform;

class Joystick : public Behaviour, public IPointerDownHandler, public IPointerUpHandler, public IDragHandler {
 public:
  float speed = 1;
  Ref<RectTransform> knob;
  Ref<SceneObject> leader;
  Ref<SceneObject> axesFrom;
  float radius = 0;  // canvas units; 0: half the base's width

  static void Describe(FieldList<Joystick>& f);

  Vector2 Direction() const { return direction_; }
  bool IsHeld() const { return held_; }

  void Update() override;
  void OnPointerDown(const PointerEvent& e) override;
  void OnPointerUp(const PointerEvent& e) override;
  void OnDrag(const PointerEvent& e) override;

 private:
  void FollowPointer(const PointerEvent& e);
  float Radius() const;
  Vector2 direction_{};
  bool held_ = false;
};

}  // namespace engine::ui
