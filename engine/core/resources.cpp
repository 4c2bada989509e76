/*
 * Maps resource paths to files by trying each root folder in order, then reads them whole. The
 * root list is made on first use from the running executable's location, and SetRoots replaces it.
 */
#include "engine/core/resources.h"

#include <fstream>
#include <sstream>

namespace engine::resources {

namespace {

std::filesystem::path RunningExecutable() {
  std::error_code ec;
  std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  // An empty path makes DefaultRootsFor fall back to the build's folders.
  return ec ? std::filesystem::path() : exe;
}

std::vector<std::filesystem::path>& roots() {
  static std::vector<std::filesystem::path> r = DefaultRootsFor(RunningExecutable());
  return r;
}

std::filesystem::path Utf8Path(std::string_view s) {
  // The char8_t string makes the path constructor read the bytes as UTF-8 whatever the locale.
  return std::filesystem::path(std::u8string(reinterpret_cast<const char8_t*>(s.data()), s.size()));
}

}  // namespace

void SetRoots(std::vector<std::filesystem::path> newRoots) { roots() = std::move(newRoots); }
const std::vector<std::filesystem::path>& Roots() { return roots(); }

std::vector<std::filesystem::path> DefaultRootsFor(const std::filesystem::path& executable) {
  if (!executable.empty()) {
    std::filesystem::path installed =
        (executable.parent_path() / HUNTER_INSTALLED_CONTENT_DIR).lexically_normal();
    std::error_code ec;
    // With the error code overload, a folder that can't be examined counts as absent and does not
    // throw.
    if (std::filesystem::is_directory(installed, ec)) return {installed};
  }
  return {HUNTER_GENERATED_DIR, HUNTER_CONTENT_DIR};
}

// Relies on the order generated first, content last; with a single installed root both functions
// return it.
std::filesystem::path ContentDir() { return roots().empty() ? HUNTER_CONTENT_DIR : roots().back(); }
std::filesystem::path GeneratedDir() { return roots().empty() ? HUNTER_GENERATED_DIR : roots().front(); }

std::optional<std::filesystem::path> Find(std::string_view path,
                                          std::initializer_list<std::string_view> extensions) {
  if (path.empty()) return std::nullopt;
  std::error_code ec;
  // Roots are the outer loop, so an earlier root wins over extension order: "a.json" in the first
  // root beats "a.txt" in the second.
  for (const auto& root : roots()) {
    for (std::string_view ext : extensions) {
      std::string name(path);
      name += ext;
      std::filesystem::path candidate = root / Utf8Path(name);
      if (std::filesystem::is_regular_file(candidate, ec)) return candidate;
    }
  }
  return std::nullopt;
}

std::optional<std::string> ReadFile(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

std::optional<std::string> LoadText(std::string_view path) {
  // The empty extension comes last and also serves paths that already carry their own.
  auto file = Find(path, {".txt", ".csv", ".json", ".bytes", ""});
  if (!file) return std::nullopt;
  return ReadFile(*file);
}

}  // namespace engine::resources
