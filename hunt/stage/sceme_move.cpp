/*
 * Each frame this turns pointer drags, the wheel and the movement axes into a new pose for the
 * main camera. Two stored angles carry the turn from frame to frame, while the position is read
 * back from the camera, so other code may move it but a drag overwrites its rotation.
 */
#include "hunt/stage/sceme_move.h"

#include <algorithm>

#include "engine/core/scene_object.h"
#include "engine/input/input.h"
#include "engine/math/quaternion.h"
#include "engine/render/camera.h"

namespace hunt {

void ScemeMove::Describe(engine::FieldList<ScemeMove>& f) {
  f.Field("x_speed", &ScemeMove::x_speed).Field("y_speed", &ScemeMove::y_speed);
  f.Field("m_speed", &ScemeMove::m_speed).Field("f_speed", &ScemeMove::f_speed);
  f.Field("h_speed", &ScemeMove::h_speed);
  f.Field("groundDis", &ScemeMove::groundDis).Field("skyDis", &ScemeMove::skyDis);
}

void ScemeMove::Start() {
  // With no main camera at this moment both angles stay 0, and the first drag turns from there.
  if (engine::render::Camera* camera = engine::render::Camera::Main()) {
    engine::Vector3 angles = camera->GetTransform().EulerAngles();
    yaw_ = angles.y;
    pitch_ = angles.x;
  }
}

void ScemeMove::Update() {
  engine::render::Camera* camera = engine::render::Camera::Main();
  if (!camera) return;
  engine::Transform& t = camera->GetTransform();
  namespace input = engine::input;
  if (input::GetMouseButton(0)) {
    yaw_ += input::GetAxis("Mouse X") * x_speed;
    pitch_ -= input::GetAxis("Mouse Y") * y_speed;
    t.SetRotation(engine::Quaternion::Euler(pitch_, yaw_, 0));
  }
  float s = input::GetAxis("Mouse ScrollWheel");
  // Space replaces the wheel's value. The negative sign reverses the move: with both speeds at 10,
  // the camera goes 1 unit up and 1 back per frame.
  if (input::GetKey(engine::input::KeyCode::Space)) s = -0.1f;
  engine::Vector3 p = t.Position();
  // This step follows the world's axes; the next one follows the camera's own, so looking down and
  // moving forward also loses height.
  p = p + (engine::Vector3::Down() * m_speed + engine::Vector3::Forward() * f_speed) * s;
  p = p + t.Right() * (input::GetAxis("Horizontal") * h_speed) +
      t.Forward() * (input::GetAxis("Vertical") * h_speed);
  // Clamping comes after both moves so neither can leave the height range. It needs groundDis <=
  // skyDis.
  p.y = std::clamp(p.y, groundDis, skyDis);
  t.SetPosition(p);
}

ENGINE_REGISTER_COMPONENT(ScemeMove);

}  // namespace hunt
