/*
 * Makes uniquely named work folders beside a target and removes those left from earlier runs. Both
 * functions build names from StagingPrefix and ParentOf, so a change to either must keep old
 * folders recognisable.
 */
#include "engine/zip/detail/staging_folder.h"

#include <stdlib.h>

#include <cerrno>
#include <cstring>
#include <system_error>

namespace engine::zip::detail {

namespace {

// The target "data/pack" gives ".pack.unpacking-".
std::string StagingPrefix(const std::filesystem::path& target) {
  return "." + target.filename().string() + ".unpacking-";
}

// A bare name such as "pack" has no parent path, so the current folder stands in.
std::filesystem::path ParentOf(const std::filesystem::path& target) {
  std::filesystem::path parent = target.parent_path();
  return parent.empty() ? std::filesystem::path(".") : parent;
}

}  // namespace

void RemoveStaleStaging(const std::filesystem::path& target) {
  std::error_code ec;
  std::string prefix = StagingPrefix(target);
  // If the parent cannot be opened, the iterator starts at its end and nothing is removed.
  for (const auto& item : std::filesystem::directory_iterator(ParentOf(target), ec)) {
    if (item.path().filename().string().starts_with(prefix)) std::filesystem::remove_all(item.path(), ec);
  }
}

std::optional<std::filesystem::path> MakeStagingFolder(const std::filesystem::path& target,
                                                       std::string& error) {
  std::error_code ec;
  std::filesystem::path parent = ParentOf(target);
  std::filesystem::create_directories(parent, ec);
  if (ec) {
    error = "cannot create " + parent.string() + ": " + ec.message();
    return std::nullopt;
  }
  std::string pattern = (parent / (StagingPrefix(target) + "XXXXXX")).string();
  // mkdtemp replaces the six X characters in place, so pattern then holds the real folder name.
  if (!mkdtemp(pattern.data())) {
    error = "cannot create a staging folder in " + parent.string() + ": " + std::strerror(errno);
    return std::nullopt;
  }
  return std::filesystem::path(pattern);
}

}  // namespace engine::zip::detail
