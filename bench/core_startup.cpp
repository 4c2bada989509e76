// Start-up costs of the game core: reading every game table and the save, and one save with
// its flush to the disk. Targets: under 20 ms for the first, under 10 ms for the second.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>

#include "core/game_defines.h"
#include "data/data_tables.h"
#include "data/enemy_table.h"
#include "data/save/io_helper.h"
#include "data/scene_table.h"
#include "data/weapon_table.h"
#include "engine/core/resources.h"
#include "engine/platform/paths.h"

namespace {

// A data directory of its own holding a save with some progress in it.
struct BenchDataDir {
  // The order matters: the data directory is switched to the new folder before the save folder is
  // created and the save written, so both land there and not in the user's own data.
  BenchDataDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "hunter-bench-XXXXXX").string();
    // mkdtemp writes the final name over the X's in place, so it needs the string's own writable
    // buffer.
    dir = ::mkdtemp(pattern.data());
    engine::platform::paths::SetDataDir(dir);
    data::IOHelper::CreateDirectory(core::GameDefines::SAVEDATA_DIRECTORY());
    data::SaveData save;
    // The two lists run in parallel: entry i of one holds the stage and entry i of the other its
    // stars. Both must grow together, here to 60 entries of 3 stars.
    for (int stage = 1; stage <= 60; ++stage) {
      save.list_LevelStarCount_levelid.push_back(stage);
      save.list_LevelStarCount_count.push_back(3);
    }
    // Ids 0 to 17.
    for (int weapon = 0; weapon < 18; ++weapon) save.List_WeaponGot().Add(weapon);
    (void)data::IOHelper::SetData(core::GameDefines::SAVEDATA_FILENAME(), save);
  }
  // The error code keeps a failed removal from throwing out of the destructor.
  ~BenchDataDir() {
    std::error_code error;
    std::filesystem::remove_all(dir, error);
  }
  std::filesystem::path dir;
};

void BM_LoadAllTablesAndTheSave(benchmark::State& state) {
  BenchDataDir dir;
  // Says yes to whatever id it is asked about, so loading the save does not depend on the weapon
  // table parsed beside it.
  auto anyWeapon = [](int) { return true; };
  for (auto _ : state) {
    auto enemies = data::ParseEnemyTable(*engine::resources::LoadText(data::kEnemyTable));
    auto stages = data::ParseSceneTable(*engine::resources::LoadText(data::kSceneTable));
    auto weapons = data::ParseWeaponTable(*engine::resources::LoadText(data::kWeaponTable));
    data::DataTables tables = data::LoadDataTables();
    data::SaveLoad save = data::IOHelper::GetData(core::GameDefines::SAVEDATA_FILENAME(), anyWeapon);
    // Nothing else reads the results; these calls keep the compiler from dropping the work that
    // made them.
    benchmark::DoNotOptimize(enemies.data());
    benchmark::DoNotOptimize(stages.data());
    benchmark::DoNotOptimize(weapons.data());
    benchmark::DoNotOptimize(tables.list_LanguageData.data());
    benchmark::DoNotOptimize(save.data);
  }
}
BENCHMARK(BM_LoadAllTablesAndTheSave)->Unit(benchmark::kMillisecond);

void BM_OneSaveWithFlush(benchmark::State& state) {
  BenchDataDir dir;
  // Loaded once, ahead of the loop, so the time covers the change and the write but no reading.
  data::SaveLoad load =
      data::IOHelper::GetData(core::GameDefines::SAVEDATA_FILENAME(), [](int) { return true; });
  for (auto _ : state) {
    // One more coin each pass, so each save differs from the one before it and is a real change to
    // write.
    load.data->SetMoney(load.data->Money() + 1);
    benchmark::DoNotOptimize(
        data::IOHelper::SetData(core::GameDefines::SAVEDATA_FILENAME(), *load.data).Ok());
  }
}
BENCHMARK(BM_OneSaveWithFlush)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
