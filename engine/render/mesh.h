#pragma once
// A triangle mesh: vertex positions (metres, the object's space), and optionally per-vertex
// normals, tangents (for normal maps), texture coordinates (0,0 = bottom left), colours and
// the bones each vertex follows (skinned meshes), with triangle indices. Triangles wind
// clockwise seen from their front: Cross(b - a, c - a) points out of the surface.
//
// Skinning: a vertex follows one bone (bones) or up to four with weights (boneWeights, which
// win when both are given). Meshes from models also carry bindPoses: per bone, the matrix from
// the mesh's space into the bone's space at the pose the mesh was modelled in.
//
// Meshes are plain values on the CPU; the renderer uploads them to the GPU when first
// drawn and again after a change: the editing methods here call MarkChanged; code that
// edits the lists directly must call it itself.
// Assets: Mesh::Load("Meshes/Name") reads {"positions": [[x,y,z]...], "normals": [...],
// "uvs": [[u,v]...], "colors": [[r,g,b,a]...], "bones": [i...], "indices": [i...]}, or the
// binary mesh the build made of that JSON (engine/render/mesh_binary.h) while it is of that JSON.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/transform.h"
#include "engine/math/vector.h"
#include "engine/render/detail/gl_context.h"

namespace engine::render {

// A sphere holding the mesh (object space).
struct Bounds {
  Vector3 center;
  float radius = 0;
};

// Up to four bones moving one vertex, with weights summing to 1 (unused slots weigh 0).
struct BoneWeights {
  uint16_t bone[4] = {0, 0, 0, 0};
  float weight[4] = {1, 0, 0, 0};
};

class Mesh {
 public:
  Mesh() = default;
  Mesh(const Mesh& other);
  Mesh& operator=(const Mesh& other);
  ~Mesh();

  // Null (and an error line naming the path) when missing or malformed.
  static std::shared_ptr<Mesh> Load(std::string_view path);
  // The mesh of a JSON text as above, named source; null (and an error line) when malformed.
  // Normals are made when the text has none.
  static std::shared_ptr<Mesh> FromJson(const std::string& text, const std::string& source);

  std::string name;
  std::vector<Vector3> positions;
  std::vector<Vector3> normals;   // empty, or one per position
  std::vector<Vector4> tangents;  // empty, or one per position: direction, w = +1 or -1 (bitangent side)
  std::vector<Vector2> uvs;       // empty, or one per position
  std::vector<Color> colors;      // empty, or one per position (white when empty)
  std::vector<uint16_t> bones;    // empty, or one bone index per position
  std::vector<BoneWeights> boneWeights;  // empty, or one per position
  std::vector<Matrix4> bindPoses;        // empty, or one per bone (see above)
  std::vector<uint32_t> indices;  // three per triangle

  int VertexCount() const { return static_cast<int>(positions.size()); }
  int TriangleCount() const { return static_cast<int>(indices.size() / 3); }
  // Fills normals by averaging the faces around each vertex.
  void RecalculateNormals();
  // Adds other's vertices placed by transform, each bound to bone. Normals turn by the
  // inverse transpose, as the renderer turns them, so uneven scale does not bend them.
  void Append(const Mesh& other, const Matrix4& transform = {}, int bone = -1);
  Bounds GetBounds() const;
  // Every vertex array the same length and every index in range; problems are logged.
  bool Validate(std::string_view who) const;

  // Bumped by every change; the GPU copy is refreshed when it differs.
  uint64_t Version() const { return version_; }
  void MarkChanged();

  // ---- internal: the GPU copy, managed by the renderer ----
  struct Gpu {
    gl::GpuName vao, vbo, ebo;
    uint64_t version = 0;
    int indexCount = 0;
  };
  Gpu& GpuCopy() const { return gpu_; }

 private:
  uint64_t version_ = 1;
  mutable Gpu gpu_;
  mutable Bounds bounds_;
  mutable uint64_t boundsVersion_ = 0;
};

}  // namespace engine::render
