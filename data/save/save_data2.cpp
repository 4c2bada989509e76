/*
 * Reads the parallel id and value lists into maps once, at construction, and afterwards makes each
 * change in both. A change made straight to the lists later does not reach the maps. The object
 * holds a reference to the SaveData it was built from, so that one must outlive it.
 */
#include "data/save/save_data2.h"

#include <algorithm>
#include <memory>

namespace data {
namespace {

std::unique_ptr<SaveData2>& Slot2() {
  static std::unique_ptr<SaveData2> instance;
  return instance;
}

template <class V, class List>
void Build(std::map<int, V>& out, const std::vector<int>& ids, const List& values) {
  // The longer list's tail is left out: 3 ids with 2 values give at most 2 entries.
  const size_t n = std::min(ids.size(), values.size());
  for (size_t i = 0; i < n; ++i) out.emplace(ids[i], values[i]);  // a repeated id keeps its first
}

// The position found in ids is used in values, so both lists must have the same length. For a
// repeated id the first entry is changed, the same one Build keeps.
template <class V, class List>
void Set(std::map<int, V>& dict, std::vector<int>& ids, List& values, int id, V value) {
  dict[id] = value;
  auto it = std::find(ids.begin(), ids.end(), id);
  if (it == ids.end()) {
    ids.push_back(id);
    values.push_back(value);
  } else {
    values[it - ids.begin()] = value;
  }
}

}  // namespace

SaveData2& SaveData2::Instance() {
  if (!Slot2()) Slot2() = std::make_unique<SaveData2>(SaveData::Instance());
  return *Slot2();
}

void SaveData2::ForgetInstance() { Slot2().reset(); }

SaveData2::SaveData2(SaveData& save) : save_(save) {
  Build(trophyGet_, save.list_TrophyGet_levelid, save.list_TrophyGet_bool);
  Build(starCount_, save.list_LevelStarCount_levelid, save.list_LevelStarCount_count);
  Build(trophyTime_, save.list_trophytime_id, save.list_trophytime_time);
}

void SaveData2::SetTrophyGet(int levelid, bool get) {
  Set(trophyGet_, save_.list_TrophyGet_levelid, save_.list_TrophyGet_bool, levelid, get);
}

void SaveData2::SetLevelStarCount(int levelid, int starCount) {
  Set(starCount_, save_.list_LevelStarCount_levelid, save_.list_LevelStarCount_count, levelid, starCount);
}

void SaveData2::SetTrophyTime(int trophyid, int time) {
  Set(trophyTime_, save_.list_trophytime_id, save_.list_trophytime_time, trophyid, time);
}

void SaveData2::ClearStarCount() {
  starCount_.clear();
  save_.list_LevelStarCount_levelid.clear();
  save_.list_LevelStarCount_count.clear();
}

}  // namespace data
