// The land half of the aim controller: the turn speeds follow the finger, and the arms pitch
// and the body yaws within their limits.

#include "engine/core/scene_object.h"
#include "engine/math/mathf.h"
#include "engine/render/camera.h"
#include "engine/window/screen.h"
#include "shooting/camera/camera_control.h"
#include "shooting/finger.h"

namespace shooting {
namespace {

float ScreenWidth() {
  if (engine::render::Camera* main = engine::render::Camera::Main())
    return static_cast<float>(main->PixelWidth());
  return static_cast<float>(engine::screen::Width());
}

enum class Axis { Pitch, Yaw };

float LocalAngle(const engine::Transform& t, Axis axis) {
  engine::Vector3 e = t.LocalEulerAngles();
  return CameraControl::ClampAngle(axis == Axis::Pitch ? e.x : e.y);
}

void SetLocalAngle(engine::Transform& t, Axis axis, float degrees) {
  engine::Vector3 e = t.LocalEulerAngles();
  (axis == Axis::Pitch ? e.x : e.y) = degrees;
  t.SetLocalEulerAngles(e);
}

// Holds the angle just inside limit (inward +1 above it, -1 below it). An angle read back
// from a rotation carries float error, larger than the margin near 360 (-45 reads back as
// 315 to within 3e-5), and an angle that read back outside its limit would hold the view
// there for good: so the margin widens until the read-back lies inside.
void HoldInside(engine::Transform& t, Axis axis, float limit, float inward) {
  float margin = CameraControl::kLimitMargin;
  for (int attempt = 0; attempt < 8; ++attempt, margin *= 2) {
    SetLocalAngle(t, axis, limit + inward * margin);
    float back = LocalAngle(t, axis);
    if (inward > 0 ? back >= limit : back <= limit) return;
  }
}

}  // namespace

void CameraControl::FollowFingerOnLand(const FingerState& finger, float frameTime) {
  // A frozen game clock gives no speed to follow (and d / t would divide by zero).
  if (frameTime <= 0) return;
  const float ease = frameTime * recoverTime;
  currentXSpeed = engine::mathf::Lerp(currentXSpeed, finger.delta.x / frameTime, ease);
  currentYSpeed = engine::mathf::Lerp(currentYSpeed, finger.delta.y / frameTime, ease);
  const float across = finger.position.x / ScreenWidth();
  if (across <= kEdgeZone && currentXSpeed > -kEdgeSpeedCap) currentXSpeed += -kEdgeAcceleration * frameTime;
  if (across >= 1 - kEdgeZone && currentXSpeed < kEdgeSpeedCap)
    currentXSpeed += kEdgeAcceleration * frameTime;
}

void CameraControl::TurnOnLand(float frameTime) {
  if (!arms) return;
  engine::Transform& armsT = arms->GetTransform();
  engine::Transform& body = GetTransform();
  const float pitch = LocalAngle(armsT, Axis::Pitch);
  if (pitch >= minXValue && pitch <= maxXValue) {
    armsT.Rotate(engine::Vector3::Left(), rotSpeedScalar * frameTime * currentYSpeed);
    armsT.SetLocalEulerAngles({LocalAngle(armsT, Axis::Pitch), 0, 0});
    body.SetLocalEulerAngles({0, LocalAngle(body, Axis::Yaw), 0});
    body.Rotate(engine::Vector3::Up(), rotSpeedScalar * frameTime * currentXSpeed);
  } else {
    HoldPitchInside();
  }
  HoldYawInside();
}

void CameraControl::HoldPitchInside() {
  engine::Transform& armsT = arms->GetTransform();
  const float pitch = LocalAngle(armsT, Axis::Pitch);
  if (pitch > maxXValue)
    HoldInside(armsT, Axis::Pitch, maxXValue, -1);
  else if (pitch < minXValue)
    HoldInside(armsT, Axis::Pitch, minXValue, +1);
}

void CameraControl::HoldYawInside() {
  engine::Transform& body = GetTransform();
  const float yaw = LocalAngle(body, Axis::Yaw);
  if (yaw > maxYValue)
    HoldInside(body, Axis::Yaw, maxYValue, -1);
  else if (yaw < minYValue)
    HoldInside(body, Axis::Yaw, minYValue, +1);
}

}  // namespace shooting
