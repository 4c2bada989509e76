#pragma once
// A static triangle mesh (rocks, scenery), given as vertex and index lists in code or content:
//   {"type": "MeshCollider", "vertices": [[0,0,0], [1,0,0], [0,0,1]], "indices": [0, 2, 1]}
// Triangles face either way (rays hit both sides). As part of a moving rigid body a mesh
// collides with nothing solid: give bodies convex colliders.

#include <vector>

#include "engine/physics/collider.h"

namespace engine {

template <class C>
class FieldList;

class MeshCollider : public Collider {
 public:
  std::vector<Vector3> vertices;  // object space
  std::vector<int> indices;       // three per triangle, each naming a vertex

  std::unique_ptr<physics::detail::BuiltShape> BuildShape(Vector3 scale, std::string& problem) const override;
  static void Describe(FieldList<MeshCollider>& f);
};

}  // namespace engine
