/*
 * Checks a mesh collider's vertex and index lists and turns them into a Bullet triangle mesh with
 * the world scale baked into the vertices. Bad input returns null with a reason, which the
 * simulation logs.
 */
#include "engine/physics/mesh_collider.h"

#include <cmath>

#include "engine/physics/detail/collider_fields.h"
#include "engine/physics/detail/simulation.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(MeshCollider);

void MeshCollider::Describe(FieldList<MeshCollider>& f) {
  physics::detail::DescribeColliderFields(f);
  f.Field("vertices", &MeshCollider::vertices);
  f.Field("indices", &MeshCollider::indices);
}

std::unique_ptr<physics::detail::BuiltShape> MeshCollider::BuildShape(Vector3 scale,
                                                                      std::string& problem) const {
  if (indices.empty() || indices.size() % 3 != 0) {
    problem = "mesh needs three indices per triangle, has " + std::to_string(indices.size());
    return nullptr;
  }
  // Bullet follows indices without checking them, so a bad one would read outside the vertex
  // array.
  for (int index : indices)
    if (index < 0 || index >= static_cast<int>(vertices.size())) {
      problem =
          "mesh index " + std::to_string(index) + " outside " + std::to_string(vertices.size()) + " vertices";
      return nullptr;
    }
  auto built = std::make_unique<physics::detail::BuiltShape>();
  built->meshVertices.reserve(vertices.size() * 3);
  for (Vector3 v : vertices) {
    Vector3 s = Vector3::Scale(v, scale);
    if (!std::isfinite(s.x) || !std::isfinite(s.y) || !std::isfinite(s.z)) {
      problem = "mesh vertex is not a finite number";
      return nullptr;
    }
    built->meshVertices.insert(built->meshVertices.end(), {s.x, s.y, s.z});
  }
  built->meshIndices = indices;
  // Bullet reads these arrays in place, so they live in the BuiltShape and must not be resized
  // afterwards. Strides are in bytes: three ints per triangle, three floats per vertex.
  built->mesh = std::make_unique<btTriangleIndexVertexArray>(
      static_cast<int>(indices.size() / 3), built->meshIndices.data(), 3 * static_cast<int>(sizeof(int)),
      static_cast<int>(vertices.size()), built->meshVertices.data(), 3 * static_cast<int>(sizeof(float)));
  btVector3 min, max;
  built->mesh->calculateAabbBruteForce(min, max);
  // Only a mesh shrunk to one point fails; a flat one of extent (1, 0, 1) has squared length 2 and
  // passes.
  if ((max - min).length2() <= 0) {
    problem = "mesh has no extent (all vertices at one point, or scale zero)";
    return nullptr;
  }
  built->shape = std::make_unique<btBvhTriangleMeshShape>(built->mesh.get(), true);
  return built;
}

}  // namespace engine
