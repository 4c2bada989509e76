/*
 * Makes a square grid of heights into a Bullet height field, into triangles for navigation and
 * into a height lookup. All three split each cell along the same diagonal, so a change to one
 * split must be made in the others. Grid index i runs along x and j along z, from the object's
 * origin, and an empty height list stands for flat ground at 0.
 */
#include "engine/physics/terrain_collider.h"

#include <BulletCollision/CollisionShapes/btHeightfieldTerrainShape.h>

#include <algorithm>
#include <cmath>
#include <sstream>

#include "engine/core/scene_object.h"
#include "engine/physics/detail/collider_fields.h"
#include "engine/physics/detail/simulation.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(TerrainCollider);

void TerrainCollider::Describe(FieldList<TerrainCollider>& f) {
  physics::detail::DescribeColliderFields(f);
  f.Field("size", &TerrainCollider::size);
  f.Field("resolution", &TerrainCollider::resolution);
  f.Field("heights", &TerrainCollider::heights);
}

// Rows along x are stored one after another: at resolution 3, point (1, 2) is entry 2 * 3 + 1 = 7.
// There is no bounds check, so callers verify the list's size first.
float TerrainCollider::Sample(int i, int j) const {
  return heights.empty() ? 0.0f : heights[static_cast<size_t>(j) * resolution + i] * size.y;
}

void TerrainCollider::CollectNavGeometry(NavGeometry& out) const {
  // The resolution test also protects the division by cells below.
  if (!Enabled() || resolution < 2 || !(size.x > 0) || !(size.z > 0)) return;
  if (!heights.empty() && heights.size() != static_cast<size_t>(resolution) * resolution) return;
  const int cells = resolution - 1;
  const Transform& t = GetTransform();
  auto at = [&](int i, int j) {
    return t.TransformPoint({i * size.x / cells, Sample(i, j), j * size.z / cells});
  };
  for (int j = 0; j < cells; ++j)
    for (int i = 0; i < cells; ++i) {
      // The corners are ordered so that both triangles face up, towards +y.
      out.AddTriangle(at(i, j), at(i, j + 1), at(i + 1, j), true);
      out.AddTriangle(at(i + 1, j), at(i, j + 1), at(i + 1, j + 1), true);
    }
}

// Takes x and z in the collider's local, unscaled units and returns a local height; points outside
// the grid get the height at its nearest edge.
float TerrainCollider::Height(float x, float z) const {
  if (resolution < 2 || !(size.x > 0) || !(size.z > 0)) return 0;
  if (!heights.empty() && heights.size() != static_cast<size_t>(resolution) * resolution) return 0;
  const int cells = resolution - 1;
  float gx = std::clamp(x / size.x * cells, 0.0f, static_cast<float>(cells));
  float gz = std::clamp(z / size.z * cells, 0.0f, static_cast<float>(cells));
  // The far edge belongs to the last cell. With size 10 and resolution 3, x = 10 gives gx = 2,
  // which becomes i = 1 with fx = 1 rather than a cell past the end.
  int i = std::min(static_cast<int>(gx), cells - 1), j = std::min(static_cast<int>(gz), cells - 1);
  float fx = gx - i, fz = gz - j;
  // Same split as the collision triangles: the diagonal from (i + 1, j) to (i, j + 1).
  if (fx + fz <= 1) {
    float h00 = Sample(i, j);
    // Heights of 1 at the corner, 3 along x and 2 along z give 1 + 0.25 * 2 + 0.5 * 1 = 2 at fx
    // 0.25, fz 0.5.
    return h00 + fx * (Sample(i + 1, j) - h00) + fz * (Sample(i, j + 1) - h00);
  }
  // The other triangle is measured back from its own far corner, so the two agree along the
  // diagonal.
  float h11 = Sample(i + 1, j + 1);
  return h11 + (1 - fx) * (Sample(i, j + 1) - h11) + (1 - fz) * (Sample(i + 1, j) - h11);
}

std::unique_ptr<physics::detail::BuiltShape> TerrainCollider::BuildShape(Vector3 scale,
                                                                         std::string& problem) const {
  if (resolution < 2) {
    problem = "terrain resolution below 2: " + std::to_string(resolution);
    return nullptr;
  }
  const size_t count = static_cast<size_t>(resolution) * resolution;
  if (!heights.empty() && heights.size() != count) {
    problem = "terrain has " + std::to_string(heights.size()) + " heights, resolution " +
              std::to_string(resolution) + " needs " + std::to_string(count);
    return nullptr;
  }
  Vector3 extent = Vector3::Scale(size, scale);
  if (!(std::fabs(extent.x) > 0) || !(std::fabs(extent.z) > 0) || !std::isfinite(extent.x) ||
      !std::isfinite(extent.z) || !std::isfinite(extent.y)) {
    std::ostringstream text;
    text << "terrain size times scale is not positive: " << extent;
    problem = text.str();
    return nullptr;
  }
  auto built = std::make_unique<physics::detail::BuiltShape>();
  // Zero filled, so an empty list needs no separate path and the minimum and maximum below always
  // have elements.
  built->heights.resize(count, 0.0f);
  for (size_t k = 0; k < heights.size(); ++k) {
    if (!std::isfinite(heights[k])) {
      problem = "terrain height " + std::to_string(k) + " is not a finite number";
      return nullptr;
    }
    // The vertical scale is applied here, which is why the local scaling below has 1 for y.
    built->heights[k] = heights[k] * extent.y;
  }
  // These bounds also fix Bullet's vertical centre: heights from 2 to 6 put it at 4, which the
  // offset makes up for.
  auto [low, high] = std::minmax_element(built->heights.begin(), built->heights.end());
  float minHeight = *low, maxHeight = *high;
  // Bullet keeps the pointer and does not copy the heights, so they live in the same BuiltShape
  // and must not be resized afterwards. The 1 selects y as the up axis, and false gives the
  // diagonal that Height uses.
  auto shape = std::make_unique<btHeightfieldTerrainShape>(resolution, resolution, built->heights.data(),
                                                           minHeight, maxHeight, 1, false);
  // Three points across have two gaps between them, so an extent of 10 at resolution 3 is a
  // spacing of 5.
  const float cells = static_cast<float>(resolution - 1);
  shape->setLocalScaling(btVector3(std::fabs(extent.x) / cells, 1, std::fabs(extent.z) / cells));
  // Per-chunk height bounds let long level rays (aiming across the stage) skip whole chunks.
  shape->buildAccelerator();
  // Bullet centres the grid on its bounds; ours starts at the object's origin.
  built->offset = {extent.x * 0.5f, (minHeight + maxHeight) * 0.5f, extent.z * 0.5f};
  built->shape = std::move(shape);
  return built;
}

}  // namespace engine
