#pragma once
// EnemyData: one animal kind of "Datas/EnemyData" read by column name. Loaded with the other
// header-keyed tables; the game reads kinds through MyEnemyData.

#include <array>
#include <string>
#include <string_view>

#include "data/detail/record_property.h"

namespace data {

struct EnemyData {
  int EnemyID = 0;
  int ATK = 0;
  std::string Name;
  std::string Des;
  int FleepRatio = 0;
  int Hp = 0;
  int AtkRatio = 0;

  static constexpr std::string_view kTableName = "EnemyData";
  static constexpr std::array<detail::Property<EnemyData>, 7> kProperties{{
      detail::Column<&EnemyData::EnemyID>("EnemyID"),
      detail::Column<&EnemyData::ATK>("ATK"),
      detail::Column<&EnemyData::Name>("Name"),
      detail::Column<&EnemyData::Des>("Des"),
      detail::Column<&EnemyData::FleepRatio>("FleepRatio"),
      detail::Column<&EnemyData::Hp>("Hp"),
      detail::Column<&EnemyData::AtkRatio>("AtkRatio"),
  }};
};

}  // namespace data
