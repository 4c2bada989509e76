/*
 * Serves one shared set of tables through static accessors. The list accessors, GetLocalText() and
 * Awake() go through LoadTables(), so whichever runs first triggers the loading.
 */
#include "data/data_manager.h"

#include <optional>

#include "core/game_defines.h"
#include "data/local_text.h"
#include "data/save/save_data.h"
#include "data/stage_rule.h"
#include "engine/core/log.h"

namespace data {

const DataTables& DataManager::LoadTables() {
  static std::optional<DataTables> tables;
  // If loading throws, the optional stays empty and the next call tries again.
  if (!tables) tables = LoadDataTables();
  return *tables;
}

// Without data:: the name would find this member and call itself.
bool DataManager::IsUnderwaterStage(int stage) { return data::IsUnderwaterStage(stage); }

std::string DataManager::GetLocalText(std::string_view id) {
  return data::GetLocalText(list_LanguageData(), id, SaveData::Instance().language);
}

void DataManager::Awake() {
  LoadTables();
  engine::log::Info("data: save file " + core::GameDefines::SAVEDATA_FILENAME().string());
}

ENGINE_REGISTER_COMPONENT(DataManager);

}  // namespace data
