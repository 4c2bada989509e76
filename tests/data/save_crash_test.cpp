// A save killed at any moment leaves a save that reads: the previous state or the new one, the
// fish tank's pets included.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <random>

#include "core/game_defines.h"
#include "data/save/io_helper.h"
#include "support/temp_data_dir.h"

namespace data {
namespace {

// Saves the states change(save, start), change(save, start + 1) ... as fast as it can, until
// killed; writes a byte to done after each save, so the parent can tell the saves are running.
template <class Change>
[[noreturn]] void SaveForever(const std::filesystem::path& file, int start, int done, Change change) {
  SaveData save;
  for (int step = start;; ++step) {
    change(save, step);
    (void)IOHelper::SetData(file, save);
    (void)!::write(done, "s", 1);
  }
}

// Microseconds one save takes here, so the kills can land anywhere inside one.
int SaveDurationMicros(const std::filesystem::path& file) {
  SaveData save;
  const auto start = std::chrono::steady_clock::now();
  for (int i = 0; i < 5; ++i) (void)IOHelper::SetData(file, save);
  const auto elapsed = std::chrono::steady_clock::now() - start;
  return static_cast<int>(std::chrono::duration_cast<std::chrono::microseconds>(elapsed).count() / 5) + 1;
}

// Kills a child saving step after step, kills times at random moments inside a save; after
// each kill the save must read as File, and stepOf(save) (the step it holds) must never go back.
template <class Change, class StepOf>
void KillWhileSaving(int kills, Change change, StepOf stepOf) {
  testing_support::TempDataDir dir;
  const std::filesystem::path file = core::GameDefines::SAVEDATA_FILENAME();
  IOHelper::CreateDirectory(file.parent_path());
  auto anyWeapon = [](int) { return true; };
  std::mt19937 random(12345);
  std::uniform_int_distribution<int> delayMicros(0, 2 * SaveDurationMicros(file));
  {
    SaveData first;
    change(first, 1);
    ASSERT_TRUE(IOHelper::SetData(file, first).Ok());
  }
  int lastStep = 1;
  for (int kill = 0; kill < kills; ++kill) {
    int done[2];
    ASSERT_EQ(::pipe(done), 0);
    pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      ::close(done[0]);
      SaveForever(file, lastStep + 1, done[1], change);
    }
    ::close(done[1]);
    char byte;
    ASSERT_EQ(::read(done[0], &byte, 1), 1);  // one save is through, the next is running
    ::usleep(delayMicros(random));
    ::kill(child, SIGKILL);
    int status = 0;
    ::waitpid(child, &status, 0);
    ::close(done[0]);

    SaveLoad load = IOHelper::GetData(file, anyWeapon);
    ASSERT_EQ(load.source, SaveLoad::Source::File) << "kill " << kill << ": " << load.reason;
    const int step = stepOf(*load.data);
    ASSERT_GE(step, lastStep) << "kill " << kill << " went back in time";
    lastStep = step;
  }
  EXPECT_GT(lastStep, kills);  // every child completed at least one save
}

TEST(SaveCrashTest, KillingASaveAtAnyMomentLeavesAReadableSave) {
  KillWhileSaving(
      200, [](SaveData& save, int step) { save.SetMoney(step); }, [](const SaveData& save) { return save.Money(); });
}

// The fish tank's state: step n holds the pets 0 ... n - 1, pet k fed k and dead when k is
// odd, and the oxygen and meters of step n.
void TankAt(SaveData& save, int step) {
  save.fishlist.resize(std::min(step, kTankMaxPets));
  for (int k = 0; k < static_cast<int>(save.fishlist.size()); ++k)
    save.fishlist[k] = SaveFishData{.id = k, .fishid = 16 + k % 16, .hunger = k, .isdie = k % 2 == 1};
  save.getfishid = step;
  save.killfish = step % 20;
  save.nowOxygen = step % (kTankMaxOxygen + 1);
  save.oxygen_frequency = step % (kTankMeterFull + 1);
}

TEST(SaveCrashTest, KillingATankSaveAtAnyMomentKeepsEveryPetWhole) {
  KillWhileSaving(60, TankAt, [](const SaveData& save) {
    SaveData expected;
    TankAt(expected, save.getfishid);
    EXPECT_EQ(save.fishlist.size(), expected.fishlist.size());
    for (size_t k = 0; k < save.fishlist.size() && k < expected.fishlist.size(); ++k) {
      EXPECT_EQ(save.fishlist[k].id, expected.fishlist[k].id);
      EXPECT_EQ(save.fishlist[k].fishid, expected.fishlist[k].fishid);
      EXPECT_EQ(save.fishlist[k].hunger, expected.fishlist[k].hunger);
      EXPECT_EQ(save.fishlist[k].isdie, expected.fishlist[k].isdie);
    }
    EXPECT_EQ(save.nowOxygen, expected.nowOxygen);
    EXPECT_EQ(save.oxygen_frequency, expected.oxygen_frequency);
    return save.getfishid;
  });
}

}  // namespace
}  // namespace data
