#pragma once
// ScendData: one stage of "Datas/ScendData" read by column name. The game looks it up by
// position (stage n is element n - 1); Specificmissions 1 marks an underwater stage. The same
// text is read by position into MySceneData. A stage beyond the file reads its base stage's
// row (data/stage_rule.h).

#include <array>
#include <string_view>

#include "data/detail/record_property.h"

namespace data {

inline constexpr int kUnderwaterMission = 1;

struct ScendData {
  int SceneID = 0;
  int ATKMax = 0;
  int Count = 0;
  int AKRatio = 0;
  float Dir = 0;
  int specificmissions = 0;  // column "Specificmissions": 1 underwater, anything else on land

  static constexpr std::string_view kTableName = "ScendData";
  static constexpr std::array<detail::Property<ScendData>, 6> kProperties{{
      detail::Column<&ScendData::SceneID>("SceneID"),
      detail::Column<&ScendData::ATKMax>("ATKMax"),
      detail::Column<&ScendData::Count>("Count"),
      detail::Column<&ScendData::AKRatio>("AKRatio"),
      detail::Column<&ScendData::Dir>("Dir"),
      detail::Column<&ScendData::specificmissions>("Specificmissions"),
  }};
};

}  // namespace data
