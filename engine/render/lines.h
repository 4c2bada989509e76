#pragma once
// Immediate-mode lines in world space, for this frame only: drawn by every camera whose
// culling mask is not 0, after its scene, unlit and alpha-blended, without depth writes.
// Call them any time before rendering (Update, LateUpdate); they are forgotten after the frame.

#include <memory>
#include <vector>

#include "engine/math/vector.h"

namespace engine::render {

class Material;

void DrawLine(Vector3 from, Vector3 to, Color color);
// Pairs of points: (0, 1), (2, 3), ... An odd last point is ignored. With a material, its
// colour and texture tint the lines (null: the built-in "Transparent" material).
void DrawLines(const std::vector<Vector3>& points, Color color, std::shared_ptr<Material> material = nullptr);

}  // namespace engine::render
