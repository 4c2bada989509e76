/*
 * Keeps the parsed tables in one function-local static that the lookups read. InitMyData has to
 * fill it first: until then the kind and weapon lists are empty, searches by id give nullptr and
 * the largest ids are 0. ForgetTables replaces the whole state, so pointers to kinds or weapons
 * obtained earlier no longer point to a row.
 */
#include "data/my_data.h"

#include <algorithm>
#include <optional>
#include <string>

#include "data/table_error.h"
#include "engine/core/resources.h"

namespace data {

namespace {

struct Tables {
  bool loaded = false;
  std::vector<MyEnemyData> enemies;
  SceneTable stages;
  std::vector<MyWeaponData> weapons;
};

Tables& tables() {
  static Tables t;
  return t;
}

std::string TableText(std::string_view path) {
  std::optional<std::string> text = engine::resources::LoadText(path);
  if (!text) throw TableError({path}, "table not found", path);
  return *text;
}

template <class Row>
const Row* FirstWithId(const std::vector<Row>& rows, int id) {
  auto found = std::find_if(rows.begin(), rows.end(), [id](const Row& row) { return row.id == id; });
  // Gives the address of the stored element itself, so it holds only while the vector is left
  // unchanged.
  return found == rows.end() ? nullptr : &*found;
}

template <class Row>
int LargestId(const std::vector<Row>& rows) {
  // max_element on an empty list returns end(), which must not be dereferenced.
  if (rows.empty()) return 0;
  auto byId = [](const Row& a, const Row& b) { return a.id < b.id; };
  return std::max_element(rows.begin(), rows.end(), byId)->id;
}

}  // namespace

void MyData::InitMyData() {
  Tables& t = tables();
  if (t.loaded) return;
  // Each table is parsed into a local first, so a TableError from a later one leaves the shared
  // tables as they were and the next call starts again from the beginning.
  std::vector<MyEnemyData> enemies = ParseEnemyTable(TableText(kEnemyTable));
  std::vector<MySceneData> stages = ParseSceneTable(TableText(kSceneTable));
  // Checked before a SceneTable is built, so a list too short to extend does not reach it.
  if (stages.size() < SceneTable::kExtensionSpan) {
    throw TableError({kSceneTable}, "needs at least 30 stages to extend", std::to_string(stages.size()));
  }
  std::vector<MyWeaponData> weapons = ParseWeaponTable(TableText(kWeaponTable));
  t.enemies = std::move(enemies);
  t.stages = SceneTable(stages);
  t.weapons = std::move(weapons);
  // Set last, so an exception on the way here leaves the tables marked as not loaded.
  t.loaded = true;
}

void MyData::ForgetTables() { tables() = Tables(); }

const MyEnemyData* MyData::GetEnemyDataByID(int id) { return FirstWithId(tables().enemies, id); }
int MyData::EnemyMaxCount() { return static_cast<int>(tables().enemies.size()); }
int MyData::EnemyMaxID() { return LargestId(tables().enemies); }

const MyWeaponData* MyData::GetMyWeaponDataByID(int id) { return FirstWithId(tables().weapons, id); }
int MyData::WeaponMaxID() { return LargestId(tables().weapons); }

const MySceneData& MyData::GetSceneDataByID(int id) { return tables().stages.GetByID(id); }
int MyData::SceneDataMaxID() { return tables().stages.Count(); }

const std::vector<MyEnemyData>& MyData::myenemydatas() { return tables().enemies; }
const std::vector<MyWeaponData>& MyData::myweapondatas() { return tables().weapons; }

}  // namespace data
