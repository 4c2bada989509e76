// Every file the game writes survives its writer being killed at any moment, on a roomy disk and
// on a full one: afterwards it reads, and holds no state older than the last completed write.
// The long form: HUNTER_KILLS=1000 build-test/tests/reliability_tests --gtest_filter='KillLoop*'
#include "reliability/kill_loop.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <random>

#include "engine/platform/paths.h"
#include "engine/platform/scoped_env.h"
#include "reliability/small_disk.h"
#include "reliability/state_files.h"
#include "support/temp_data_dir.h"

namespace reliability {
namespace {

constexpr int kShortFormKills = 100;

struct LoopCase {
  size_t writer;
  bool diskFull;
};

std::string LoopCaseName(const ::testing::TestParamInfo<LoopCase>& info) {
  std::string name = GameStateWriters()[info.param.writer].name;
  for (char& c : name)
    if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
  return name + (info.param.diskFull ? "_on_a_full_disk" : "");
}

std::vector<LoopCase> LoopCases() {
  std::vector<LoopCase> cases;
  for (bool full : {false, true})
    for (size_t i = 0; i < GameStateWriters().size(); ++i) cases.push_back({i, full});
  return cases;
}

void PrintKillFigure(const StateWriter& writer, bool diskFull, const KillLoop::Outcome& outcome, int kills) {
  std::printf("figures: kill loop%s: %s: %d of %d kills survived, %d writes completed\n",
              diskFull ? " (full disk)" : "", writer.name, outcome.killsSurvived, kills,
              outcome.writesCompleted);
}

class KillLoopTest : public ::testing::TestWithParam<LoopCase> {};

TEST_P(KillLoopTest, KilledAtAnyMomentTheFilesReadAndNeverGoBack) {
  const LoopCase& c = GetParam();
  testing_support::TempDataDir dir;
  std::unique_ptr<SmallDisk> disk;
  KillLoopOptions options;
  options.kills = KillsFromEnvironment(kShortFormKills);
  options.seed = 1000u + static_cast<unsigned>(c.writer);
  std::mt19937 random(options.seed);
  size_t gameBytes = 0;
  if (c.diskFull) {
    auto mounted = SmallDisk::Mount(std::size_t{1} << 20);
    if (!mounted) GTEST_SKIP() << mounted.Message();
    disk = std::move(*mounted);
    engine::platform::paths::SetDataDir(disk->Folder());
    // Each child finds between no room at all and room for about two copies of the files.
    options.beforeChild = [&](int) {
      if (gameBytes == 0) gameBytes = disk->UsedBytes() + 4096;
      disk->LeaveFree(std::uniform_int_distribution<size_t>(0, 2 * gameBytes)(random));
    };
  }
  ScopedEnv cache("XDG_CACHE_HOME", (engine::platform::paths::DataDir() / "cache").c_str());
  const StateWriter writer = GameStateWriters()[c.writer];
  KillLoop::Outcome outcome = KillLoop(writer, options).Run();
  PrintKillFigure(writer, c.diskFull, outcome, options.kills);
  EXPECT_EQ(outcome.failure, "");
  EXPECT_EQ(outcome.killsSurvived, options.kills);
  EXPECT_GT(outcome.lastState, 0);
}

INSTANTIATE_TEST_SUITE_P(EveryFileTheGameWrites, KillLoopTest, ::testing::ValuesIn(LoopCases()),
                         LoopCaseName);

}  // namespace
}  // namespace reliability
