#pragma once
// Packaged resources addressed by path strings ("Datas/EnemyData", "Prefabs/UI/ShopPanel").
//
// A resource of a kind is the file "<root>/<path>.<ext>" for one of the kind's extensions,
// looked up first in the generated-content folder (made by the build's tools), then in the
// content folder. Paths are UTF-8 and may hold Chinese names. A missing resource is an
// empty result, never a crash.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine::resources {

// The folders searched, in order. Defaults: the build's generated folder, then content/.
void SetRoots(std::vector<std::filesystem::path> roots);
const std::vector<std::filesystem::path>& Roots();
// The content folder (the last root), for tools and tests that read data files directly.
std::filesystem::path ContentDir();
std::filesystem::path GeneratedDir();

// The first existing file for path with any of the extensions (given with their dots).
std::optional<std::filesystem::path> Find(std::string_view path, std::initializer_list<std::string_view> extensions);

// A text resource (".txt", ".csv", ".json" or no extension), read whole; nullopt when absent.
std::optional<std::string> LoadText(std::string_view path);
// Reads a whole file; nullopt when it cannot be read.
std::optional<std::string> ReadFile(const std::filesystem::path& file);

}  // namespace engine::resources
