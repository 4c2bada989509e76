#pragma once
// Reading ZIP archives (libzip) and unpacking them safely.
//
// Extraction checks every entry before anything is written: names that are absolute, step
// out with "..", hold a backslash, a drive letter or a control character, symbolic links and
// other special entries are refused, and the entry count, the total uncompressed size and its
// ratio to the archive's size must stay within the limits passed in. Content goes into a hidden temporary
// folder beside the target and is renamed onto the target only when every entry was written, so a refused,
// failed or interrupted extraction never leaves a target folder. File modes from the archive are not applied
// (no executable or set-id bits).
//
// One ZipArchive per thread: worker threads may each extract their own archive at the same
// time, but one target must be extracted by one thread at a time.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

struct zip;

namespace engine::zip {

struct ZipEntry {
  std::string name;        // as stored, "/"-separated; directories end in "/"
  std::uint64_t size = 0;  // uncompressed bytes
  bool isDirectory = false;
  bool isSymlink = false;  // from the Unix mode in the entry's external attributes
  bool isSpecial = false;  // a device, pipe or socket by that mode; never extracted
  bool isEncrypted = false;
};

struct ZipLimits {
  std::uint64_t maxEntries = 10000;
  std::uint64_t maxTotalBytes = std::uint64_t{1} << 30;  // uncompressed, over all entries
  // The uncompressed total over the archive file's size (a bomb packs hundreds of megabytes in a
  // few kilobytes); 0: no limit.
  std::uint64_t maxRatio = 0;
};

enum class ZipError {
  None,
  OpenFailed,    // missing file, not a ZIP archive, damaged directory
  TargetExists,  // the target is left as it was
  TooManyEntries,
  TooLarge,    // declared total size or ratio over the limit, or an entry larger than declared
  UnsafePath,  // absolute, "..", backslash, drive letter, control character, empty name
  Symlink,
  UnsupportedEntry,  // device, pipe, socket, encrypted
  ReadFailed,        // damaged data (bad checksum, cut-off archive)
  WriteFailed,       // disk full, permissions, two entries of the same name
};

struct ZipExtractResult {
  ZipError error = ZipError::None;
  std::string entry;   // the refused or failed entry; "" when the archive as a whole failed
  std::string reason;  // why, in words
  bool Ok() const { return error == ZipError::None; }
};

class ZipArchive {
 public:
  // Opens for reading. Null when it fails; then `error` (if given) says why and the failure is
  // logged as "zip: cannot open archive (<path>: <why>)".
  static std::unique_ptr<ZipArchive> Open(const std::filesystem::path& path, std::string* error = nullptr);
  ~ZipArchive();
  ZipArchive(const ZipArchive&) = delete;
  ZipArchive& operator=(const ZipArchive&) = delete;

  const std::vector<ZipEntry>& Entries() const { return entries_; }

  // Unpacks every entry into `target`, which must not exist; its parent folders are created
  // as needed. Refusals and failures are logged as "zip: <what> (<entry>: <why>)".
  ZipExtractResult ExtractTo(const std::filesystem::path& target, const ZipLimits& limits = {});

 private:
  ZipArchive(::zip* archive, std::filesystem::path path, std::vector<ZipEntry> entries);
  ZipExtractResult WriteAll(const std::filesystem::path& staging, const ZipLimits& limits);

  ::zip* archive_;
  std::filesystem::path path_;
  std::vector<ZipEntry> entries_;
};

// Open and ExtractTo in one step; an archive that cannot be opened gives OpenFailed.
ZipExtractResult ExtractArchive(const std::filesystem::path& archive, const std::filesystem::path& target,
                                const ZipLimits& limits = {});

}  // namespace engine::zip
