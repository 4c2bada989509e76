#include "data/weapon_table.h"

#include "data/detail/positional_row.h"
#include "data/read_csv.h"
#include "data/table_error.h"

namespace data {

namespace {

MyWeaponData WeaponFromRow(const detail::PositionalRow& row) {
  MyWeaponData weapon;
  weapon.id = row.Int(0, "id");
  weapon.name = row.Text(1, "name");
  weapon.bulletCount = row.PositiveInt(2, "bulletCount");  // a weapon without bullets loses every stage
  weapon.power = row.Float(3, "power");
  weapon.money = row.Int(4, "money");
  weapon.Type = row.Text(5, "Type");
  weapon.influenceLength = row.Float(6, "influenceLength");
  weapon.prefab_name = row.Text(7, "prefab_name");
  return weapon;
}

}  // namespace

std::vector<MyWeaponData> ParseWeaponTable(std::string_view text) {
  std::vector<CsvRow> rows = ReadCSV::Read(text);
  std::vector<MyWeaponData> weapons;
  for (size_t i = 1; i < rows.size(); ++i) weapons.push_back(WeaponFromRow({kWeaponTable, rows[i]}));
  // Nothing to carry: the menu would offer stages no one can play.
  if (weapons.empty()) throw TableError({kWeaponTable}, "no weapons, so no stage can be played", "0 rows");
  return weapons;
}

}  // namespace data
