/*
 * Reads meshes from JSON or their binary form, checks them, and edits and measures them on the
 * CPU. Load fetches the JSON text, tries the binary made from it and otherwise parses the text
 * through FromJson. Both ways pass Validate before a mesh is handed out, because later steps use
 * the indices without checking them. The version counter ties the rest together: edits raise it,
 * and GetBounds recomputes its cached sphere when it differs.
 */
#include "engine/render/mesh.h"

#include <algorithm>

#include "engine/core/content_loader.h"
#include "engine/core/log.h"
#include "engine/core/resources.h"
#include "engine/core/scene_object.h"
#include "engine/render/detail/gl.h"
#include "engine/render/mesh_binary.h"

namespace engine::render {

namespace {

// n turned by the transpose of inverse's upper 3x3 (inverse: the placement's inverse), as the
// lit shader turns normals.
Vector3 TurnNormal(const Matrix4& inverse, Vector3 n) {
  // Entries 0 to 2 are the first column of the inverse, so taking dot products with columns
  // applies its transpose. For a placement that doubles x, m[0] is 0.5 and the normal direction
  // (1, 1, 0) becomes (0.5, 1, 0) before normalising, which keeps it at right angles to the
  // stretched surface.
  return Vector3{inverse.m[0] * n.x + inverse.m[1] * n.y + inverse.m[2] * n.z,
                 inverse.m[4] * n.x + inverse.m[5] * n.y + inverse.m[6] * n.z,
                 inverse.m[8] * n.x + inverse.m[9] * n.y + inverse.m[10] * n.z}
      .Normalized();
}

void DeleteGpu(Mesh::Gpu& gpu) {
  if (gpu.vbo.Live()) glDeleteBuffers(1, &gpu.vbo.id);
  if (gpu.ebo.Live()) glDeleteBuffers(1, &gpu.ebo.id);
  if (gpu.vao.Live()) glDeleteVertexArrays(1, &gpu.vao.id);
  // Resetting forgets the names and puts the version back to 0, below the 1 that a mesh's version
  // starts at.
  gpu = {};
}

template <class T, int N>
bool ReadList(const Json& doc, const char* key, std::vector<T>& out, const std::string& source) {
  auto it = doc.find(key);
  // A missing list is no error: it stays empty, and Validate decides whether the lists fit
  // together.
  if (it == doc.end()) return true;
  if (!it->is_array()) return log::Error("render: " + source + ": \"" + key + "\" is not a list"), false;
  for (const Json& e : *it) {
    if constexpr (N == 1) {
      if (!e.is_number())
        return log::Error("render: " + source + ": \"" + key + "\" holds a non-number"), false;
      out.push_back(e.get<T>());
    } else {
      if (!e.is_array() || e.size() < N)
        return log::Error("render: " + source + ": \"" + key + "\" entry too short"), false;
      // N is the fewest numbers an entry may have, and T decides how many are kept. The last
      // default of 1 makes a colour given as [r, g, b] opaque; numbers after the fourth are
      // ignored.
      float v[4] = {0, 0, 0, 1};
      for (int i = 0; i < static_cast<int>(std::min<size_t>(e.size(), 4)); ++i) v[i] = e[i].get<float>();
      if constexpr (std::is_same_v<T, Vector2>)
        out.push_back({v[0], v[1]});
      else if constexpr (std::is_same_v<T, Vector3>)
        out.push_back({v[0], v[1], v[2]});
      else
        out.push_back({v[0], v[1], v[2], v[3]});
    }
  }
  return true;
}

// The build's binary form of the mesh at path, when there is one and it was made from text.
std::shared_ptr<Mesh> LoadBinary(std::string_view path, const std::string& text) {
  std::optional<std::filesystem::path> file = resources::Find(path, {".mesh"});
  if (!file) return nullptr;
  std::optional<std::string> bytes = resources::ReadFile(*file);
  auto mesh = std::make_shared<Mesh>();
  mesh->name = std::string(path);
  // Decoding shows only that the bytes are whole and belong to this text, so lengths and indices
  // are still checked by Validate. On failure the partly filled mesh is dropped and Load goes on
  // to the JSON.
  if (bytes && DecodeMeshBinary(*bytes, text, *mesh) && mesh->Validate(mesh->name)) return mesh;
  log::Info("render: " + file->string() + " is not of the mesh's JSON now, reading the JSON");
  return nullptr;
}

}  // namespace

// The GPU names, version and cached bounds are left at their defaults. Copying the names would
// have two destructors delete the same buffers.
Mesh::Mesh(const Mesh& other)
    : name(other.name),
      positions(other.positions),
      normals(other.normals),
      tangents(other.tangents),
      uvs(other.uvs),
      colors(other.colors),
      bones(other.bones),
      boneWeights(other.boneWeights),
      bindPoses(other.bindPoses),
      indices(other.indices) {}

Mesh& Mesh::operator=(const Mesh& other) {
  if (this == &other) return *this;
  name = other.name;
  positions = other.positions;
  normals = other.normals;
  tangents = other.tangents;
  uvs = other.uvs;
  colors = other.colors;
  bones = other.bones;
  boneWeights = other.boneWeights;
  bindPoses = other.bindPoses;
  indices = other.indices;
  // This mesh keeps its own GPU names, and the higher version marks both them and the cached
  // bounds as out of date.
  MarkChanged();
  return *this;
}

Mesh::~Mesh() { DeleteGpu(gpu_); }

void Mesh::MarkChanged() { ++version_; }

std::shared_ptr<Mesh> Mesh::Load(std::string_view path) {
  std::optional<std::string> text = resources::LoadText(path);
  std::string source(path);
  if (!text) {
    log::Error("render: mesh not found (" + source + ")");
    return nullptr;
  }
  // The JSON must be present even when a binary exists, because the binary is accepted only if it
  // matches this text.
  if (std::shared_ptr<Mesh> mesh = LoadBinary(path, *text)) return mesh;
  return FromJson(*text, source);
}

std::shared_ptr<Mesh> Mesh::FromJson(const std::string& text, const std::string& source) {
  Json doc = ParseContentJson(text, source);
  if (!doc.is_object()) return nullptr;
  auto mesh = std::make_shared<Mesh>();
  mesh->name = source;
  // Reading stops at the first bad list. Tangents, bone weights and bind poses are not read from
  // JSON and stay empty.
  bool ok = ReadList<Vector3, 3>(doc, "positions", mesh->positions, source) &&
            ReadList<Vector3, 3>(doc, "normals", mesh->normals, source) &&
            ReadList<Vector2, 2>(doc, "uvs", mesh->uvs, source) &&
            ReadList<Color, 3>(doc, "colors", mesh->colors, source) &&
            ReadList<uint16_t, 1>(doc, "bones", mesh->bones, source) &&
            ReadList<uint32_t, 1>(doc, "indices", mesh->indices, source);
  // Must come before RecalculateNormals, which looks up positions by index with no range check.
  if (!ok || !mesh->Validate(source)) return nullptr;
  if (mesh->normals.empty()) mesh->RecalculateNormals();
  return mesh;
}

bool Mesh::Validate(std::string_view who) const {
  size_t n = positions.size();
  // An optional list is either absent or has one entry per position. Bind poses are counted per
  // bone, so they are not compared here.
  auto fits = [n](size_t count) { return count == 0 || count == n; };
  if (!fits(normals.size()) || !fits(tangents.size()) || !fits(uvs.size()) || !fits(colors.size()) ||
      !fits(bones.size()) || !fits(boneWeights.size())) {
    log::Error("render: mesh vertex lists differ in length (" + std::string(who) + ")");
    return false;
  }
  // With 4 positions the valid indices are 0 to 3. A mesh with no positions passes only if it has
  // no indices either.
  if (indices.size() % 3 != 0 ||
      std::any_of(indices.begin(), indices.end(), [n](uint32_t i) { return i >= n; })) {
    log::Error("render: mesh indices out of range or not in threes (" + std::string(who) + ")");
    return false;
  }
  return true;
}

void Mesh::RecalculateNormals() {
  normals.assign(positions.size(), Vector3{});
  for (size_t t = 0; t + 2 < indices.size(); t += 3) {
    uint32_t a = indices[t], b = indices[t + 1], c = indices[t + 2];
    // The cross product is left unnormalised, so its length is twice the triangle's area and
    // larger faces weigh more in the sum. Right-angled legs of 2 and 3 add a vector of length 6,
    // legs of 1 and 1 one of length 1.
    Vector3 face = Vector3::Cross(positions[b] - positions[a], positions[c] - positions[a]);
    normals[a] += face;
    normals[b] += face;
    normals[c] += face;
  }
  for (Vector3& n : normals) n = n.Normalized();
  MarkChanged();
}

void Mesh::Append(const Mesh& other, const Matrix4& transform, int bone) {
  // Both counts are taken before positions grows, since the padding and the index shift below
  // depend on the old size.
  const size_t base = positions.size();
  const size_t count = other.positions.size();
  // Keeps an optional list either empty or one per position. With 4 old vertices, 3 new ones and
  // colours only on the new mesh, the result is 4 white entries followed by the 3 copied ones.
  auto pad = [&](auto& list, const auto& source, auto fill) {
    if (list.empty() && source.empty()) return;
    list.resize(base, fill);
    if (source.empty())
      list.resize(base + count, fill);
    else
      list.insert(list.end(), source.begin(), source.end());
  };
  for (const Vector3& p : other.positions) positions.push_back(transform.MultiplyPoint(p));
  size_t before = normals.size();
  pad(normals, other.normals, Vector3{0, 1, 0});
  const Matrix4 inverse = transform.InverseAffine();
  // If this mesh had no normals, before is 0 while the first base entries are now filler. Starting
  // at base leaves that filler unturned; only the added vertices were moved by transform.
  for (size_t i = std::max(before, base); i < normals.size(); ++i)
    normals[i] = TurnNormal(inverse, normals[i]);
  before = tangents.size();
  pad(tangents, other.tangents, Vector4{});
  for (size_t i = std::max(before, base); i < tangents.size(); ++i) {
    Vector4& t = tangents[i];
    // Tangents lie along the surface, so they turn with the matrix itself and not its inverse
    // transpose; w is carried over unchanged.
    const Vector3 d = transform.MultiplyVector({t.x, t.y, t.z}).Normalized();
    t = {d.x, d.y, d.z, t.w};
  }
  pad(uvs, other.uvs, Vector2{});
  pad(colors, other.colors, Color::White());
  if (bone >= 0) {
    // A given bone replaces whatever bones other had, and older vertices without one are bound to
    // bone 0.
    bones.resize(base, 0);
    bones.resize(base + count, static_cast<uint16_t>(bone));
  } else {
    pad(bones, other.bones, uint16_t{0});
  }
  // The added triangles must point at the added vertices: with 4 old vertices, index 2 becomes 6.
  for (uint32_t i : other.indices) indices.push_back(static_cast<uint32_t>(base + i));
  MarkChanged();
}

Bounds Mesh::GetBounds() const {
  // The bounds version starts at 0 and the mesh version at 1, so the first call computes. After a
  // direct edit without MarkChanged, this returns the old sphere.
  if (boundsVersion_ == version_) return bounds_;
  boundsVersion_ = version_;
  if (positions.empty()) return bounds_ = {};
  Vector3 lo = positions.front(), hi = lo;
  for (const Vector3& p : positions) {
    lo = Vector3::Min(lo, p);
    hi = Vector3::Max(hi, p);
  }
  Vector3 c = (lo + hi) * 0.5f;
  float r2 = 0;
  // Measuring to the farthest vertex can give a smaller sphere than the box's corners would: for
  // points at 1 and -1 on the x and y axes the radius is 1, not 1.41.
  for (const Vector3& p : positions) r2 = std::max(r2, (p - c).SqrMagnitude());
  return bounds_ = {c, std::sqrt(r2)};
}

}  // namespace engine::render
