#pragma once
// ScemeMove: a free camera for inspecting scenes. While the finger (left mouse button) is
// down, dragging turns the main camera (yaw by "Mouse X" x x_speed, pitch by -"Mouse Y" x
// y_speed); the scroll wheel (or Space, as -0.1 a frame) moves it down and forward; the
// "Horizontal" and "Vertical" axes move it along its right and forward vectors; its height
// stays within [groundDis, skyDis].

#include "engine/core/component.h"
#include "engine/core/type_registry.h"

namespace hunt {

class ScemeMove : public engine::Behaviour {
 public:
  float x_speed = 50;
  float y_speed = 50;
  float m_speed = 10;
  float f_speed = 10;
  float h_speed = 1;
  float groundDis = 5;
  float skyDis = 50;
  static void Describe(engine::FieldList<ScemeMove>& f);

  void Start() override;
  void Update() override;

 private:
  float yaw_ = 0, pitch_ = 0;
};

}  // namespace hunt
