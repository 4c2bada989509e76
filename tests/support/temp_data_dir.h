#pragma once
// A fresh persistent data directory for one test, with the save forgotten before and after,
// so every test starts like a first run of the game.

#include <unistd.h>

#include <filesystem>
#include <string>

#include "data/save/save_data.h"
#include "data/save/save_data2.h"
#include "data/save/save_manager.h"
#include "engine/platform/paths.h"

namespace testing_support {

class TempDataDir {
 public:
  TempDataDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "hunter-test-XXXXXX").string();
    dir_ = ::mkdtemp(pattern.data());
    engine::platform::paths::SetDataDir(dir_);
    Forget();
  }
  ~TempDataDir() {
    Forget();
    engine::platform::paths::ResetDataDir();
    std::error_code error;
    std::filesystem::remove_all(dir_, error);
  }
  const std::filesystem::path& Path() const { return dir_; }

 private:
  static void Forget() {
    data::SaveData2::ForgetInstance();
    data::SaveData::ForgetInstance();
    data::SaveManager::donsave = false;
  }
  std::filesystem::path dir_;
};

}  // namespace testing_support
