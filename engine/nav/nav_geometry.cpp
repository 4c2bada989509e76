/*
 * Gathers world-space triangles into flat arrays, with a walkable mark per triangle, and boxes
 * into obstacle volumes as well. NavArea feeds it through AddBox, which goes through AddQuad to
 * AddTriangle, so the arrays grow together. The bounds and the hash are computed afresh from the
 * arrays at each call.
 */
#include "engine/nav/nav_geometry.h"

#include <algorithm>
#include <cstring>

#include "engine/core/scene_object.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(NavArea);

void NavGeometry::AddTriangle(Vector3 a, Vector3 b, Vector3 c, bool isWalkable) {
  // Index of the first new vertex: with 12 floats stored it is 4. Corners are not shared between
  // triangles.
  int base = static_cast<int>(vertices.size() / 3);
  for (Vector3 v : {a, b, c}) vertices.insert(vertices.end(), {v.x, v.y, v.z});
  // Recast takes a triangle as ground when cross(b - a, c - a) points up.
  triangles.insert(triangles.end(), {base, base + 1, base + 2});
  walkable.push_back(isWalkable ? 1 : 0);
}

void NavGeometry::AddQuad(Vector3 a, Vector3 b, Vector3 c, Vector3 d, bool isWalkable) {
  AddTriangle(a, b, c, isWalkable);
  AddTriangle(a, c, d, isWalkable);
}

void NavGeometry::AddBox(Vector3 center, Vector3 size, bool isWalkable) {
  Vector3 h = size * 0.5f;
  // Turns a corner given as signs into a world position; 0 stands for the middle of that axis.
  auto p = [&](float sx, float sy, float sz) { return center + Vector3{h.x * sx, h.y * sy, h.z * sz}; };
  // The corner order makes the normal point up, which ground needs. This is the only face that
  // takes isWalkable.
  AddQuad(p(-1, 1, -1), p(-1, 1, 1), p(1, 1, 1), p(1, 1, -1), isWalkable);  // top
  AddQuad(p(-1, -1, -1), p(1, -1, -1), p(1, -1, 1), p(-1, -1, 1), false);  // bottom
  AddQuad(p(-1, -1, -1), p(-1, 1, -1), p(1, 1, -1), p(1, -1, -1), false);
  AddQuad(p(1, -1, 1), p(1, 1, 1), p(-1, 1, 1), p(-1, -1, 1), false);
  AddQuad(p(-1, -1, 1), p(-1, 1, 1), p(-1, 1, -1), p(-1, -1, -1), false);
  AddQuad(p(1, -1, -1), p(1, 1, -1), p(1, 1, 1), p(1, -1, 1), false);
  if (!isWalkable)
    obstacles.push_back({{p(-1, 0, -1), p(-1, 0, 1), p(1, 0, 1), p(1, 0, -1)}, center.y - h.y, center.y + h.y});
}

Vector3 NavGeometry::BoundsMin() const {
  // With no vertices this start value comes back as it is, so check TriangleCount first, as
  // BuildNavMesh does.
  Vector3 m{1e30f, 1e30f, 1e30f};
  for (size_t i = 0; i + 2 < vertices.size(); i += 3)
    m = Vector3::Min(m, {vertices[i], vertices[i + 1], vertices[i + 2]});
  return m;
}

Vector3 NavGeometry::BoundsMax() const {
  Vector3 m{-1e30f, -1e30f, -1e30f};
  for (size_t i = 0; i + 2 < vertices.size(); i += 3)
    m = Vector3::Max(m, {vertices[i], vertices[i + 1], vertices[i + 2]});
  return m;
}

uint64_t NavGeometry::Hash() const {
  uint64_t h = 1469598103934665603ull;  // FNV-1a
  // Works on raw bytes in stored order, so the same triangles added in another order give another
  // hash.
  auto mix = [&h](const void* data, size_t n) {
    const auto* b = static_cast<const unsigned char*>(data);
    for (size_t i = 0; i < n; ++i) h = (h ^ b[i]) * 1099511628211ull;
  };
  mix(vertices.data(), vertices.size() * sizeof(float));
  mix(triangles.data(), triangles.size() * sizeof(int));
  mix(walkable.data(), walkable.size());
  for (const Obstacle& o : obstacles) {
    mix(o.footprint.data(), o.footprint.size() * sizeof(Vector3));
    mix(&o.minY, sizeof o.minY);
    mix(&o.maxY, sizeof o.maxY);
  }
  return h;
}

void NavArea::CollectNavGeometry(NavGeometry& out) const {
  // The scale applies to size and not to center: a size of (10, 1, 10) at scale 2 gives a box of
  // 20 by 2 by 20, with center added unscaled.
  out.AddBox(GetTransform().Position() + center, Vector3::Scale(size, GetTransform().LossyScale()), walkable);
}

}  // namespace engine
