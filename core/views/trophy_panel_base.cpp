/*
 * Finds or makes the tank, and writes won trophies to the save and the item log.
 */
#include "core/views/trophy_panel_base.h"

#include <string>

#include "core/standins/log_server_manager.h"
#include "core/views/find_or_create.h"
#include "data/save/save_data2.h"

namespace core {

TrophyPanelBase* TrophyPanelBase::Single() { return FindOrCreate<TrophyPanelBase>("TrophyPanel", instance_); }

void TrophyPanelBase::OnDestroy() {
  // A tank woken later has already taken the handle over; destroying the older one must leave it.
  if (instance_.Get() == this) instance_.Reset();
}

void TrophyPanelBase::GetTrophy(int i) {
  data::SaveData2::Instance().SetTrophyGet(i, true);
  data::SaveData2::Instance().SetTrophyTime(i, 0);
  LogServerManager::Instance()->LogItemChange("Trophy" + std::to_string(i), "奖杯获得");
}

}  // namespace core
