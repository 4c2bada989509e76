#pragma once
// A fresh persistent data directory for one test, with the save forgotten before and after,
// so every test starts like a first run of the game.

#include <filesystem>

#include "data/save/save_data.h"
#include "data/save/save_data2.h"
#include "data/save/save_manager.h"
#include "data/save/save_notices.h"
#include "support/temp_dir.h"

namespace testing_support {

class TempDataDir {
 public:
  TempDataDir() { Forget(); }
  ~TempDataDir() { Forget(); }
  const std::filesystem::path& Path() const { return dir_.Path(); }

 private:
  static void Forget() {
    data::SaveData2::ForgetInstance();
    data::SaveData::ForgetInstance();
    data::SaveManager::donsave = false;
    data::SaveNotices::ResetForTests();
  }
  TempPersistentDir dir_;  // made first, removed last
};

}  // namespace testing_support
