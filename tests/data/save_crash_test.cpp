// A save killed at any moment leaves a save that reads: the previous state or the new one.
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

// Saves Money = start, start + 1 ... as fast as it can, until killed; writes a byte to done
// after each save, so the parent can tell the saves are running.
[[noreturn]] void SaveForever(const std::filesystem::path& file, int start, int done) {
  SaveData save;
  for (int money = start;; ++money) {
    save.SetMoney(money);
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

TEST(SaveCrashTest, KillingASaveAtAnyMomentLeavesAReadableSave) {
  testing_support::TempDataDir dir;
  const std::filesystem::path file = core::GameDefines::SAVEDATA_FILENAME();
  IOHelper::CreateDirectory(file.parent_path());
  auto anyWeapon = [](int) { return true; };
  std::mt19937 random(12345);
  std::uniform_int_distribution<int> delayMicros(0, 2 * SaveDurationMicros(file));
  {
    SaveData first;
    first.SetMoney(1);
    ASSERT_TRUE(IOHelper::SetData(file, first).Ok());
  }
  int lastMoney = 1;
  constexpr int kKills = 200;
  for (int kill = 0; kill < kKills; ++kill) {
    int done[2];
    ASSERT_EQ(::pipe(done), 0);
    pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      ::close(done[0]);
      SaveForever(file, lastMoney + 1, done[1]);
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
    ASSERT_GE(load.data->Money(), lastMoney) << "kill " << kill << " went back in time";
    lastMoney = load.data->Money();
  }
  EXPECT_GT(lastMoney, kKills);  // every child completed at least one save
}

}  // namespace
}  // namespace data
