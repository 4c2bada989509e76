/*
 * Decides whether an animal kind fits a stage by its attack value and medium. The id-to-medium map
 * is built on first use and kept for the rest of the run, so later table changes go unseen.
 */
#include "hunt/spawner/stage_kinds.h"

#include <map>

#include "data/keyed_table.h"
#include "data/my_data.h"
#include "engine/core/log.h"

namespace hunt::stage_kinds {
namespace {

const std::map<int, std::string>& MediaById() {
  static const std::map<int, std::string> media = [] {
    std::map<int, std::string> out;
    try {
      data::KeyedTable table = data::LoadData("EnemyData");
      for (const data::KeyedRow& row : table.Rows())
        out[std::stoi(row.Key())] = std::string(table.Field(row, "Medium").value_or(""));
    } catch (const std::exception& e) {
      // Rows stored before the failure stay in the map; kinds without an entry fall back to the
      // bird flag in Medium.
      engine::log::Error(std::string("WaveManager: no Medium column (") + e.what() + ")");
    }
    return out;
  }();
  return media;
}

}  // namespace

const std::string& Medium(const data::MyEnemyData& kind) {
  static const std::string ground = "ground", air = "air";
  const auto& media = MediaById();
  auto it = media.find(kind.id);
  if (it != media.end() && !it->second.empty()) return it->second;
  return kind.bird ? air : ground;
}

bool Admits(const data::MySceneData& row, const data::MyEnemyData& kind, bool underwater) {
  if (kind.atk > row.atkMax) return false;
  const bool water = Medium(kind) == "water";
  // Any medium other than "water", even an unknown word, counts as land.
  return underwater ? water : !water;
}

}  // namespace hunt::stage_kinds
