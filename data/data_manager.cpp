#include "data/data_manager.h"

#include <optional>

#include "core/game_defines.h"
#include "data/local_text.h"
#include "data/save/save_data.h"
#include "data/scene_table.h"
#include "engine/core/log.h"

namespace data {

const DataTables& DataManager::LoadTables() {
  static std::optional<DataTables> tables;
  if (!tables) tables = LoadDataTables();
  return *tables;
}

const ScendData* DataManager::SceneRow(int stage) {
  const auto& rows = list_Scenedata();
  if (stage < 1 || stage > static_cast<int>(rows.size())) return nullptr;
  return &rows[stage - 1];
}

bool DataManager::IsUnderwaterStage(int stage) {
  const int rows = static_cast<int>(list_Scenedata().size());
  while (stage > rows && stage > SceneTable::kExtensionSpan) stage -= SceneTable::kExtensionSpan;
  const ScendData* row = SceneRow(stage);
  return row && row->specificmissions == kUnderwaterMission;
}

std::string DataManager::GetLocalText(std::string_view id) {
  return data::GetLocalText(list_LanguageData(), id, SaveData::Instance().language);
}

void DataManager::Awake() {
  LoadTables();
  engine::log::Info("data: save file " + core::GameDefines::SAVEDATA_FILENAME().string());
}

ENGINE_REGISTER_COMPONENT(DataManager);

}  // namespace data
