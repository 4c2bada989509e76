#pragma once
// SaveData2: three of SaveData's parallel list pairs as dictionaries, built on first use from
// the then-current SaveData. The setters update the dictionary and the matching entry of the
// lists (appending to both lists for an id not yet present), so SaveData stays the one thing
// that is written to disk.

#include <map>

#include "data/save/save_data.h"

namespace data {

class SaveData2 {
 public:
  static SaveData2& Instance();
  // Forgets the instance (tests only).
  static void ForgetInstance();

  explicit SaveData2(SaveData& save);

  const std::map<int, bool>& List_TrophyGet() const { return trophyGet_; }      // stage id -> taken
  const std::map<int, int>& List_LevelStarCount() const { return starCount_; }  // stage id -> stars
  const std::map<int, int>& Trophytime() const { return trophyTime_; }          // trophy id -> time

  void SetTrophyGet(int levelid, bool get);
  void SetLevelStarCount(int levelid, int starCount);
  void SetTrophyTime(int trophyid, int time);
  // Empties the star dictionary and both star lists.
  void ClearStarCount();

 private:
  SaveData& save_;
  std::map<int, bool> trophyGet_;
  std::map<int, int> starCount_;
  std::map<int, int> trophyTime_;
};

}  // namespace data
