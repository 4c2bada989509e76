#pragma once
// Procedural meshes, centred on the origin unless said otherwise, with normals and uvs.
// Sizes are in metres; segment counts are clamped to sensible minimums.

#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "engine/render/mesh.h"

namespace engine::render::primitives {

Mesh Cube(Vector3 size = {1, 1, 1});
Mesh Sphere(float radius = 0.5f, int segments = 24, int rings = 16);
// Axis along Y; height is the whole length, caps included.
Mesh Capsule(float radius = 0.5f, float height = 2, int segments = 16, int rings = 8);
Mesh Cylinder(float radius = 0.5f, float height = 2, int segments = 24);
// Base at y = 0, tip at y = height.
Mesh Cone(float radius = 0.5f, float height = 1, int segments = 24);
// In the XZ plane facing +Y.
Mesh Plane(float width = 10, float depth = 10, int divisions = 1);
// A heightfield: heights[z * columns + x] in metres, spread over sizeX by sizeZ metres with
// its corner at the origin. Fewer than 2x2 samples give an empty mesh.
Mesh Terrain(const std::vector<float>& heights, int columns, int rows, float sizeX, float sizeZ);

// A primitive by its content name ("Cube", "Sphere", "Capsule", "Cylinder", "Cone", "Plane",
// "Quad"; case-insensitive) scaled to size; nullopt for an unknown name.
std::optional<Mesh> ByName(std::string_view name, Vector3 size = {1, 1, 1});

}  // namespace engine::render::primitives
