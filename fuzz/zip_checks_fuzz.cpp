// The archive checks of the cross-promotion downloads: an archive is unpacked into a folder of
// its own or refused, and nothing is ever written beside that folder.
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "engine/zip/zip_archive.h"
#include "fuzz/fuzz_target.h"

namespace {

namespace fs = std::filesystem;

const fs::path& Workspace() {
  static const fs::path dir = [] {
    fs::path d = fs::temp_directory_path() / ("hunter-zip-fuzz-" + std::to_string(::getpid()));
    fs::remove_all(d);
    fs::create_directories(d / "walled");
    return d;
  }();
  return dir;
}

}  // namespace

FUZZ_TARGET(data, size) {
  const fs::path archive = Workspace() / "walled" / "in.zip";
  const fs::path target = Workspace() / "walled" / "out";
  std::ofstream(archive, std::ios::binary | std::ios::trunc).write(reinterpret_cast<const char*>(data), size);
  engine::zip::ZipLimits limits;
  limits.maxTotalBytes = 1 << 20;  // the fuzzer's memory, not the game's limit
  limits.maxRatio = 200;
  (void)engine::zip::ExtractArchive(archive, target, limits);
  // Only the archive and what was unpacked from it may be there.
  for (const auto& entry : fs::directory_iterator(Workspace()))
    if (entry.path().filename() != "walled") __builtin_trap();
  for (const auto& entry : fs::directory_iterator(Workspace() / "walled"))
    if (entry.path() != archive && entry.path() != target) __builtin_trap();
  fs::remove_all(target);
}
