/*
 * Fits a canvas to the screen. An enabled canvas is registered with the world's UISystem;
 * PlaceOnScreen takes the scale from an optional CanvasScaler, sizes the root rectangle in canvas
 * units, and then places its transform either in pixels or on a plane in front of a camera.
 */
#include "engine/ui/canvas.h"

#include <algorithm>
#include <cmath>

#include "engine/core/scene_object.h"
#include "engine/math/mathf.h"
#include "engine/render/camera.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_system.h"

namespace engine::ui {

void Canvas::Describe(FieldList<Canvas>& f) {
  f.Field("renderMode", &Canvas::renderMode).Field("sortingOrder", &Canvas::sortingOrder);
  f.Field("worldCamera", &Canvas::worldCamera).Field("planeDistance", &Canvas::planeDistance);
}
ENGINE_REGISTER_COMPONENT(Canvas);

void CanvasScaler::Describe(FieldList<CanvasScaler>& f) {
  f.Field("uiScaleMode", &CanvasScaler::uiScaleMode)
      .Field("referenceResolution", &CanvasScaler::referenceResolution);
  f.Field("screenMatchMode", &CanvasScaler::screenMatchMode);
  f.Field("matchWidthOrHeight", &CanvasScaler::matchWidthOrHeight)
      .Field("scaleFactor", &CanvasScaler::scaleFactor);
}
ENGINE_REGISTER_COMPONENT(CanvasScaler);

float CanvasScaler::ScaleFor(int width, int height) const {
  // Kept above zero because PlaceOnScreen divides by the result.
  if (uiScaleMode == ScaleMode::ConstantPixelSize) return std::max(scaleFactor, 1e-4f);
  float sx = width / std::max(referenceResolution.x, 1.0f);
  float sy = height / std::max(referenceResolution.y, 1.0f);
  switch (screenMatchMode) {
    case ScreenMatchMode::Expand:
      return std::min(sx, sy);
    case ScreenMatchMode::Shrink:
      return std::max(sx, sy);
    case ScreenMatchMode::MatchWidthOrHeight:
      break;
  }
  // Blending in log space keeps a 2x wider screen and a 2x taller one symmetric.
  float t = mathf::Clamp01(matchWidthOrHeight);
  // For twice the reference width at the same height, sx = 2 and sy = 1: a match of 0.5 gives
  // 2^0.5, about 1.41, where Expand gives 1 and Shrink 2.
  return std::exp2(mathf::LerpUnclamped(std::log2(sx), std::log2(sy), t));
}

void Canvas::OnEnable() { GetObject().GetWorld()->GetSystem<UISystem>().Add(this); }
void Canvas::OnDisable() { GetObject().GetWorld()->GetSystem<UISystem>().Remove(this); }

render::Camera* Canvas::EventCamera() const {
  if (renderMode == RenderMode::ScreenSpaceOverlay) return nullptr;
  return worldCamera.Get();
}

// A camera canvas with no camera falls back to overlay, as it does in PlaceOnScreen.
bool Canvas::IsOverlay() const {
  return renderMode == RenderMode::ScreenSpaceOverlay ||
         (renderMode == RenderMode::ScreenSpaceCamera && !worldCamera.Get());
}

void Canvas::PlaceOnScreen(int width, int height) {
  auto* rect = GetComponent<RectTransform>();
  if (!rect) return;
  rect->LayoutAsRoot();
  if (renderMode == RenderMode::WorldSpace) {
    // A world-space canvas keeps the size and transform it was given.
    scaleFactor_ = 1;
    return;
  }
  const auto* scaler = GetComponent<CanvasScaler>();
  scaleFactor_ = scaler ? scaler->ScaleFor(width, height) : 1.0f;
  rect->SetPivot({0.5f, 0.5f});
  // At scale 1.5, 1920 pixels become 1280 units, which the transform's scale stretches back to
  // 1920.
  rect->SetSizeDelta({width / scaleFactor_, height / scaleFactor_});
  Transform& t = GetTransform();
  render::Camera* camera = IsOverlay() ? nullptr : worldCamera.Get();
  if (!camera) {
    // The pivot is the centre, so half the screen size puts the corner at the origin.
    t.SetPosition({width * 0.5f, height * 0.5f, 0});
    t.SetRotation(Quaternion{});
    t.SetLocalScale({scaleFactor_, scaleFactor_, scaleFactor_});
    return;
  }
  // The frustum's height at the plane distance, spread over the screen's pixels.
  Transform& eye = camera->GetTransform();
  // At distance 10 and 60 degrees the height is 2 * 10 * tan(30°), about 11.55; over 1080 pixels
  // that is 0.0107 units each.
  float frustumHeight = 2 * planeDistance * std::tan(camera->fieldOfView * 0.5f * mathf::kDeg2Rad);
  float unitsPerPixel = frustumHeight / static_cast<float>(std::max(camera->PixelHeight(), 1));
  t.SetPosition(eye.Position() + eye.Forward() * planeDistance);
  t.SetRotation(eye.Rotation());
  // Canvas units become pixels through scaleFactor_, and pixels become world units through
  // unitsPerPixel.
  float s = unitsPerPixel * scaleFactor_;
  t.SetLocalScale({s, s, s});
}

}  // namespace engine::ui
