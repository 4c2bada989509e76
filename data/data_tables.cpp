/*
 * Fills the five tables in turn, with each list's element type selecting its file; an exception
 * discards the partial set.
 */
#include "data/data_tables.h"

#include "data/create_data.h"

namespace data {

DataTables LoadDataTables() {
  DataTables tables;
  CreateData(tables.list_TrophyData);
  CreateData(tables.list_WeaponData);
  CreateData(tables.list_LanguageData);
  CreateData(tables.list_Scenedata);
  CreateData(tables.list_Enemydata);
  return tables;
}

}  // namespace data
