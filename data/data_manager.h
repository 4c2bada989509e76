#pragma once
// DataManager: the manager component that hands out the five header-keyed tables and the
// localised texts. The tables are read once per process, on first use (a scene's DataManager
// waking, or LoadTables at start-up), and shared by every DataManager instance after that;
// the lists are handed out without copying.
//
// Reached as core::MonoSingleton<DataManager>::Instance(), or through the static accessors.

#include <string>
#include <string_view>
#include <vector>

#include "core/mono_singleton.h"
#include "data/data_tables.h"

namespace data {

class DataManager : public core::MonoSingleton<DataManager> {
 public:
  // Reads trophy, weapon, language, stage and enemy tables (in that order) if not yet read.
  // Throws TableError naming table, line and column; start-up calls it first so that a broken
  // table stops the game with that one message.
  static const DataTables& LoadTables();

  static const std::vector<TrophyData>& list_TrophyData() { return LoadTables().list_TrophyData; }
  static const std::vector<WeaponData>& list_WeaponData() { return LoadTables().list_WeaponData; }
  static const std::vector<LanguageData>& list_LanguageData() { return LoadTables().list_LanguageData; }
  // Stage n is element n - 1; stages beyond the file have no row.
  static const std::vector<ScendData>& list_Scenedata() { return LoadTables().list_Scenedata; }
  static const std::vector<EnemyData>& list_Enemydata() { return LoadTables().list_Enemydata; }

  // Whether the stage is an underwater one: data::IsUnderwaterStage (data/stage_rule.h), which
  // reads a stage beyond the file by its base stage.
  static bool IsUnderwaterStage(int stage);

  // The text of key id in the player's language (SaveData.language): see GetLocalText in
  // data/local_text.h (no text for an empty table, the key itself for a key no row carries).
  static std::string GetLocalText(std::string_view id);

  // Loads the tables and logs the save file's name.
  void Awake() override;
};

}  // namespace data
