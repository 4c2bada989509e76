/*
 * Converts points between world, viewport and screen space, and builds the matching matrices and
 * rays. The way in goes through View and Projection; the way back, ViewportToWorldPoint, undoes
 * the perspective directly from the field of view without inverting a matrix. The screen functions
 * only add the step between pixels and 0..1, so both directions must keep the same angle limits
 * and Aspect.
 */
#include "engine/render/camera_math.h"

#include <algorithm>
#include <cmath>

namespace engine::render {

namespace {
constexpr float kDegToRad = 0.017453292f;
}

float CameraView::Aspect() const {
  // At least one pixel each way, so an empty viewport does not divide by zero.
  return std::max(pixelRect.width, 1.0f) / std::max(pixelRect.height, 1.0f);
}

Matrix4 CameraView::View() const { return Matrix4::TRS(position, rotation, {1, 1, 1}).InverseAffine(); }

Matrix4 CameraView::Projection() const {
  // Keeps near above zero and far beyond near, or the divisions by f - n would fail.
  const float n = std::max(nearClip, 1e-4f), f = std::max(farClip, n + 1e-3f);
  // Scale for half the vertical angle: 60 degrees gives 1 / tan(30), about 1.732.
  const float t = 1.0f / std::tan(std::clamp(fieldOfView, 0.01f, 179.0f) * 0.5f * kDegToRad);
  Matrix4 p;
  p.m[0] = t / Aspect();
  p.m[5] = t;
  p.m[10] = (f + n) / (f - n);
  // Makes w the camera-space z, so dividing by w gives the perspective. At z = n the depth is -n /
  // n = -1, at z = f it is f / f = 1.
  p.m[11] = 1;
  p.m[14] = -2 * f * n / (f - n);
  p.m[15] = 0;
  return p;
}

Vector3 ProjectPoint(const Matrix4& m, Vector3 p, float* wOut) {
  float x = m.m[0] * p.x + m.m[4] * p.y + m.m[8] * p.z + m.m[12];
  float y = m.m[1] * p.x + m.m[5] * p.y + m.m[9] * p.z + m.m[13];
  float z = m.m[2] * p.x + m.m[6] * p.y + m.m[10] * p.z + m.m[14];
  float w = m.m[3] * p.x + m.m[7] * p.y + m.m[11] * p.z + m.m[15];
  // The caller gets w as computed, before it is moved away from zero.
  if (wOut) *wOut = w;
  if (std::fabs(w) < 1e-6f) w = w < 0 ? -1e-6f : 1e-6f;
  return {x / w, y / w, z / w};
}

Vector3 CameraView::WorldToViewportPoint(Vector3 world) const {
  Vector3 local = View().MultiplyPoint(world);
  Vector3 ndc = ProjectPoint(Projection(), local);
  // z is the distance along the forward axis, not the projected depth, so it is negative behind
  // the camera and can be fed back to ViewportToWorldPoint.
  return {ndc.x * 0.5f + 0.5f, ndc.y * 0.5f + 0.5f, local.z};
}

Vector3 CameraView::ViewportToScreenPoint(Vector3 v) const {
  return {pixelRect.x + v.x * pixelRect.width, pixelRect.y + v.y * pixelRect.height, v.z};
}

Vector3 CameraView::ScreenToViewportPoint(Vector3 s) const {
  return {(s.x - pixelRect.x) / std::max(pixelRect.width, 1.0f),
          (s.y - pixelRect.y) / std::max(pixelRect.height, 1.0f), s.z};
}

Vector3 CameraView::WorldToScreenPoint(Vector3 world) const {
  return ViewportToScreenPoint(WorldToViewportPoint(world));
}

Vector3 CameraView::ViewportToWorldPoint(Vector3 v) const {
  const float t = std::tan(std::clamp(fieldOfView, 0.01f, 179.0f) * 0.5f * kDegToRad);
  // The half-size of the view grows with distance: at 90 degrees t is 1, so v.y = 1 at distance 10
  // lies 10 above the axis, and v.y = 0.5 lies on it.
  Vector3 local{(v.x * 2 - 1) * t * Aspect() * v.z, (v.y * 2 - 1) * t * v.z, v.z};
  return position + rotation * local;
}

Vector3 CameraView::ScreenToWorldPoint(Vector3 s) const {
  return ViewportToWorldPoint(ScreenToViewportPoint(s));
}

Ray CameraView::ViewportPointToRay(Vector3 v) const {
  Vector3 start = ViewportToWorldPoint({v.x, v.y, nearClip});
  // A second point one metre deeper under the same viewport position gives the direction.
  Vector3 end = ViewportToWorldPoint({v.x, v.y, nearClip + 1});
  return {start, (end - start).Normalized()};
}

Ray CameraView::ScreenPointToRay(Vector3 s) const { return ViewportPointToRay(ScreenToViewportPoint(s)); }

}  // namespace engine::render
