/*
 * Gives an unusable file a stamped name beside the original, and later deletes the surplus of such
 * files and of abandoned temporary ones. The two halves share a naming scheme: SetAside builds the
 * name, and PruneLeftovers reads it back through GroupOf and AsideAge, so a change to the format
 * must be made on both sides. Pruning collects the files by group, sorts each group by Age and
 * removes what lies beyond the first `keep`.
 */
#include "engine/platform/leftover_files.h"

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <ctime>
#include <map>
#include <string>
#include <system_error>
#include <tuple>
#include <vector>

#include "engine/core/log.h"

namespace engine::platform {

namespace {

namespace fs = std::filesystem;

constexpr std::string_view kTempMarker = ".tmp-";
constexpr std::string_view kAsideMarker = ".damaged-";

// The fields have a fixed width and run from year down to second, so comparing two stamps as text
// orders them by time.
std::string UtcStamp() {
  std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
  std::tm tm{};
  gmtime_r(&now, &tm);
  char buffer[32];
  std::strftime(buffer, sizeof buffer, "%Y%m%dT%H%M%SZ", &tm);
  return buffer;
}

// How recent a leftover is: temporary files by their time, set-aside ones by the stamp and
// number in their name (renaming keeps the file's own time, not the time it was set aside).
using Age = std::tuple<std::string, long, fs::file_time_type>;

struct Leftover {
  fs::path path;
  Age age;
};

// "Save.damaged-20240101T000000Z-2" -> ("20240101T000000Z", 2).
Age AsideAge(std::string_view rest) {
  // A name without a suffix counts as number 1, because SetAside hands out suffixes from 2.
  long number = 1;
  if (size_t dash = rest.rfind('-'); dash != std::string_view::npos && dash + 1 < rest.size()) {
    std::string digits(rest.substr(dash + 1));
    char* end = nullptr;
    long n = std::strtol(digits.c_str(), &end, 10);
    if (end && *end == '\0') {
      number = n;
      rest = rest.substr(0, dash);
    }
  }
  return {std::string(rest), number, {}};
}

// The group a leftover belongs to ("tmp Save", "aside Save"), or empty for other files.
std::string GroupOf(const fs::directory_entry& entry, Age& age) {
  const std::string name = entry.path().filename().string();
  if (name.starts_with('.')) {
    // ".Save.tmp-abc123" has the marker at 5 and gives "tmp Save"; at > 1 demands at least one
    // character of name after the dot.
    if (size_t at = name.rfind(kTempMarker); at != std::string::npos && at > 1) {
      std::error_code ec;
      // Stamp and number are the same for all temporary files, so the write time alone orders
      // them.
      age = {"", 0, entry.last_write_time(ec)};
      return "tmp " + name.substr(1, at - 1);
    }
  }
  if (size_t at = name.find(kAsideMarker); at != std::string::npos && at > 0) {
    age = AsideAge(std::string_view(name).substr(at + kAsideMarker.size()));
    return "aside " + name.substr(0, at);
  }
  return {};
}

}  // namespace

Result<fs::path> SetAside(const fs::path& file) {
  const std::string base = file.string() + std::string(kAsideMarker) + UtcStamp();
  fs::path target = base;
  std::error_code ec;
  // A rename replaces an existing file without asking, so a free name is looked for first.
  // symlink_status does not follow links, so a dangling link also counts as taken.
  for (int n = 2; fs::symlink_status(target, ec).type() != fs::file_type::not_found; ++n)
    target = base + "-" + std::to_string(n);
  fs::rename(file, target, ec);
  if (ec) return Error{"cannot set aside (" + file.string() + "): " + ec.message()};
  return target;
}

std::size_t PruneLeftovers(const fs::path& dir, std::size_t keep) {
  std::map<std::string, std::vector<Leftover>> groups;
  std::error_code ec;
  for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
    Age age;
    std::string group = GroupOf(*it, age);
    if (!group.empty()) groups[group].push_back({it->path(), age});
  }
  std::size_t removed = 0;
  for (auto& [group, files] : groups) {
    if (files.size() <= keep) continue;
    // Newest first: with keep 3 and five files, indexes 3 and 4 are removed.
    std::sort(files.begin(), files.end(), [](const Leftover& a, const Leftover& b) { return a.age > b.age; });
    for (size_t i = keep; i < files.size(); ++i) {
      std::error_code error;
      fs::remove(files[i].path, error);
      if (error)
        log::Warning("files: cannot remove a leftover (" + files[i].path.string() + "): " + error.message());
      else
        ++removed;
    }
  }
  if (removed > 0)
    log::Info("files: removed " + std::to_string(removed) + " leftover files in " + dir.string());
  return removed;
}

}  // namespace engine::platform
