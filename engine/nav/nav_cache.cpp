/*
 * Maps a scene name and a 64-bit key to a file name, and reads or writes the mesh filed under it.
 * Load tries the content's baked mesh and then the user's folder; Store writes to that folder
 * alone and afterwards prunes it. The name is the only tie between a mesh and its geometry: the
 * key is not checked against the file's content, so Load and Store must be given the same key.
 */
#include "engine/nav/nav_cache.h"

#include <cctype>
#include <cstdio>
#include <optional>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/resources.h"
#include "engine/platform/atomic_file.h"
#include "engine/platform/paths.h"

namespace engine::nav_cache {

namespace {

// Serves both as the prefix of the resource name and as the folder's name in the user's cache.
constexpr std::string_view kFolder = "NavMeshes";
constexpr std::string_view kExtension = ".bin";
// 64 bits at four bits a digit. The width in FileName's format string must agree with it.
constexpr size_t kKeyDigits = 16;

// A file that cannot be read gives null silently; one that is read but not accepted by
// NavMesh::Load also leaves a warning.
std::unique_ptr<NavMesh> LoadFile(const std::filesystem::path& file) {
  std::optional<std::string> bytes = resources::ReadFile(file);
  if (!bytes) return nullptr;
  std::unique_ptr<NavMesh> mesh = NavMesh::Load(std::vector<unsigned char>(bytes->begin(), bytes->end()));
  if (!mesh) log::Warning("nav: the kept mesh " + file.string() + " is unreadable; passing it over");
  return mesh;
}

// Whether name is "<scene>-<16 hex digits>.bin".
bool IsMeshOfScene(const std::string& name, std::string_view scene) {
  // The exact length comes first, so the indexing below stays in range: for scene "Town" it is 4 +
  // 1 + 16 + 4 = 25. It also keeps the files of a scene "Town-2" out, which are 27 long.
  if (name.size() != scene.size() + 1 + kKeyDigits + kExtension.size()) return false;
  if (name.compare(0, scene.size(), scene) != 0 || name[scene.size()] != '-') return false;
  if (name.compare(name.size() - kExtension.size(), kExtension.size(), kExtension) != 0) return false;
  for (size_t i = scene.size() + 1; i < scene.size() + 1 + kKeyDigits; ++i)
    if (!std::isxdigit(static_cast<unsigned char>(name[i]))) return false;
  return true;
}

void RemoveOtherKeys(const std::filesystem::path& kept, std::string_view scene) {
  std::error_code ec;
  // A scene given as "levels/Town" is stored in a subfolder, so only its last part, "Town", can
  // match the names listed there.
  std::string sceneName = std::filesystem::path(std::string(scene)).filename().string();
  for (const auto& entry : std::filesystem::directory_iterator(kept.parent_path(), ec)) {
    std::string name = entry.path().filename().string();
    if (entry.path() != kept && IsMeshOfScene(name, sceneName)) std::filesystem::remove(entry.path(), ec);
  }
}

}  // namespace

std::string FileName(std::string_view scene, uint64_t key) {
  char hex[kKeyDigits + 1];
  // Zero padding keeps the width fixed: key 255 becomes 00000000000000ff.
  std::snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(key));
  return std::string(scene) + "-" + hex + std::string(kExtension);
}

std::filesystem::path UserFolder() { return platform::paths::CacheDir() / kFolder; }

std::unique_ptr<NavMesh> Load(std::string_view scene, uint64_t key) {
  std::string name = FileName(scene, key);
  std::string resource = std::string(kFolder) + "/" + name.substr(0, name.size() - kExtension.size());
  // A baked mesh that fails to load does not end the search; the user's copy is still tried.
  if (auto baked = resources::Find(resource, {kExtension}))
    if (auto mesh = LoadFile(*baked)) return mesh;
  return LoadFile(UserFolder() / name);
}

void Store(std::string_view scene, uint64_t key, const NavMesh& mesh) {
  std::filesystem::path file = UserFolder() / FileName(scene, key);
  std::error_code ec;
  std::filesystem::create_directories(file.parent_path(), ec);
  std::vector<unsigned char> bytes = mesh.Save();
  platform::Status written = platform::WriteFileAtomically(
      file, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
  if (!written) {
    log::Warning("nav: the built mesh was not kept (" + written.Message() + ")");
    return;
  }
  // Runs only after a successful write, so a failed one leaves the scene's older meshes in place.
  RemoveOtherKeys(file, scene);
}

}  // namespace engine::nav_cache
