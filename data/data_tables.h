#pragma once
// The five header-keyed tables that DataManager holds for the run, each in line order.

#include <vector>

#include "data/enemy_data.h"
#include "data/language_data.h"
#include "data/scend_data.h"
#include "data/trophy_data.h"
#include "data/weapon_data.h"

namespace data {

struct DataTables {
  std::vector<TrophyData> list_TrophyData;
  std::vector<WeaponData> list_WeaponData;
  std::vector<LanguageData> list_LanguageData;
  std::vector<ScendData> list_Scenedata;
  std::vector<EnemyData> list_Enemydata;
};

// Loads trophy, weapon, language, stage and enemy tables, in that order. Throws TableError.
DataTables LoadDataTables();

}  // namespace data
