#pragma once
// TrophyData: one stage trophy of "Datas/TrophyData" (header-keyed), read by the trophy list.
// A stage's TrophyLevel names the Id of its trophy.

#include <array>
#include <string_view>

#include "data/detail/record_property.h"

namespace data {

struct TrophyData {
  int Id = 0;
  int Time = 0;
  int Money = 0;
  int FishId = 0;  // kind id of the enemy table

  static constexpr std::string_view kTableName = "TrophyData";
  static constexpr std::array<detail::Property<TrophyData>, 4> kProperties{{
      detail::Column<&TrophyData::Id>("Id"),
      detail::Column<&TrophyData::Time>("Time"),
      detail::Column<&TrophyData::Money>("Money"),
      detail::Column<&TrophyData::FishId>("FishId"),
  }};
};

}  // namespace data
