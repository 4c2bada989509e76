// The header-keyed tables (trophies, weapons, languages, stages, enemies): the reader and the
// records filled by column name. A refused table throws TableError; anything else is a fault.
#include "data/create_data.h"
#include "data/enemy_data.h"
#include "data/keyed_table.h"
#include "data/language_data.h"
#include "data/scend_data.h"
#include "data/table_error.h"
#include "data/trophy_data.h"
#include "data/weapon_data.h"
#include "fuzz/fuzz_target.h"

FUZZ_TARGET(data, size) {
  try {
    const data::KeyedTable table = data::KeyedTable::Parse("Datas/Fuzz", fuzz::Text(data, size));
    for (const data::KeyedRow& row : table.Rows())
      for (const std::string& column : table.Columns()) (void)table.Field(row, column);
    for (auto read : {+[](const data::KeyedTable& t) { (void)data::RecordsOf<data::TrophyData>(t); },
                      +[](const data::KeyedTable& t) { (void)data::RecordsOf<data::WeaponData>(t); },
                      +[](const data::KeyedTable& t) { (void)data::RecordsOf<data::LanguageData>(t); },
                      +[](const data::KeyedTable& t) { (void)data::RecordsOf<data::ScendData>(t); },
                      +[](const data::KeyedTable& t) { (void)data::RecordsOf<data::EnemyData>(t); }}) {
      try {
        read(table);
      } catch (const data::TableError&) {
      }
    }
  } catch (const data::TableError&) {
  }
}
