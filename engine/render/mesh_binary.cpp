#include "engine/render/mesh_binary.h"

#include <cstdint>
#include <cstring>
#include <type_traits>

namespace engine::render {

namespace {

constexpr std::string_view kMagic = "RHMESH1\n";

uint64_t Fnv1a(std::string_view text) {
  uint64_t hash = 0xcbf29ce484222325ull;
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
  out.append(reinterpret_cast<const char*>(list.data()), list.size() * sizeof(T));
}

// Reads forward through the bytes; every read fails once one has run past the end.
class Reader {
 public:
  explicit Reader(std::string_view bytes) : bytes_(bytes) {}
  template <class T>
  bool Get(T& value) {
    if (bytes_.size() - at_ < sizeof(T)) return false;
    std::memcpy(&value, bytes_.data() + at_, sizeof(T));
    at_ += sizeof(T);
    return true;
  }
  template <class T>
  bool GetList(std::vector<T>& list, uint32_t count) {
    if ((bytes_.size() - at_) / sizeof(T) < count) return false;
    list.resize(count);
    std::memcpy(list.data(), bytes_.data() + at_, count * sizeof(T));
    at_ += count * sizeof(T);
    return true;
  }
  bool AtEnd() const { return at_ == bytes_.size(); }

 private:
  std::string_view bytes_;
  size_t at_ = 0;
};

static_assert(sizeof(Vector3) == 12 && sizeof(Vector2) == 8 && sizeof(Color) == 16,
              "binary meshes keep vertex lists as they lie in memory");

}  // namespace

std::string EncodeMeshBinary(const Mesh& mesh, std::string_view source) {
  std::string out(kMagic);
  Put(out, static_cast<uint64_t>(source.size()));
  Put(out, Fnv1a(source));
  for (size_t count : {mesh.positions.size(), mesh.normals.size(), mesh.uvs.size(), mesh.colors.size(),
                       mesh.bones.size(), mesh.indices.size()})
    Put(out, static_cast<uint32_t>(count));
  PutList(out, mesh.positions);
  PutList(out, mesh.normals);
  PutList(out, mesh.uvs);
  PutList(out, mesh.colors);
  PutList(out, mesh.bones);
  PutList(out, mesh.indices);
  return out;
}

bool DecodeMeshBinary(std::string_view bytes, std::string_view source, Mesh& mesh) {
  if (bytes.substr(0, kMagic.size()) != kMagic) return false;
  Reader in(bytes.substr(kMagic.size()));
  uint64_t size = 0, hash = 0;
  uint32_t counts[6] = {};
  if (!in.Get(size) || !in.Get(hash) || size != source.size() || hash != Fnv1a(source)) return false;
  for (uint32_t& count : counts)
    if (!in.Get(count)) return false;
  const bool whole = in.GetList(mesh.positions, counts[0]) && in.GetList(mesh.normals, counts[1]) &&
                     in.GetList(mesh.uvs, counts[2]) && in.GetList(mesh.colors, counts[3]) &&
                     in.GetList(mesh.bones, counts[4]) && in.GetList(mesh.indices, counts[5]) && in.AtEnd();
  mesh.MarkChanged();
  return whole;
}

}  // namespace engine::render
