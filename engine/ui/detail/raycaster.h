#pragma once
// Pointer hits inside one root canvas (internal to the UI system).

#include <vector>

#include "engine/math/vector.h"

namespace engine::ui {

class Canvas;
struct RaycastHit;

// Appends the raycast targets of canvas under the screen point, in draw order (topmost last).
void CollectHits(Canvas& canvas, Vector2 screen, std::vector<RaycastHit>& out);

}  // namespace engine::ui
