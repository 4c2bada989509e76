#pragma once
// What a navigation mesh is built from: triangles marked walkable or not.
//
// Components that carry ground or obstacles implement NavGeometrySource (the terrain collider,
// NavArea below); the navigation system collects them when a scene loads. Unwalkable
// triangles (rocks, water) are solid but never walked on, so the mesh has holes there.

#include <cstdint>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/type_registry.h"
#include "engine/math/vector.h"

namespace engine {

struct NavGeometry {
  std::vector<float> vertices;  // x, y, z world positions
  std::vector<int> triangles;   // three vertex indices each
  std::vector<uint8_t> walkable;  // per triangle: 1 walkable, 0 an obstacle
  // Volumes no agent may stand in (a rock, a pond): a convex footprint (x, z of each corner,
  // in order) between two heights. Surfaces alone cannot say this: under a box's top face
  // the ground would still look open.
  struct Obstacle {
    std::vector<Vector3> footprint;
    float minY = 0, maxY = 0;
  };
  std::vector<Obstacle> obstacles;

  // Ground faces up when cross(b - a, c - a) points up (Recast's rule).
  void AddTriangle(Vector3 a, Vector3 b, Vector3 c, bool isWalkable);
  // Two triangles, a-b-c and a-c-d.
  void AddQuad(Vector3 a, Vector3 b, Vector3 c, Vector3 d, bool isWalkable);
  // An axis-aligned box (all six faces); an unwalkable one is also an obstacle volume.
  void AddBox(Vector3 center, Vector3 size, bool isWalkable);
  int TriangleCount() const { return static_cast<int>(triangles.size() / 3); }
  Vector3 BoundsMin() const;
  Vector3 BoundsMax() const;
  // A digest of the geometry and nothing else, to tell whether a baked mesh still fits.
  uint64_t Hash() const;
};

class NavGeometrySource {
 public:
  virtual ~NavGeometrySource() = default;
  // Appends this component's triangles in world space.
  virtual void CollectNavGeometry(NavGeometry& out) const = 0;
};

// A box of ground (walkable top) or an obstacle set up in content:
//   {"type": "NavArea", "size": [300, 1, 300], "walkable": true}
// The box is centred on the object (plus center) and follows its position, not its rotation.
class NavArea : public Component, public NavGeometrySource {
 public:
  Vector3 center{0, 0, 0};
  Vector3 size{10, 1, 10};
  bool walkable = true;
  static void Describe(FieldList<NavArea>& f) {
    f.Field("center", &NavArea::center).Field("size", &NavArea::size).Field("walkable", &NavArea::walkable);
  }
  void CollectNavGeometry(NavGeometry& out) const override;
};

}  // namespace engine
