#include "engine/ui/screen_point.h"

#include <cmath>

#include "engine/core/scene_object.h"
#include "engine/render/camera.h"
#include "engine/ui/rect_transform.h"

namespace engine::ui {

std::optional<Vector2> ScreenPointToLocalPoint(const RectTransform& rect, Vector2 screen,
                                               const render::Camera* camera) {
  const Transform& t = rect.GetTransform();
  // An element scaled to nothing covers no point (a closed panel stays active at scale 0); its
  // inverse would come out as the identity and take the screen point for a local one.
  const Vector3 scale = t.LossyScale();
  if (std::abs(scale.x) < 1e-6f || std::abs(scale.y) < 1e-6f) return std::nullopt;
  Vector3 world{screen.x, screen.y, t.Position().z};
  if (camera) {
    Ray ray = camera->ScreenPointToRay({screen.x, screen.y, 0});
    Vector3 normal = t.Forward();
    float facing = Vector3::Dot(ray.direction, normal);
    if (std::abs(facing) < 1e-6f) return std::nullopt;
    float distance = Vector3::Dot(t.Position() - ray.origin, normal) / facing;
    if (distance < 0) return std::nullopt;
    world = ray.GetPoint(distance);
  }
  Vector3 local = t.InverseTransformPoint(world);
  return Vector2{local.x, local.y};
}

bool RectangleContainsScreenPoint(const RectTransform& rect, Vector2 screen, const render::Camera* camera) {
  auto local = ScreenPointToLocalPoint(rect, screen, camera);
  return local && rect.GetRect().Contains(*local);
}

}  // namespace engine::ui
