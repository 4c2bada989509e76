// mesh_gen: writes the binary form of every JSON mesh of a content folder.
//
//   mesh_gen CONTENT_DIR OUT_DIR
//
// CONTENT_DIR/Meshes/A/B.json becomes OUT_DIR/Meshes/A/B.mesh. A mesh the game would refuse
// stops the build, naming the file.
#include <cstdio>
#include <filesystem>
#include <string>

#include "engine/platform/atomic_file.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_binary.h"

namespace fs = std::filesystem;

namespace {

// Turns one JSON mesh into its binary file. Each failure prints a message and returns false,
// leaving the caller free to go on with the next file.
bool Convert(const fs::path& content, const fs::path& json, const fs::path& out) {
  auto text = engine::platform::ReadFile(json);
  if (!text) {
    std::fprintf(stderr, "mesh_gen: %s\n", text.Message().c_str());
    return false;
  }
  fs::path rel = fs::relative(json, content);
  // The mesh is named by its path below the content folder without extension, such as Meshes/A/B.
  // replace_extension changes rel itself, so the target path below is worked out afresh.
  auto mesh = engine::render::Mesh::FromJson(*text, rel.replace_extension().generic_string());
  if (!mesh) {
    std::fprintf(stderr, "mesh_gen: not a mesh (%s)\n", json.c_str());
    return false;
  }
  fs::path target = out / fs::relative(json, content).replace_extension(".mesh");
  std::error_code error;
  // A folder that cannot be created is not reported here; it shows up as a failed write.
  fs::create_directories(target.parent_path(), error);
  auto written = engine::platform::WriteFileAtomically(target, engine::render::EncodeMeshBinary(*mesh, *text));
  if (!written) std::fprintf(stderr, "mesh_gen: %s\n", written.Message().c_str());
  return static_cast<bool>(written);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: mesh_gen CONTENT_DIR OUT_DIR\n");
    return 2;
  }
  const fs::path content = argv[1], out = argv[2];
  std::error_code error;
  bool ok = true;
  // Convert stands before ok in the condition, so one bad mesh does not keep the rest from being
  // converted and reported.
  for (const auto& entry : fs::recursive_directory_iterator(content / "Meshes", error))
    if (entry.is_regular_file() && entry.path().extension() == ".json") ok = Convert(content, entry.path(), out) && ok;
  // A Meshes folder that cannot be opened gives an empty walk, which would otherwise pass for
  // success.
  if (error) {
    std::fprintf(stderr, "mesh_gen: %s (%s)\n", error.message().c_str(), (content / "Meshes").c_str());
    return 1;
  }
  return ok ? 0 : 1;
}
