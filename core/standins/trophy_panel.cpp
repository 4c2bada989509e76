/*
 * Books a trophy in three places in turn, this object's list, the save and the item log; granting
 * the same index twice lists it twice.
 */
#include "core/standins/trophy_panel.h"

#include <string>

#include "core/standins/log_server_manager.h"
#include "data/save/save_data2.h"
#include "engine/core/type_registry.h"

namespace core {

void TrophyPanel::GetTrophy(int i) {
  trophiesRecorded_.push_back(i);
  data::SaveData2::Instance().SetTrophyGet(i, true);
  data::SaveData2::Instance().SetTrophyTime(i, 0);
  LogServerManager::Instance()->LogItemChange("Trophy" + std::to_string(i), "奖杯获得");
}

ENGINE_REGISTER_COMPONENT(TrophyPanel);

}  // namespace core
