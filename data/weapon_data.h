#pragma once
// WeaponData: one weapon of "Datas/WeaponData" read by column name, shown by the offer panels
// and indexed by weapon id (the table lists ids 0, 1, 2 ... in order). The same text is read
// by position into MyWeaponData; Power is a whole number here.

#include <array>
#include <string>
#include <string_view>

#include "data/detail/record_property.h"
#include "data/weapon_type.h"

namespace data {

struct WeaponData {
  int Id = 0;
  std::string Name;
  int Bullet = 0;
  int Power = 0;
  int Money = 0;
  WeaponType Type = WeaponType::Pistol;

  static constexpr std::string_view kTableName = "WeaponData";
  static constexpr std::array<detail::Property<WeaponData>, 6> kProperties{{
      detail::Column<&WeaponData::Id>("Id"),
      detail::Column<&WeaponData::Name>("Name"),
      detail::Column<&WeaponData::Bullet>("Bullet"),
      detail::Column<&WeaponData::Power>("Power"),
      detail::Column<&WeaponData::Money>("Money"),
      detail::Column<&WeaponData::Type>("Type"),
  }};
};

}  // namespace data
