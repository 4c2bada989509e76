/*
 * Keeps the owned and carried weapons in the save, finds the weapons still to be had and measures
 * the table for the rows' bars. Granting and carrying are separate steps, so a caller that wants
 * both makes both calls.
 */
#include "menus/weapons/weapon_grants.h"

#include <algorithm>

#include "data/data_manager.h"
#include "data/my_data.h"
#include "data/save/save_data.h"
#include "engine/core/log.h"
#include "engine/math/random.h"
#include "menus/stage/stage_panel.h"

namespace menus {

bool GrantWeapon(int id, std::string_view logLine) {
  auto& owned = data::SaveData::Instance().List_WeaponGot();
  const bool added = !owned.Contains(id);
  if (added) {
    engine::log::Info(std::string(logLine) + std::to_string(id));
    owned.Add(id);
  }
  // The sort runs even when nothing was added, so a list that came in out of order leaves here
  // sorted.
  owned.Sort();
  return added;
}

void CarryWeapon(int id) {
  if (StagePanel* stageSelect = StagePanel::Instance())
    stageSelect->SelectWeapon(id);
  else
    data::SaveData::Instance().nowSelectWeapon = id;
}

std::string WeaponName(int id) {
  const auto& table = data::DataManager::list_WeaponData();
  return id >= 0 && id < static_cast<int>(table.size()) ? table[id].Name : std::string();
}

std::vector<int> UnownedWeapons() {
  const auto& owned = data::SaveData::Instance().List_WeaponGot();
  std::vector<int> ids;
  for (const data::MyWeaponData& weapon : data::MyData::myweapondatas())
    if (!owned.Contains(weapon.id)) ids.push_back(weapon.id);
  return ids;
}

int PickUnownedWeapon() {
  const std::vector<int> ids = UnownedWeapons();
  // With nothing left to offer the id is that of an owned weapon; GrantWeapon then returns false.
  if (ids.empty()) return data::MyData::WeaponMaxID();
  // The upper bound is exclusive: with three ids left the index is 0, 1 or 2.
  return ids[engine::random::RangeInt(0, static_cast<int>(ids.size()))];
}

float StrongestPower() {
  float most = 0;
  for (const data::MyWeaponData& weapon : data::MyData::myweapondatas()) most = std::max(most, weapon.power);
  return most;
}

int LargestLoad() {
  int most = 0;
  for (const data::MyWeaponData& weapon : data::MyData::myweapondatas())
    most = std::max(most, weapon.bulletCount);
  return most;
}

}  // namespace menus
