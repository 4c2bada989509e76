/*
 * Finds the square box a light's shadow map must cover for one camera. FitShadow turns the eight
 * corners of the view, cut off at the shadow distance, into a frame looking along the light and
 * bounds them there. It rounds that box and passes it to Ortho, and the product with the light's
 * frame gives both result matrices.
 */
#include "engine/render/shadow_fit.h"

#include <algorithm>
#include <cmath>

namespace engine::render {

namespace {

constexpr float kSizeStep = 8;       // metres
constexpr float kCasterReach = 150;  // metres toward the light beyond the view

Matrix4 Ortho(float left, float right, float bottom, float top, float zNear, float zFar) {
  Matrix4 m;
  m.m[0] = 2 / (right - left);
  m.m[5] = 2 / (top - bottom);
  // Positive, so depth grows along +z, the way the light looks.
  m.m[10] = 2 / (zFar - zNear);
  m.m[12] = -(right + left) / (right - left);
  m.m[13] = -(top + bottom) / (top - bottom);
  m.m[14] = -(zFar + zNear) / (zFar - zNear);
  return m;
}

}  // namespace

ShadowFit FitShadow(const CameraView& view, Vector3 lightDirection, float distance, int resolution) {
  const Vector3 forward = lightDirection.Normalized();
  // The up vector must not run along forward, so a light within about 8 degrees of vertical uses
  // another axis.
  const Vector3 up = std::abs(forward.y) > 0.99f ? Vector3::Forward() : Vector3::Up();
  const Matrix4 light = Matrix4::TRS({}, Quaternion::LookRotation(forward, up), Vector3::One()).InverseAffine();
  const float nearZ = std::max(view.nearClip, 0.01f), farZ = std::clamp(distance, nearZ + 1, std::max(view.farClip, nearZ + 1));
  Vector3 lo{1e30f, 1e30f, 1e30f}, hi{-1e30f, -1e30f, -1e30f};
  for (float z : {nearZ, farZ})
    for (float u : {0.0f, 1.0f})
      for (float v : {0.0f, 1.0f}) {
        const Vector3 p = light.MultiplyPoint(view.ViewportToWorldPoint({u, v, z}));
        lo = Vector3::Min(lo, p), hi = Vector3::Max(hi, p);
      }
  // A longer side of 61.3 becomes 64.
  const float size = std::ceil(std::max(hi.x - lo.x, hi.y - lo.y) / kSizeStep) * kSizeStep;
  const float texel = size / static_cast<float>(std::max(resolution, 1));
  const float cx = std::round((lo.x + hi.x) * 0.5f / texel) * texel;
  const float cy = std::round((lo.y + hi.y) * 0.5f / texel) * texel;
  // Smaller z lies nearer the light, so the caster room goes on the near side.
  const Matrix4 project = Ortho(cx - size / 2, cx + size / 2, cy - size / 2, cy + size / 2, lo.z - kCasterReach, hi.z + 1);
  ShadowFit fit;
  fit.viewProjection = project * light;
  Matrix4 bias;
  bias.m[0] = bias.m[5] = bias.m[10] = 0.5f;
  bias.m[12] = bias.m[13] = bias.m[14] = 0.5f;
  fit.lookup = bias * fit.viewProjection;
  fit.texel = texel;
  return fit;
}

}  // namespace engine::render
