/*
 * Connects camera and light components to the render system and turns a camera's fields into the
 * plain CameraView that does the maths. Both kinds of component add themselves to their world's
 * RenderSystem when enabled and remove themselves when disabled, and Camera's static lookups read
 * that system's list. Size, viewport and view are computed on each call, so a changed field,
 * transform or screen size takes effect at once.
 */
#include "engine/render/camera.h"

#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/render/render_system.h"
#include "engine/window/screen.h"

namespace engine::render {

ENGINE_REGISTER_COMPONENT(Camera);
ENGINE_REGISTER_COMPONENT(Light);

// The strings are the keys used in content, so renaming one breaks existing scenes, while a member
// can be renamed freely.
void Camera::Describe(FieldList<Camera>& f) {
  f.Field("fieldOfView", &Camera::fieldOfView)
      .Field("nearClipPlane", &Camera::nearClipPlane)
      .Field("farClipPlane", &Camera::farClipPlane)
      .Field("depth", &Camera::depth)
      .Field("cullingMask", &Camera::cullingMask)
      .Field("clearFlags", &Camera::clearFlags)
      .Field("backgroundColor", &Camera::backgroundColor)
      .Field("rect", &Camera::rect)
      .Field("targetTexture", &Camera::targetTexture);
}

Camera* Camera::Main() {
  RenderSystem* system = World::Current().FindSystem<RenderSystem>();
  if (!system) return nullptr;
  // With several tagged cameras the first in the render system's list wins.
  for (Camera* c : system->Cameras())
    if (c->GetObject().CompareTag("MainCamera")) return c;
  return nullptr;
}

std::vector<Camera*> Camera::AllCameras() {
  RenderSystem* system = World::Current().FindSystem<RenderSystem>();
  return system ? system->Cameras() : std::vector<Camera*>{};
}

// A screen-sized target has the screen's size even before the render system has resized it.
int Camera::TargetWidth() const {
  return targetTexture && !targetTexture->FollowsScreen() ? targetTexture->Width() : screen::Width();
}
int Camera::TargetHeight() const {
  return targetTexture && !targetTexture->FollowsScreen() ? targetTexture->Height() : screen::Height();
}

Rect Camera::PixelRect() const {
  const float w = static_cast<float>(TargetWidth()), h = static_cast<float>(TargetHeight());
  float x0 = std::clamp(rect.x, 0.0f, 1.0f), y0 = std::clamp(rect.y, 0.0f, 1.0f);
  // The edges are clamped, not the width, so a viewport hanging over the border loses the part
  // outside: x -0.25 with width 0.5 runs from 0 to 0.25, which is 320 pixels of 1280. A negative
  // width ends up as 0.
  float x1 = std::clamp(rect.x + rect.width, 0.0f, 1.0f), y1 = std::clamp(rect.y + rect.height, 0.0f, 1.0f);
  return {x0 * w, y0 * h, std::max(0.0f, x1 - x0) * w, std::max(0.0f, y1 - y0) * h};
}

int Camera::PixelWidth() const { return static_cast<int>(std::lround(PixelRect().width)); }
int Camera::PixelHeight() const { return static_cast<int>(std::lround(PixelRect().height)); }
float Camera::Aspect() const { return View().Aspect(); }

// The object's scale is left out; only position and rotation place the camera.
CameraView Camera::View() const {
  const Transform& t = GetTransform();
  return {t.Position(), t.Rotation(), fieldOfView, nearClipPlane, farClipPlane, PixelRect()};
}

void Camera::OnEnable() { GetObject().GetWorld()->GetSystem<RenderSystem>().Add(this); }
void Camera::OnDisable() {
  // Here the system may be missing, and then there is nothing to leave.
  if (auto* s = GetObject().GetWorld()->FindSystem<RenderSystem>()) s->Remove(this);
}

void Light::Describe(FieldList<Light>& f) {
  // The key is "lightType" because "type" already names the component in content.
  f.Field("lightType", &Light::type)
      .Field("color", &Light::color)
      .Field("intensity", &Light::intensity)
      .Field("range", &Light::range);
}

void Light::OnEnable() { GetObject().GetWorld()->GetSystem<RenderSystem>().Add(this); }
void Light::OnDisable() {
  if (auto* s = GetObject().GetWorld()->FindSystem<RenderSystem>()) s->Remove(this);
}

}  // namespace engine::render
