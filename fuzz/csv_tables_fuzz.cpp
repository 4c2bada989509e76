// The positional tables (enemies, stages, weapons): the CSV reader and each table's checks. A
// table the game refuses throws TableError, which start-up reports; anything else is a fault.
#include "data/enemy_table.h"
#include "data/read_csv.h"
#include "data/scene_table.h"
#include "data/table_error.h"
#include "data/weapon_table.h"
#include "fuzz/fuzz_target.h"

template <class Parse>
void Refusable(Parse parse, std::string_view text) {
  try {
    (void)parse(text);
  } catch (const data::TableError&) {
  }
}

FUZZ_TARGET(data, size) {
  const std::string text = fuzz::Text(data, size);
  (void)data::ReadCSV::Read(text);
  Refusable(data::ParseEnemyTable, text);
  Refusable(data::ParseSceneTable, text);
  Refusable(data::ParseWeaponTable, text);
}
