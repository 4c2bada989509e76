#pragma once
// How far a save has come, to tell which of two saves holds more: the highest stage won, then
// the stars earned, then the weapons owned, then the trophies taken. Money is not progress (it
// is spent on weapons). The backup is never replaced by a save that holds less (io_helper.h).

#include <compare>
#include <cstddef>
#include <cstdint>

#include "data/save/save_data.h"

namespace data {

struct SaveProgress {
  int completeLevel = 0;
  std::int64_t stars = 0;
  std::size_t weapons = 0;
  std::size_t trophies = 0;

  auto operator<=>(const SaveProgress&) const = default;
};

SaveProgress ProgressOf(const SaveData& save);

}  // namespace data
