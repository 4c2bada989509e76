/*
 * Writes a mesh as one block of bytes and reads it back only for the JSON text it was made from.
 * The encoder writes a header naming the source, then the list counts, then the raw lists; the
 * decoder checks and reads them in that order. Both go through ForEachList, which keeps counts and
 * lists in step. A failed decode can leave the mesh partly filled, so callers must drop it.
 */
#include "engine/render/mesh_binary.h"

#include <cstdint>
#include <cstring>
#include <type_traits>

namespace engine::render {

namespace {

constexpr std::string_view kMagic = "RHMESH1\n";

uint64_t Fnv1a(std::string_view text) {
  uint64_t hash = 0xcbf29ce484222325ull;
  // The unsigned char matters: a signed one would turn bytes above 127 into negative numbers and
  // change the hash.
  for (unsigned char c : text) hash = (hash ^ c) * 0x100000001b3ull;
  return hash;
}

template <class T>
void Put(std::string& out, const T& value) {
  static_assert(std::is_trivially_copyable_v<T>);
  out.append(reinterpret_cast<const char*>(&value), sizeof(T));
}

template <class T>
void PutList(std::string& out, const std::vector<T>& list) {
  if (!list.empty()) out.append(reinterpret_cast<const char*>(list.data()), list.size() * sizeof(T));
}

// Reads forward through the bytes; every read fails once one has run past the end.
class Reader {
 public:
  explicit Reader(std::string_view bytes) : bytes_(bytes) {}
  template <class T>
  bool Get(T& value) {
    // The position never passes the end, so this subtraction cannot wrap round.
    if (bytes_.size() - at_ < sizeof(T)) return false;
    std::memcpy(&value, bytes_.data() + at_, sizeof(T));
    at_ += sizeof(T);
    return true;
  }
  template <class T>
  bool GetList(std::vector<T>& list, uint32_t count) {
    // Dividing avoids an overflow in count times size, and a damaged count is refused before any
    // memory is reserved for it. With 40 bytes left, three 12-byte vectors fit and a count of 4
    // fails.
    if ((bytes_.size() - at_) / sizeof(T) < count) return false;
    list.resize(count);
    if (count > 0) std::memcpy(list.data(), bytes_.data() + at_, count * sizeof(T));
    at_ += count * sizeof(T);
    return true;
  }
  bool AtEnd() const { return at_ == bytes_.size(); }

 private:
  std::string_view bytes_;
  size_t at_ = 0;
};

static_assert(sizeof(Vector3) == 12 && sizeof(Vector4) == 16 && sizeof(Vector2) == 8 && sizeof(Color) == 16 &&
                  sizeof(BoneWeights) == 24 && sizeof(Matrix4) == 64,
              "binary meshes keep vertex lists as they lie in memory");

// Every list of a mesh, in the order the file holds them.
template <class MeshT, class Visit>
void ForEachList(MeshT& mesh, Visit&& visit) {
  // A file written in another order would still pass the magic, size and hash checks, so changing
  // this order without changing kMagic misreads existing files.
  visit(mesh.positions);
  visit(mesh.normals);
  visit(mesh.tangents);
  visit(mesh.uvs);
  visit(mesh.colors);
  visit(mesh.bones);
  visit(mesh.boneWeights);
  visit(mesh.bindPoses);
  visit(mesh.indices);
}

}  // namespace

std::string EncodeMeshBinary(const Mesh& mesh, std::string_view source) {
  std::string out(kMagic);
  Put(out, static_cast<uint64_t>(source.size()));
  Put(out, Fnv1a(source));
  ForEachList(mesh, [&](const auto& list) { Put(out, static_cast<uint32_t>(list.size())); });
  ForEachList(mesh, [&](const auto& list) { PutList(out, list); });
  return out;
}

bool DecodeMeshBinary(std::string_view bytes, std::string_view source, Mesh& mesh) {
  if (bytes.substr(0, kMagic.size()) != kMagic) return false;
  Reader in(bytes.substr(kMagic.size()));
  uint64_t size = 0, hash = 0;
  if (!in.Get(size) || !in.Get(hash) || size != source.size() || hash != Fnv1a(source)) return false;
  std::vector<uint32_t> counts;
  bool whole = true;
  // After a failed read no further count is added. The next pass is then skipped too, so it does
  // not index past the counts.
  ForEachList(mesh, [&](const auto&) { whole = whole && in.Get(counts.emplace_back()); });
  size_t next = 0;
  ForEachList(mesh, [&](auto& list) { whole = whole && in.GetList(list, counts[next++]); });
  // Done even on failure, since some lists may already have been replaced.
  mesh.MarkChanged();
  return whole && in.AtEnd();
}

}  // namespace engine::render
