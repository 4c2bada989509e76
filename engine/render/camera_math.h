#pragma once
// The camera's projection maths, pure and usable without a GPU.
//
// Conventions: the camera looks along +Z of its placement with +Y up (left-handed). Screen
// points are in pixels from the bottom-left corner of the whole target, with z the distance
// in metres in front of the camera along its forward axis. Viewport points are the same
// in 0..1 of the camera's own rectangle.

#include "engine/core/transform.h"
#include "engine/render/ray.h"
#include "engine/render/rect.h"

namespace engine::render {

struct CameraView {
  Vector3 position;
  Quaternion rotation;
  float fieldOfView = 60;  // vertical, degrees
  float nearClip = 0.3f;
  float farClip = 1000;
  Rect pixelRect{0, 0, 1280, 720};  // the camera's part of the target, in pixels

  float Aspect() const;
  // World to camera space (camera at the origin looking along +Z).
  Matrix4 View() const;
  // Camera space to clip space: depth near..far maps to -1..1, x right, y up.
  Matrix4 Projection() const;
  Matrix4 ViewProjection() const { return Projection() * View(); }

  Vector3 WorldToViewportPoint(Vector3 world) const;
  Vector3 WorldToScreenPoint(Vector3 world) const;
  Vector3 ViewportToWorldPoint(Vector3 viewport) const;
  Vector3 ScreenToWorldPoint(Vector3 screen) const;
  Vector3 ScreenToViewportPoint(Vector3 screen) const;
  Vector3 ViewportToScreenPoint(Vector3 viewport) const;
  // From the near plane through the point, direction unit length.
  Ray ViewportPointToRay(Vector3 viewport) const;
  Ray ScreenPointToRay(Vector3 screen) const;
};

// A general 4x4 product with a point, divided by w (w near 0 gives a far point, not a NaN).
Vector3 ProjectPoint(const Matrix4& m, Vector3 p, float* wOut = nullptr);

}  // namespace engine::render
