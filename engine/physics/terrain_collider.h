#pragma once
// A heightfield ground (the land stages' terrain, hundreds of metres across).
//
// The grid starts at the object's origin and spreads over +X and +Z: sample (i, j) sits at
// local (i * size.x / (resolution - 1), heights[j * resolution + i] * size.y,
// j * size.z / (resolution - 1)). Each grid cell is split into two triangles along the
// diagonal from (i + 1, j) to (i, j + 1); Height() answers with the same triangles, so what a
// downward ray finds and what other systems build from Height() agree.

#include <vector>

#include "engine/nav/nav_geometry.h"
#include "engine/physics/collider.h"

namespace engine {

template <class C>
class FieldList;

// The terrain is also the ground of the navigation mesh, so agents walk on exactly the
// triangles that downward rays hit.
class TerrainCollider : public Collider, public NavGeometrySource {
 public:
  Vector3 size{100, 1, 100};   // x and z: extents in metres (> 0); y: multiplies every height
  int resolution = 2;          // samples per side, >= 2
  std::vector<float> heights;  // resolution * resolution samples, row by row along +Z; empty: flat

  // The ground's local height at local (x, z), clamped to the grid; 0 when the set-up is bad.
  float Height(float x, float z) const;

  std::unique_ptr<physics::detail::BuiltShape> BuildShape(Vector3 scale, std::string& problem) const override;
  static void Describe(FieldList<TerrainCollider>& f);
  void CollectNavGeometry(NavGeometry& out) const override;

 private:
  float Sample(int i, int j) const;
};

}  // namespace engine
