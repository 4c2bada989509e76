/*
 * Ties the progress record to the app's life: Awake() prepares the directory and the file, and
 * Write() saves the shared instance on pause and quit. Awake() stops early without a directory,
 * since the file could not be written there.
 */
#include "crosspromo/cross_save_manager.h"

#include "crosspromo/cross_game_defines.h"
#include "crosspromo/cross_io_helper.h"
#include "crosspromo/cross_save_data.h"
#include "engine/core/type_registry.h"
#include "engine/platform/leftover_files.h"

namespace crosspromo {

void CrossSaveManager::Awake() {
  if (!CrossIOHelper::CreateDirectory(CrossGameDefines::SAVEDATA_DIRECTORY())) return;
  engine::platform::PruneLeftovers(CrossGameDefines::SAVEDATA_DIRECTORY());
  (void)CrossSaveData::Instance();  // sets aside whatever unreadable stands in the record's place
  // Instance() keeps a new record only in memory when it finds no file, so the first file is
  // created here.
  if (!CrossIOHelper::IsFileExists(CrossGameDefines::SAVEDATA_FILENAME())) {
    (void)CrossIOHelper::SetData(CrossGameDefines::SAVEDATA_FILENAME(), CrossSaveData());
  }
}

void CrossSaveManager::Write() {
  (void)CrossIOHelper::SetData(CrossGameDefines::SAVEDATA_FILENAME(), CrossSaveData::Instance());
}

ENGINE_REGISTER_COMPONENT(CrossSaveManager);

}  // namespace crosspromo
