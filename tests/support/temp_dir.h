#pragma once
// A fresh, empty persistent data directory for one test, removed afterwards (the engine's
// paths point at it meanwhile). TempDataDir adds a fresh game save on top.

#include <unistd.h>

#include <filesystem>
#include <string>

#include "engine/platform/paths.h"

namespace testing_support {

class TempDir {
 public:
  TempDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "hunter-test-XXXXXX").string();
    dir_ = ::mkdtemp(pattern.data());
    engine::platform::paths::SetDataDir(dir_);
  }
  ~TempDir() {
    engine::platform::paths::ResetDataDir();
    std::error_code error;
    std::filesystem::remove_all(dir_, error);
  }
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  const std::filesystem::path& Path() const { return dir_; }

 private:
  std::filesystem::path dir_;
};

}  // namespace testing_support
