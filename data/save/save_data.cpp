#include "data/save/save_data.h"

#include <memory>
#include <random>

#include "core/game_defines.h"
#include "data/save/io_helper.h"
#include "data/save/save_manager.h"
#include "data/save/save_notices.h"

namespace data {
namespace {

std::unique_ptr<SaveData>& Slot() {
  static std::unique_ptr<SaveData> instance;
  return instance;
}

// "1", a digit 5..9, four digits 0..9: 150000 .. 199999.
int NewPlayerNumber() {
  std::random_device device;
  std::mt19937 generator(device());
  std::uniform_int_distribution<int> second(5, 9), rest(0, 9999);
  return 100000 + second(generator) * 10000 + rest(generator);
}

}  // namespace

SaveData& SaveData::Instance() {
  if (Slot()) return *Slot();
  SaveLoad load = IOHelper::GetData(core::GameDefines::SAVEDATA_FILENAME());
  if (load.data) return Adopt(std::move(*load.data));
  if (load.source == SaveLoad::Source::ForeignKey) {
    // Saving the defaults would write over the player's progress.
    SaveManager::donsave = true;
    SaveNotices::Post(std::string(SaveNotices::kForeignKey));
  }
  return GetDefaultSaveData();
}

SaveData& SaveData::GetDefaultSaveData() {
  SaveData fresh;
  const int number = NewPlayerNumber();
  fresh.SetPlayerName("Player" + std::to_string(number));
  fresh.SetNowRank(number + 5);
  fresh.totalRank = fresh.NowRank() + 5;
  return Adopt(std::move(fresh));
}

SaveData& SaveData::Adopt(SaveData data) {
  // One object for the run: screens keep references to it and subscribe to it, so a new
  // state is copied into it rather than replacing it.
  if (Slot())
    *Slot() = data;
  else
    Slot() = std::make_unique<SaveData>(std::move(data));
  return *Slot();
}

void SaveData::ForgetInstance() { Slot().reset(); }

bool SaveData::HasInstance() { return Slot() != nullptr; }

}  // namespace data
