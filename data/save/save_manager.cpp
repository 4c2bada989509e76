#include "data/save/save_manager.h"

#include <filesystem>

#include "core/game_defines.h"
#include "data/save/io_helper.h"
#include "engine/core/log.h"
#include "engine/core/type_registry.h"
#include "engine/platform/leftover_files.h"
#include "engine/platform/paths.h"

namespace data {

bool SaveManager::donsave = false;

void SaveManager::Save() {
  if (donsave) return;
  (void)IOHelper::SetData(core::GameDefines::SAVEDATA_FILENAME(), SaveData::Instance());
}

void SaveManager::DeleteSave() {
  donsave = true;
  const std::filesystem::path file = core::GameDefines::SAVEDATA_FILENAME();
  std::error_code error;
  std::filesystem::remove(file, error);
  std::filesystem::remove(IOHelper::BackupPath(file), error);
  engine::log::Info("save: deleted " + file.string() + " and its backup; saving is off for this run");
}

void SaveManager::Awake() {
  IOHelper::CreateDirectory(core::GameDefines::SAVEDATA_DIRECTORY());
  // The stored settings and the device id live beside the save folder.
  engine::platform::PruneLeftovers(core::GameDefines::SAVEDATA_DIRECTORY());
  engine::platform::PruneLeftovers(engine::platform::paths::DataDir());
  const std::filesystem::path file = core::GameDefines::SAVEDATA_FILENAME();
  engine::log::Info("save: file " + file.string());
  // A first start writes the defaults; a save that went missing is written back from its backup
  // (SaveData::Instance reads it), never replaced by the defaults.
  std::error_code error;
  if (std::filesystem::symlink_status(file, error).type() == std::filesystem::file_type::not_found) Save();
}

ENGINE_REGISTER_COMPONENT(SaveManager);

}  // namespace data
