#pragma once
// Between screen pixels and an element's local space.

#include <optional>

#include "engine/math/vector.h"

namespace engine::render {
class Camera;
}

namespace engine::ui {

class RectTransform;

// The point of rect's local plane under a screen point (pixels from the bottom-left); camera
// null for overlay canvases. Empty when the camera looks along the plane or away from it, or
// when the element is scaled to nothing (it covers no point).
std::optional<Vector2> ScreenPointToLocalPoint(const RectTransform& rect, Vector2 screen,
                                               const render::Camera* camera);
// Whether the screen point lies inside rect's rectangle.
bool RectangleContainsScreenPoint(const RectTransform& rect, Vector2 screen, const render::Camera* camera);

}  // namespace engine::ui
