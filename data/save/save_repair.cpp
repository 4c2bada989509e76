#include "data/save/save_repair.h"

#include <algorithm>
#include <set>

#include "data/my_data.h"

namespace data {
namespace {

template <class A, class B>
void RepairPair(std::vector<A>& ids, std::vector<B>& values, const char* name,
                std::vector<std::string>& out) {
  if (ids.size() != values.size()) {
    const size_t n = std::min(ids.size(), values.size());
    out.push_back(std::string(name) + " lists had " + std::to_string(ids.size()) + " and " +
                  std::to_string(values.size()) + " entries, cut to " + std::to_string(n));
    ids.resize(n);
    values.resize(n);
  }
  std::set<A> seen;
  std::vector<A> keptIds;
  std::vector<B> keptValues;
  for (size_t i = 0; i < ids.size(); ++i) {
    if (!seen.insert(ids[i]).second) {
      out.push_back(std::string(name) + " id " + std::to_string(ids[i]) +
                    " was listed twice, first entry kept");
      continue;
    }
    keptIds.push_back(ids[i]);
    keptValues.push_back(values[i]);
  }
  ids = std::move(keptIds);
  values = std::move(keptValues);
}

void RepairWeapons(SaveData& save, const WeaponExists& exists, std::vector<std::string>& out) {
  std::vector<int> kept;
  for (int id : save.List_WeaponGot()) {
    if (id != 0 && !exists(id)) {
      out.push_back("owned weapon " + std::to_string(id) + " has no weapon row, dropped");
    } else if (std::find(kept.begin(), kept.end(), id) != kept.end()) {
      out.push_back("owned weapon " + std::to_string(id) + " was listed twice, first entry kept");
    } else {
      kept.push_back(id);
    }
  }
  save.List_WeaponGot().Assign(std::move(kept));
  if (save.nowSelectWeapon != 0 && !exists(save.nowSelectWeapon)) {
    out.push_back("selected weapon " + std::to_string(save.nowSelectWeapon) + " has no weapon row, now 0");
    save.nowSelectWeapon = 0;
  }
}

}  // namespace

std::vector<std::string> RepairSaveData(SaveData& save, const WeaponExists& weaponExists) {
  std::vector<std::string> out;
  if (save.Money() < 0) {
    out.push_back("Money was " + std::to_string(save.Money()) + ", now 0");
    save.SetMoney(0);
  }
  RepairWeapons(save, weaponExists, out);
  RepairPair(save.list_TrophyGet_levelid, save.list_TrophyGet_bool, "trophy taken", out);
  RepairPair(save.list_LevelStarCount_levelid, save.list_LevelStarCount_count, "star count", out);
  RepairPair(save.list_trophytime_id, save.list_trophytime_time, "trophy time", out);
  return out;
}

bool WeaponRowExists(int weaponId) {
  MyData::InitMyData();
  return MyData::GetMyWeaponDataByID(weaponId) != nullptr;
}

}  // namespace data
