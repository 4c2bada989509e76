/*
 * Builds meshes by sampling a surface function over a grid of parameters. Each shape supplies a
 * small lambda from (u, v) to a position and normal; AddGrid samples it and lays the triangles,
 * AddDisc adds flat caps, and both finish with Orient, which flips triangles that face against
 * their normals. The helpers append to the mesh they are given, so one shape can be put together
 * from several patches. ByName maps content names to the shapes and turns one size vector into
 * each shape's own measures.
 */
#include "engine/render/primitives.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <functional>
#include <string>

#include "engine/math/mathf.h"

namespace engine::render::primitives {

namespace {

constexpr float kTau = 6.2831853f;

struct Surface {
  Vector3 position;
  Vector3 normal;
};

// Turns every triangle to face along its vertices' normals (or along facing when given),
// so generators need not get the winding right by hand.
void Orient(Mesh& mesh, size_t firstIndex = 0, const Vector3* facing = nullptr) {
  // firstIndex limits the pass to the patch just appended. Comparing t + 2 with the size, rather
  // than t with size - 2, keeps an empty list from wrapping the unsigned arithmetic.
  for (size_t t = firstIndex; t + 2 < mesh.indices.size(); t += 3) {
    uint32_t a = mesh.indices[t], b = mesh.indices[t + 1], c = mesh.indices[t + 2];
    Vector3 face =
        Vector3::Cross(mesh.positions[b] - mesh.positions[a], mesh.positions[c] - mesh.positions[a]);
    Vector3 want = facing ? *facing : mesh.normals[a] + mesh.normals[b] + mesh.normals[c];
    // Only the sign matters, so neither vector is normalised. A triangle without area, as at a
    // cone's tip, gives zero and is left alone.
    if (Vector3::Dot(face, want) < 0) std::swap(mesh.indices[t + 1], mesh.indices[t + 2]);
  }
}

// A (columns x rows) patch of quads over the parameter square, u across, v up.
void AddGrid(Mesh& mesh, int columns, int rows, const std::function<Surface(float u, float v)>& at) {
  const uint32_t base = static_cast<uint32_t>(mesh.positions.size());
  const size_t firstIndex = mesh.indices.size();
  for (int r = 0; r <= rows; ++r)
    for (int c = 0; c <= columns; ++c) {
      // Both ends are sampled, so a closed shape has its seam twice, at u = 0 and u = 1, with
      // separate uvs. A 24 by 16 sphere therefore has 25 * 17 = 425 vertices.
      float u = static_cast<float>(c) / columns, v = static_cast<float>(r) / rows;
      Surface s = at(u, v);
      mesh.positions.push_back(s.position);
      mesh.normals.push_back(s.normal);
      mesh.uvs.push_back({u, v});
    }
  const uint32_t stride = columns + 1;
  for (int r = 0; r < rows; ++r)
    for (int c = 0; c < columns; ++c) {
      // i is the quad's corner at the lowest u and v, and i + stride the one above it in v. With 2
      // columns and base 0, stride is 3 and the first quad becomes 0, 3, 4 and 0, 4, 1.
      uint32_t i = base + r * stride + c;
      mesh.indices.insert(mesh.indices.end(), {i, i + stride, i + stride + 1, i, i + stride + 1, i + 1});
    }
  Orient(mesh, firstIndex);
}

// A flat disc facing normal (+Y or -Y) at height y.
void AddDisc(Mesh& mesh, float radius, float y, Vector3 normal, int segments) {
  const uint32_t center = static_cast<uint32_t>(mesh.positions.size());
  const size_t firstIndex = mesh.indices.size();
  mesh.positions.push_back({0, y, 0});
  mesh.normals.push_back(normal);
  mesh.uvs.push_back({0.5f, 0.5f});
  for (int i = 0; i <= segments; ++i) {
    float a = kTau * i / segments;
    mesh.positions.push_back({std::cos(a) * radius, y, std::sin(a) * radius});
    mesh.normals.push_back(normal);
    mesh.uvs.push_back({0.5f + 0.5f * std::cos(a), 0.5f + 0.5f * std::sin(a)});
  }
  for (int i = 0; i < segments; ++i)
    mesh.indices.insert(mesh.indices.end(), {center, center + 1 + i, center + 2 + i});
  Orient(mesh, firstIndex);
}

Vector3 Around(float u) { return {std::cos(u * kTau), 0, std::sin(u * kTau)}; }

}  // namespace

Mesh Cube(Vector3 size) {
  Mesh mesh;
  mesh.name = "Cube";
  const Vector3 h = size * 0.5f;
  const Vector3 axes[3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
  // Each face is a patch with its own corners, 24 vertices in all, since a shared corner could
  // hold just one normal and the edges would shade as if rounded.
  for (int axis = 0; axis < 3; ++axis)
    for (float sign : {1.0f, -1.0f}) {
      Vector3 n = axes[axis] * sign;
      Vector3 a = axes[(axis + 1) % 3], b = axes[(axis + 2) % 3];
      AddGrid(mesh, 1, 1, [&](float u, float v) {
        Vector3 p = n + a * (u * 2 - 1) + b * (v * 2 - 1);
        return Surface{Vector3::Scale(p, h), n};
      });
    }
  return mesh;
}

Mesh Sphere(float radius, int segments, int rings) {
  Mesh mesh;
  mesh.name = "Sphere";
  AddGrid(mesh, std::max(3, segments), std::max(2, rings), [radius](float u, float v) {
    float lat = (v - 0.5f) * kTau * 0.5f;
    Vector3 n = Around(u) * std::cos(lat) + Vector3{0, std::sin(lat), 0};
    return Surface{n * radius, n};
  });
  return mesh;
}

Mesh Capsule(float radius, float height, int segments, int rings) {
  Mesh mesh;
  mesh.name = "Capsule";
  // What the two caps leave for the straight part, halved: radius 0.5 and height 2 give 0.5. A
  // height below twice the radius clamps to 0 and yields a sphere.
  const float half = std::max(0.0f, height * 0.5f - radius);
  rings = std::max(2, rings);
  // Two hemispheres with a straight band between them (the grid row at the equator).
  AddGrid(mesh, std::max(3, segments), rings * 2 + 1, [&](float u, float v) {
    // Rounded, because the float product can land just below a whole number. With rings = 8 the
    // rows run from 0 to 17; rows 8 and 9 both get t = 0.5, the equator, one moved down and the
    // other up by half, and the quads between them form the band.
    int row = static_cast<int>(std::lround(v * (rings * 2 + 1)));
    bool upper = row > rings;
    float t = upper ? static_cast<float>(row - 1) / (rings * 2) : static_cast<float>(row) / (rings * 2);
    float lat = (t - 0.5f) * kTau * 0.5f;
    Vector3 n = Around(u) * std::cos(lat) + Vector3{0, std::sin(lat), 0};
    return Surface{n * radius + Vector3{0, upper ? half : -half, 0}, n};
  });
  return mesh;
}

Mesh Cylinder(float radius, float height, int segments) {
  Mesh mesh;
  mesh.name = "Cylinder";
  segments = std::max(3, segments);
  const float h = height * 0.5f;
  AddGrid(mesh, segments, 1, [&](float u, float v) {
    Vector3 n = Around(u);
    return Surface{n * radius + Vector3{0, -h + v * height, 0}, n};
  });
  AddDisc(mesh, radius, h, {0, 1, 0}, segments);
  AddDisc(mesh, radius, -h, {0, -1, 0}, segments);
  return mesh;
}

Mesh Cone(float radius, float height, int segments) {
  Mesh mesh;
  mesh.name = "Cone";
  segments = std::max(3, segments);
  // The side's normal leans upward by radius / height: radius 1 and height 2 give 0.5 up for 1
  // outward. The lower bound avoids dividing by zero.
  const float slope = radius / std::max(height, 1e-4f);
  AddGrid(mesh, segments, 1, [&](float u, float v) {
    Vector3 n = (Around(u) + Vector3{0, slope, 0}).Normalized();
    return Surface{Around(u) * (radius * (1 - v)) + Vector3{0, v * height, 0}, n};
  });
  AddDisc(mesh, radius, 0, {0, -1, 0}, segments);
  return mesh;
}

Mesh Plane(float width, float depth, int divisions) {
  Mesh mesh;
  mesh.name = "Plane";
  divisions = std::max(1, divisions);
  AddGrid(mesh, divisions, divisions, [&](float u, float v) {
    return Surface{{(u - 0.5f) * width, 0, (v - 0.5f) * depth}, {0, 1, 0}};
  });
  return mesh;
}

Mesh Terrain(const std::vector<float>& heights, int columns, int rows, float sizeX, float sizeZ) {
  Mesh mesh;
  mesh.name = "Terrain";
  if (columns < 2 || rows < 2 || heights.size() < static_cast<size_t>(columns) * rows) return mesh;
  AddGrid(mesh, columns - 1, rows - 1, [&](float u, float v) {
    // Turns the parameters back into sample indices. In a field of 3 columns and 2 rows, u = 1 and
    // v = 1 give c = 2 and r = 1, so heights[5], the last sample.
    int c = static_cast<int>(std::lround(u * (columns - 1))),
        r = static_cast<int>(std::lround(v * (rows - 1)));
    return Surface{{u * sizeX, heights[r * columns + c], v * sizeZ}, {0, 1, 0}};
  });
  const Vector3 up{0, 1, 0};
  Orient(mesh, 0, &up);
  mesh.RecalculateNormals();
  return mesh;
}

std::optional<Mesh> ByName(std::string_view name, Vector3 size) {
  std::string key(name);
  std::transform(key.begin(), key.end(), key.begin(), [](unsigned char c) { return std::tolower(c); });
  // Round shapes take the wider of x and z and stay circular: a size of (2, 1, 4) gives radius 2.
  const float radius = std::max(size.x, size.z) * 0.5f;
  if (key == "cube") return Cube(size);
  if (key == "sphere") return Sphere(radius);
  if (key == "capsule") return Capsule(radius, 2 * size.y);
  if (key == "cylinder") return Cylinder(radius, 2 * size.y);
  if (key == "cone") return Cone(radius, size.y);
  if (key == "plane") return Plane(10 * size.x, 10 * size.z);
  if (key == "quad") {
    Mesh quad = Plane(size.x, size.y);
    // Upright, facing -Z (toward a camera looking along +Z).
    for (Vector3& p : quad.positions) p = {p.x, p.z, 0};
    for (Vector3& n : quad.normals) n = {0, 0, -1};
    const Vector3 facing{0, 0, -1};
    Orient(quad, 0, &facing);
    quad.name = "Quad";
    return quad;
  }
  return std::nullopt;
}

}  // namespace engine::render::primitives
