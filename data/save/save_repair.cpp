/*
 * Brings a loaded save into a state the game can work with, changing it in place. The steps share
 * one list of messages, and a value that is already sound adds no line. Parallel lists are first
 * cut to equal length and freed of repeated ids, because the later dropping of unknown stages
 * walks them in step. Numbers are bounded before the pets are renumbered, since new pet ids are
 * counted up from the bounded getfishid. Whether a weapon exists is asked through a callback, so
 * the repair itself needs no weapon table.
 */
#include "data/save/save_repair.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <set>

#include "data/my_data.h"
#include "data/scene_table.h"

namespace data {
namespace {

std::string Text(int value) { return std::to_string(value); }
std::string Text(float value) { return std::to_string(value); }

// Clamps value into low ... high and reports only a real change: Money -50 with the range 0 ...
// INT_MAX becomes 0 and adds "Money was -50, now 0".
template <class V>
void Bound(V& value, V low, V high, const std::string& name, std::vector<std::string>& out) {
  const V kept = std::clamp(value, low, high);
  if (kept == value) return;
  out.push_back(name + " was " + Text(value) + ", now " + Text(kept));
  value = kept;
}

// The same for a property behind a setter.
void BoundProperty(int value, int low, int high, const std::string& name, const std::function<void(int)>& set,
                   std::vector<std::string>& out) {
  // Works on the by-value copy; the setter then receives the result, even when nothing was
  // changed.
  Bound(value, low, high, name, out);
  set(value);
}

// Drops the entries whose stage id names no stage, from a pair of parallel lists.
template <class B>
void DropUnknownStages(std::vector<int>& ids, std::vector<B>& values, const char* name,
                       std::vector<std::string>& out) {
  std::vector<int> keptIds;
  std::vector<B> keptValues;
  // Stops at the shorter list, so unequal lengths cannot read past an end.
  for (size_t i = 0; i < ids.size() && i < values.size(); ++i) {
    if (!SceneTable::IsStageId(ids[i])) {
      out.push_back(std::string(name) + " of stage " + Text(ids[i]) + ", which does not exist, dropped");
      continue;
    }
    keptIds.push_back(ids[i]);
    keptValues.push_back(values[i]);
  }
  // Nothing was dropped, so both lists stay as they are.
  if (keptIds.size() == std::min(ids.size(), values.size())) return;
  ids = std::move(keptIds);
  values = std::move(keptValues);
}

void BoundNumbers(SaveData& s, std::vector<std::string>& out) {
  BoundProperty(
      s.Money(), 0, INT_MAX, "Money", [&](int v) { s.SetMoney(v); }, out);
  Bound(s.CompleteLevel, 0, SceneTable::kLastStage, "CompleteLevel", out);
  // Pointers to members let one loop bound several fields of the same range, each reported under
  // its own name.
  for (auto [field, name] : {std::pair{&SaveData::showEvaluatenum, "showEvaluatenum"},
                             {&SaveData::killfish, "killfish"},
                             {&SaveData::getfishid, "getfishid"},
                             {&SaveData::lastTotalStar, "lastTotalStar"}})
    Bound(s.*field, 0, kMaxSaveCount, name, out);
  for (auto [field, name] : {std::pair{&SaveData::oxygen_frequency, "oxygen_frequency"},
                             {&SaveData::food1_frequency, "food1_frequency"},
                             {&SaveData::food2_frequency, "food2_frequency"}})
    Bound(s.*field, 0, kTankMeterFull, name, out);
  Bound(s.nowOxygen, 0, kTankMaxOxygen, "nowOxygen", out);
  Bound(s.totalRank, 0, kMaxSaveCount, "totalRank", out);
  BoundProperty(
      s.NowRank(), 0, kMaxSaveCount, "NowRank", [&](int v) { s.SetNowRank(v); }, out);
  BoundProperty(
      s.Country(), 0, kMaxSaveCount, "Country", [&](int v) { s.SetCountry(v); }, out);
  Bound(s.OnlineTimeLog.OnlineTimeLogSendTime, 0, INT_MAX, "OnlineTimeLogSendTime", out);
  // The one lower bound of -1: an index of -1 is kept, while -2 becomes -1.
  Bound(s.OnlineTimeLog.online_time_log_index, -1, kMaxSaveCount, "online_time_log_index", out);
  for (int& stars : s.list_LevelStarCount_count) Bound(stars, 0, 3, "a star count", out);
  for (int& time : s.list_trophytime_time) Bound(time, 0, INT_MAX, "a trophy time", out);
  for (SaveFishData& fish : s.fishlist) Bound(fish.hunger, 0, kMaxSaveCount, "a fish's hunger", out);
  Bound(s.BgmVolume, 0.0f, 1.0f, "BgmVolume", out);
  Bound(s.EffectVolume, 0.0f, 1.0f, "EffectVolume", out);
  Bound(s.SensitivityVolume, 0.0f, static_cast<float>(kMaxSaveCount), "SensitivityVolume", out);
  // Relies on RepairPair having run on both pairs, so that entry i of one list belongs to entry i
  // of the other.
  DropUnknownStages(s.list_LevelStarCount_levelid, s.list_LevelStarCount_count, "star count", out);
  DropUnknownStages(s.list_TrophyGet_levelid, s.list_TrophyGet_bool, "trophy taken", out);
}

// Makes a pair of lists fit for use as a dictionary: equal lengths, then unique ids. Ids 4, 4, 7
// with values 1, 3, 2 become 4, 7 with 1, 2.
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
    // insert reports false in second when the id is already in the set, which marks a repeat.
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

void RepairPets(SaveData& save, std::vector<std::string>& out) {
  // The cut comes before the ids are looked at, so a pet that is dropped neither raises next nor
  // claims an id.
  if (save.fishlist.size() > static_cast<size_t>(kTankMaxPets)) {
    out.push_back("the tank had " + std::to_string(save.fishlist.size()) + " pets, the first " +
                  std::to_string(kTankMaxPets) + " kept");
    save.fishlist.resize(kTankMaxPets);
  }
  // The upper limit also keeps pet.id + 1 below from overflowing.
  auto usable = [](int id) { return id >= 0 && id <= kMaxSaveCount; };
  // Ends up above every usable id before any is handed out, so a new id cannot clash with a pet
  // further down the list. With getfishid 3 and pets 5, 5, -1, next starts at 6; the pets become
  // 5, 6, 7 and getfishid 8.
  int next = save.getfishid;
  for (const SaveFishData& pet : save.fishlist)
    if (usable(pet.id)) next = std::max(next, pet.id + 1);
  std::set<int> seen;
  for (SaveFishData& pet : save.fishlist) {
    // The range test runs first, so an unusable id never enters seen; the first holder of a usable
    // id keeps it.
    if (usable(pet.id) && seen.insert(pet.id).second) continue;
    out.push_back("pet id " + std::to_string(pet.id) + " was out of range or listed twice, now " +
                  std::to_string(next));
    pet.id = next++;
    seen.insert(pet.id);
  }
  // Also true without any renumbering, when getfishid merely lagged behind the highest pet id.
  if (next != save.getfishid) {
    out.push_back("getfishid was " + std::to_string(save.getfishid) + ", now " + std::to_string(next));
    save.getfishid = next;
  }
}

void RepairWeapons(SaveData& save, const WeaponExists& exists, std::vector<std::string>& out) {
  // Collected apart and assigned once after the loop, so the owned list does not change while it
  // is being walked. The order of the kept ids stays the same.
  std::vector<int> kept;
  for (int id : save.List_WeaponGot()) {
    // Weapon 0 passes without a row, but a second 0 is still dropped as a repeat below.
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

// The order matters: both stage pairs must be aligned before BoundNumbers filters them, and
// getfishid must be in range before RepairPets counts from it. Trophy times are keyed by trophy
// id, not by stage, so they need no filtering and may come last.
std::vector<std::string> RepairSaveData(SaveData& save, const WeaponExists& weaponExists) {
  std::vector<std::string> out;
  RepairWeapons(save, weaponExists, out);
  RepairPair(save.list_TrophyGet_levelid, save.list_TrophyGet_bool, "trophy taken", out);
  RepairPair(save.list_LevelStarCount_levelid, save.list_LevelStarCount_count, "star count", out);
  BoundNumbers(save, out);
  RepairPets(save, out);
  RepairPair(save.list_trophytime_id, save.list_trophytime_time, "trophy time", out);
  return out;
}

bool WeaponRowExists(int weaponId) {
  // Loads the tables first, so the check does not depend on start-up having done so.
  MyData::InitMyData();
  return MyData::GetMyWeaponDataByID(weaponId) != nullptr;
}

}  // namespace data
