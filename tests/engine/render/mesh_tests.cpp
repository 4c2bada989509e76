// Procedural meshes: closed shapes face outward, terrain faces up, lists stay consistent.
#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/render/primitives.h"

namespace engine::render {
namespace {

// Every triangle's face normal (Cross(b - a, c - a)) points away from the shape's centre.
int InwardTriangles(const Mesh& m, Vector3 centre) {
  // Works for shapes whose faces all look away from one inner point, so the caller must pass a
  // centre inside the shape.
  int inward = 0;
  for (size_t t = 0; t < m.indices.size(); t += 3) {
    Vector3 a = m.positions[m.indices[t]], b = m.positions[m.indices[t + 1]],
            c = m.positions[m.indices[t + 2]];
    Vector3 face = Vector3::Cross(b - a, c - a);
    // The squared length of the cross product is (twice the area) squared, so this drops triangles
    // whose cross product is shorter than 1e-6. Their direction is mostly rounding error and its
    // sign means nothing.
    if (face.SqrMagnitude() < 1e-12f) continue;  // pole slivers
    // The vector from the centre to the triangle's centroid stands for outward. On the top of a
    // cube 1 high the centroid is at y = 0.5, so a normal along +y gives a positive dot and one
    // along -y is counted.
    if (Vector3::Dot(face, (a + b + c) / 3 - centre) < 0) ++inward;
  }
  return inward;
}

TEST(Primitives, ClosedShapesHaveEveryTriangleFacingOutward) {
  const struct {
    const char* name;
    Mesh mesh;
    Vector3 centre;
  } shapes[] = {
      {"cube", primitives::Cube({2, 1, 3}), {}},      {"sphere", primitives::Sphere(1.5f), {}},
      {"capsule", primitives::Capsule(0.5f, 3), {}},  {"cylinder", primitives::Cylinder(0.5f, 2), {}},
      {"cone", primitives::Cone(1, 2), {0, 0.5f, 0}},
  };
  for (const auto& s : shapes) {
    EXPECT_TRUE(s.mesh.Validate(s.name)) << s.name;
    // An empty mesh has no inward triangles either, so without this check it would pass the next
    // one.
    EXPECT_GT(s.mesh.TriangleCount(), 0) << s.name;
    EXPECT_EQ(InwardTriangles(s.mesh, s.centre), 0) << s.name;
  }
}

TEST(Primitives, TheCubeSpansItsSize) {
  Bounds b = primitives::Cube({2, 4, 6}).GetBounds();
  // The half extents are 1, 2 and 3, so the distance from centre to corner is sqrt(14), about
  // 3.742.
  EXPECT_NEAR(b.radius, std::sqrt(1 + 4 + 9.0f), 1e-4f);
}

TEST(Primitives, TerrainFollowsItsHeightsAndFacesUp) {
  // 3x2 samples over 20 x 10 m; the middle column is a 4 m ridge.
  std::vector<float> heights = {0, 4, 0, 0, 4, 0};
  // Samples run row by row, so vertex 1 is the ridge in the first row and vertex 5 the far corner
  // at (20, 0, 10). The 2 x 1 cells give two triangles apiece, 4 in all.
  Mesh t = primitives::Terrain(heights, 3, 2, 20, 10);
  ASSERT_EQ(t.VertexCount(), 6);
  EXPECT_EQ(t.TriangleCount(), 4);
  EXPECT_EQ(t.positions[1].y, 4);
  EXPECT_EQ(t.positions[5].x, 20);
  EXPECT_EQ(t.positions[5].z, 10);
  for (size_t i = 0; i < t.indices.size(); i += 3) {
    Vector3 a = t.positions[t.indices[i]], b = t.positions[t.indices[i + 1]],
            c = t.positions[t.indices[i + 2]];
    // An open sheet has no inside to measure from, so the sign of the normal's y decides.
    EXPECT_GT(Vector3::Cross(b - a, c - a).y, 0);
  }
  for (Vector3 n : t.normals) EXPECT_GT(n.y, 0);
}

TEST(Primitives, TooFewTerrainSamplesGiveAnEmptyMesh) {
  // A single column has no cell to span; in the next call 2 x 2 samples need four heights and get
  // three.
  EXPECT_EQ(primitives::Terrain({1, 2}, 1, 2, 10, 10).VertexCount(), 0);
  EXPECT_EQ(primitives::Terrain({1, 2, 3}, 2, 2, 10, 10).VertexCount(), 0);
}

TEST(Primitives, NamesAreFoundWhateverTheirCase) {
  EXPECT_TRUE(primitives::ByName("cube"));
  EXPECT_TRUE(primitives::ByName("Quad"));
  EXPECT_FALSE(primitives::ByName("Teapot"));
}

TEST(Mesh, AppendPlacesTheOtherMeshAndBindsItsVerticesToTheBone) {
  Mesh body = primitives::Cube();
  Mesh head = primitives::Sphere(0.25f, 8, 6);
  // Taken before Append, which grows the body in place.
  const int bodyVertices = body.VertexCount();
  body.Append(head, Matrix4::TRS({0, 2, 0}, {}, {1, 1, 1}), 3);
  EXPECT_TRUE(body.Validate("combined"));
  EXPECT_EQ(body.VertexCount(), bodyVertices + head.VertexCount());
  // The cube came without bones of its own, so Append must also bind the vertices that were
  // already there, to bone 0.
  EXPECT_EQ(body.bones[0], 0);
  EXPECT_EQ(body.bones.back(), 3);
  EXPECT_NEAR(body.positions.back().y, 2 + head.positions.back().y, 1e-5f);
}

TEST(Mesh, ValidateRejectsIndicesOutOfRange) {
  // Must exist before Validate runs, since the message it logs is what the last check looks for.
  log::Capture capture;
  Mesh m;
  m.positions = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}};
  // Three vertices allow indices 0 to 2, so 3 is the first one out of range.
  m.indices = {0, 1, 3};
  EXPECT_FALSE(m.Validate("bad"));
  EXPECT_TRUE(capture.Contains("bad"));
}

}  // namespace
}  // namespace engine::render
