// The run's seed: given, taken from a replayed recording, or from the clock, and the global
// generator seeded with it.

#include "engine/runtime/run_seed.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/input/input_script.h"
#include "engine/math/random.h"
#include "support/temp_dir.h"

namespace {

using engine::runtime::CommandLine;

// The two game options the seed reads, as the executable declares them.
engine::runtime::CommandLineSpec SeedOptions() {
  engine::runtime::CommandLineSpec grammar;
  // The upper limit is 2^32 - 1, the largest uint32_t, so a number within the range fits the type
  // of the seed.
  grammar.options = {{"--seed", "S", "seed", engine::runtime::ValueKind::WholeNumber, 0, 4294967295.0},
                  {"--replay", "FILE", "replay", engine::runtime::ValueKind::Text}};
  return grammar;
}

// Puts a program name in front, since argv[0] is not an option. The pointers are collected only
// after the insert, because inserting moves the strings and would leave earlier c_str() pointers
// dangling. A parse error fails the calling test.
CommandLine Options(std::vector<std::string> args) {
  args.insert(args.begin(), "hunter");
  std::vector<const char*> argv;
  for (const std::string& a : args) argv.push_back(a.c_str());
  CommandLine options = CommandLine::Parse(static_cast<int>(argv.size()), argv.data(), SeedOptions());
  EXPECT_EQ(options.error, "");
  return options;
}

// The generator goes on exactly as a fresh one seeded with seed.
void ExpectSeededWith(uint32_t seed) {
  engine::random::Generator fresh(seed);
  // Each comparison draws from the global generator and so moves it on; call this straight after
  // SeedRun, before anything else draws a number.
  for (int i = 0; i < 4; ++i) EXPECT_EQ(engine::random::RangeInt(0, 1 << 30), fresh.RangeInt(0, 1 << 30));
}

class RunSeed : public ::testing::Test {
 protected:
  // Saves a one-tap script, with a seed or, given nullopt, without one. The file name is fixed, so
  // a second call in the same test overwrites the first recording.
  std::filesystem::path Recording(std::optional<uint32_t> seed) {
    engine::input::InputScript script;
    script.Tap(0.5, 10, 10);
    script.seed = seed;
    const std::filesystem::path file = dir_.Path() / "run.json";
    EXPECT_TRUE(script.Save(file));
    return file;
  }
  testing_support::TempDir dir_;
};

TEST_F(RunSeed, AGivenSeedIsUsed) {
  EXPECT_EQ(engine::runtime::SeedRun(Options({"--seed", "7"})), 7u);
  ExpectSeededWith(7);
}

TEST_F(RunSeed, AReplayTakesTheSeedOfItsRecordingUnlessOneIsGiven) {
  const std::string file = Recording(99).string();
  EXPECT_EQ(engine::runtime::SeedRun(Options({"--replay", file})), 99u);
  ExpectSeededWith(99);
  // Both sources are present here, 99 in the file and 5 on the command line, and the command line
  // wins.
  EXPECT_EQ(engine::runtime::SeedRun(Options({"--replay", file, "--seed", "5"})), 5u);
}

TEST_F(RunSeed, WithoutOneTwoLaunchesDrawTheirOwnFromTheClockAndSayWhichItWas) {
  engine::log::Capture log;
  const uint32_t first = engine::runtime::SeedRun(Options({}));
  ExpectSeededWith(first);
  // A recording without a seed must fall through to the clock, just as a launch without a
  // recording does.
  const uint32_t second = engine::runtime::SeedRun(Options({"--replay", Recording(std::nullopt).string()}));
  EXPECT_NE(first, second);
  EXPECT_TRUE(log.Contains("random: seed " + std::to_string(first) + " (from the clock"));
  EXPECT_TRUE(log.Contains("--seed " + std::to_string(second) + " plays this run again"));
}

}  // namespace
