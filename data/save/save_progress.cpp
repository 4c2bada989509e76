/*
 * Condenses a save into the few totals by which two saves are compared, reading the save without
 * changing it.
 */
#include "data/save/save_progress.h"

#include <algorithm>
#include <numeric>

namespace data {

SaveProgress ProgressOf(const SaveData& save) {
  SaveProgress progress;
  progress.completeLevel = save.CompleteLevel;
  const auto& stars = save.list_LevelStarCount_count;
  // The 64-bit start value makes the whole sum 64-bit, so large counts cannot overflow int.
  progress.stars = std::accumulate(stars.begin(), stars.end(), std::int64_t{0});
  progress.weapons = save.List_WeaponGot().Items().size();
  const auto& taken = save.list_TrophyGet_bool;
  progress.trophies = static_cast<std::size_t>(std::count(taken.begin(), taken.end(), true));
  return progress;
}

}  // namespace data
