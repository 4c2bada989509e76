#pragma once
// MyData: the animal, stage and weapon tables, loaded once per run and shared by the game.
//
// InitMyData() reads "Datas/EnemyData", "Datas/ScendData" and "Datas/WeaponData" (in that
// order) at the creation of the game controller, before anything asks for a row. The rows are
// shared, never copied: callers get the stored row and must not keep it past the run.
// Main thread only.

#include <vector>

#include "data/enemy_table.h"
#include "data/scene_table.h"
#include "data/weapon_table.h"

namespace data {

class MyData {
 public:
  // Loads the three tables; returns at once when they are already loaded. All or nothing:
  // a broken table throws TableError (naming table, line and column) and loads none of them.
  // A stage table of fewer than 30 rows is refused too, since the endless list derives every
  // later stage from the one thirty stages earlier, and so are tables that make stages no one
  // can win (no animal kinds, no weapon, a stage without animals, a weapon without bullets; see
  // the readers).
  static void InitMyData();
  // Drops the loaded tables, so the next InitMyData reads them again (tests of the tables).
  static void ForgetTables();

  // The first kind (in file order) with this id, or nullptr. Ids may have gaps.
  static const MyEnemyData* GetEnemyDataByID(int id);
  static int EnemyMaxCount();  // number of kinds
  static int EnemyMaxID();     // largest kind id; 0 for an empty table

  // The first weapon (in file order) with this id, or nullptr.
  static const MyWeaponData* GetMyWeaponDataByID(int id);
  static int WeaponMaxID();  // largest weapon id; 0 for an empty table

  // Stage id by position (row id - 1), extending the list when needed; see SceneTable::GetByID
  // for the errors (0 gives "id is 0").
  static const MySceneData& GetSceneDataByID(int id);
  static int SceneDataMaxID();  // rows held now, generated rows included

  static const std::vector<MyEnemyData>& myenemydatas();
  static const std::vector<MyWeaponData>& myweapondatas();
};

}  // namespace data
