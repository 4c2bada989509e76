/*
 * Judges an archive by its list of entries alone. CheckEntries compares the count first, then
 * walks the entries in order for name, kind and running size, and last weighs the total against
 * the archive's own size. The first failure ends the check; refusals that concern the whole
 * archive carry an empty entry name.
 */
#include "engine/zip/detail/entry_check.h"

namespace engine::zip::detail {

namespace {

// Compares whole parts between slashes, so "a/../b" matches and "a..b" does not. The last part,
// which has no slash after it, is checked too.
bool HasParentStep(std::string_view name) {
  size_t start = 0;
  while (start <= name.size()) {
    size_t end = name.find('/', start);
    if (end == std::string_view::npos) end = name.size();
    if (name.substr(start, end - start) == "..") return true;
    start = end + 1;
  }
  return false;
}

ZipExtractResult Refuse(ZipError error, std::string entry, std::string reason) {
  return {error, std::move(entry), std::move(reason)};
}

}  // namespace

std::string UnsafeNameReason(std::string_view name) {
  if (name.empty()) return "empty name";
  if (name.find('\\') != std::string_view::npos) return "backslash in name";
  if (name.front() == '/') return "absolute path";
  // Any name with a colon in second place is refused, so "a:b" fails as well as "C:/x".
  if (name.size() >= 2 && name[1] == ':') return "drive letter";
  // Read as unsigned char, because UTF-8 bytes from 0x80 up could be negative as plain char and
  // count as control characters.
  for (unsigned char c : name) {
    if (c < 0x20 || c == 0x7F) return "control character in name";
  }
  if (HasParentStep(name)) return "\"..\" in path";
  return "";
}

ZipExtractResult CheckEntries(const std::vector<ZipEntry>& entries, const ZipLimits& limits,
                              std::uint64_t archiveBytes) {
  if (entries.size() > limits.maxEntries) {
    return Refuse(ZipError::TooManyEntries, "",
                  std::to_string(entries.size()) + " entries, at most " + std::to_string(limits.maxEntries));
  }
  std::uint64_t total = 0;
  for (const ZipEntry& entry : entries) {
    if (std::string reason = UnsafeNameReason(entry.name); !reason.empty()) {
      return Refuse(ZipError::UnsafePath, entry.name, reason);
    }
    if (entry.isSymlink) return Refuse(ZipError::Symlink, entry.name, "symbolic link");
    if (entry.isSpecial) return Refuse(ZipError::UnsupportedEntry, entry.name, "special file");
    if (entry.isEncrypted) return Refuse(ZipError::UnsupportedEntry, entry.name, "encrypted");
    // total never exceeds the limit, so the subtraction cannot wrap, whereas total + entry.size
    // could. With a limit of 100 and a total of 70, a size of 30 passes and 31 is refused.
    if (entry.size > limits.maxTotalBytes - total) {
      return Refuse(ZipError::TooLarge, entry.name,
                    "more than " + std::to_string(limits.maxTotalBytes) + " bytes in total");
    }
    total += entry.size;
  }
  // In whole multiples, so that no division by a size of 0 and no overflow can occur.
  if (limits.maxRatio > 0 && total / limits.maxRatio > archiveBytes) {
    return Refuse(ZipError::TooLarge, "",
                  std::to_string(total) + " bytes unpacked from " + std::to_string(archiveBytes) +
                      ", more than " + std::to_string(limits.maxRatio) + " times the archive");
  }
  return {};
}

}  // namespace engine::zip::detail
