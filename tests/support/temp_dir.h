#pragma once
// Fresh folders for one test, removed with everything in them afterwards. TempDir is a plain
// folder; TempPersistentDir is one the engine's persistent data paths point at meanwhile
// (TempDataDir, in temp_data_dir.h, adds a fresh game save on top).

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include "engine/platform/paths.h"

namespace testing_support {

class TempDir {
 public:
  TempDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "hunter-test-XXXXXX").string();
    path_ = ::mkdtemp(pattern.data());
  }
  ~TempDir() {
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
  }
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;

  const std::filesystem::path& Path() const { return path_; }
  std::filesystem::path operator/(std::string_view name) const { return path_ / name; }

  std::filesystem::path Write(std::string_view name, std::string_view content) const {
    std::filesystem::path file = path_ / name;
    std::ofstream(file, std::ios::binary) << content;
    return file;
  }

 private:
  std::filesystem::path path_;
};

class TempPersistentDir {
 public:
  TempPersistentDir() { engine::platform::paths::SetDataDir(dir_.Path()); }
  ~TempPersistentDir() { engine::platform::paths::ResetDataDir(); }
  const std::filesystem::path& Path() const { return dir_.Path(); }

 private:
  TempDir dir_;  // made first, removed last
};

}  // namespace testing_support
