#pragma once
// Packaged resources addressed by path strings ("Datas/EnemyData", "Prefabs/UI/ShopPanel").
//
// A resource of a kind is the file "<root>/<path>.<ext>" for one of the kind's extensions,
// looked up in each root in turn. Paths are UTF-8 and may hold Chinese names. A missing
// resource is an empty result, never a crash.
//
// Where the roots are by default:
//   - an installed game keeps its content, the generated content and the baked navigation
//     meshes together in one folder, share/ridgeline-hunter beside the executable's bin/
//     (found from the executable's own path, so the installation can be moved whole);
//   - a game run from its build folder reads the build's generated folder (made by the
//     build's tools), then the source tree's content/.
// The executable's "--content DIR" replaces them with DIR, laid out as an installed game's.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine::resources {

// The folders searched, in order.
// careful: set them before anything has been loaded, or what was read stays from the old ones.
void SetRoots(std::vector<std::filesystem::path> roots);
const std::vector<std::filesystem::path>& Roots();
// The default roots of a game whose executable is the given file (see above).
std::vector<std::filesystem::path> DefaultRootsFor(const std::filesystem::path& executable);
// The content folder (the last root), for tools and tests that read data files directly.
std::filesystem::path ContentDir();
// Where the generated content is (the first root).
std::filesystem::path GeneratedDir();

// The first existing file for path with any of the extensions (given with their dots).
std::optional<std::filesystem::path> Find(std::string_view path, std::initializer_list<std::string_view> extensions);

// A text resource (".txt", ".csv", ".json" or no extension), read whole; nullopt when absent.
std::optional<std::string> LoadText(std::string_view path);
// Reads a whole file; nullopt when it cannot be read.
std::optional<std::string> ReadFile(const std::filesystem::path& file);

}  // namespace engine::resources
