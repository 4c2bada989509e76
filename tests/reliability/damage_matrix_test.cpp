// The damaged-input matrix: every kind of damage to every file and answer the game reads gives
// the recovery the game promises for it and a line in the log, never a crash, never lost
// progress, and a damaged file the game writes is kept aside rather than overwritten.
#include <gtest/gtest.h>

#include <cstdio>

#include "crosspromo/cross_save_data.h"
#include "engine/core/log.h"
#include "engine/core/resources.h"
#include "engine/platform/atomic_file.h"
#include "engine/platform/paths.h"
#include "reliability/damaged_files.h"
#include "reliability/small_disk.h"
#include "support/temp_data_dir.h"

namespace reliability {
namespace {

namespace fs = std::filesystem;
using engine::log::Level;

// Built once, so an index into it means the same target in the parameters, the names and the test
// body. The first call comes while the cases are being listed, before a fixture changes the
// content roots, and the targets depend on that: they read the packaged files as they are built.
const std::vector<DamageTarget>& Targets() {
  static const std::vector<DamageTarget> targets = DamageTargets();
  return targets;
}

// Holds the target's index, not the target, which keeps the parameter small; it is valid only for
// the list Targets() returns.
struct MatrixCase {
  size_t target;
  Damage damage;
};

// Pairs each target with the damages that suit its shape. The folder kinds are left out for a
// target that is no file on the disk, such as a server's answer.
std::vector<MatrixCase> MatrixCases() {
  std::vector<MatrixCase> cases;
  for (size_t t = 0; t < Targets().size(); ++t)
    for (Damage d : AllDamages())
      if (Applies(d, Targets()[t].shape) && (Targets()[t].onDisk || !MadeOnDisk(d))) cases.push_back({t, d});
  return cases;
}

// Test names may hold only letters, digits and underscores, so \"the save cut in half\" becomes
// the_save_cut_in_half. The names must stay distinct after that change too.
std::string MatrixCaseName(const ::testing::TestParamInfo<MatrixCase>& info) {
  std::string name = Targets()[info.param.target].name + " " + Name(info.param.damage);
  for (char& c : name)
    if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
  return name;
}

const char* Name(Recovery r) {
  switch (r) {
    case Recovery::SetAside:
      return "set aside";
    case Recovery::Repaired:
      return "repaired";
    case Recovery::Accepted:
      return "accepted";
    case Recovery::Defaulted:
      return "defaulted";
    case Recovery::Refused:
      return "refused";
    case Recovery::Skipped:
      return "skipped";
  }
  return "?";
}

// Files beside file whose names begin with its own: what the game set aside.
std::vector<fs::path> SetAsideBeside(const fs::path& file) {
  std::vector<fs::path> aside;
  std::error_code ec;
  // The dot belongs to the prefix, so the file itself does not match. Its .bak neighbour is passed
  // over because that is the regular backup and not something set aside.
  const std::string prefix = file.filename().string() + ".";
  for (const auto& entry : fs::directory_iterator(file.parent_path(), ec))
    if (entry.path().filename().string().starts_with(prefix) &&
        !entry.path().filename().string().ends_with(".bak"))
      aside.push_back(entry.path());
  return aside;
}

// The marker keeps a missing file apart from an empty one; otherwise a vanished file would pass as
// the untouched result of the empty damage.
std::string MatrixBytes(const fs::path& file) {
  auto text = engine::platform::ReadFile(file);
  return text ? *text : std::string("<unreadable>");
}

int CountLines(const std::vector<engine::log::Capture::Line>& lines, Level level) {
  int n = 0;
  for (const auto& line : lines) n += line.level == level;
  return n;
}

// For failure messages only: information lines are dropped and each text is cut to 200 characters.
std::string DescribeLines(const std::vector<engine::log::Capture::Line>& lines) {
  std::string text;
  for (const auto& line : lines)
    if (line.level != Level::Info)
      text += std::string("\n  [") + engine::log::LevelName(line.level) + "] " + line.text.substr(0, 200);
  return text;
}

// Puts back what a case changes for the whole process: the resource roots, the echo to stderr and
// the one cross-promotion record in memory.
class DamageMatrix : public ::testing::TestWithParam<MatrixCase> {
 protected:
  void SetUp() override {
    engine::log::SetEchoToStderr(false);
    oldRoots_ = engine::resources::Roots();
    // The record is loaded once and then kept, so without this a case could see the one an earlier
    // case had read.
    crosspromo::CrossSaveData::ForgetInstance();
  }
  void TearDown() override {
    engine::resources::SetRoots(oldRoots_);
    crosspromo::CrossSaveData::ForgetInstance();
    engine::log::SetEchoToStderr(true);
  }
  // Every file of the case lives under root, its content too: the packaged files a case reads
  // are the case's own.
  void UseRoot(const fs::path& root) {
    fs::create_directories(root / "data");
    fs::create_directories(root / "content");
    engine::platform::paths::SetDataDir(root / "data");
    engine::resources::SetRoots({root / "content"});
  }

  std::vector<fs::path> oldRoots_;
};

// One case in order: write the damaged file, read it as the game does, write it again, then
// compare the state, the log lines, the files set aside and the progress with what the target
// expects.
TEST_P(DamageMatrix, GivesItsRecoveryAndALineNeverACrashOrLostProgress) {
  const DamageTarget& target = Targets()[GetParam().target];
  const Damage damage = GetParam().damage;
  testing_support::TempDataDir dataDir;
  testing_support::TempDir folder;
  std::unique_ptr<SmallDisk> disk;
  fs::path root = folder.Path();
  if (damage == Damage::ReadOnlyFolder) {
    // 4 << 20 is 4194304 bytes, a disk of 4 MiB for this case alone. Where it cannot be mounted
    // the case is skipped, not failed.
    auto mounted = SmallDisk::Mount(std::size_t{4} << 20);
    if (!mounted) GTEST_SKIP() << mounted.Message();
    disk = std::move(*mounted);
    root = disk->Folder();
  }
  UseRoot(root);
  // Asked for only after UseRoot, because one target takes its path from the game's current data
  // folder and ignores root.
  const fs::path file = target.file(root);
  fs::create_directories(file.parent_path());
  // The fixed seed makes the random kinds repeat exactly from run to run.
  const std::string bytes = Damaged(damage, target.shape, target.plain, target.encode, 4242);
  if (damage == Damage::FolderInPlace) {
    // The folder is not empty, so the check further down can tell that it was moved aside with its
    // content.
    fs::create_directories(file / "inside");
  } else {
    ASSERT_TRUE(engine::platform::WriteFileAtomically(file, bytes).Ok());
  }
  // Adds what the target needs around its file, such as a backup or the other tables. It must come
  // before the disk turns read-only.
  if (target.prepare) target.prepare(root);
  if (disk) {
    ASSERT_TRUE(disk->MakeReadOnly());
  }

  // Started only now, so lines logged by the set-up are not counted as the reader's.
  engine::log::Capture log;
  const std::string state = target.read(root);
  // The lines and the files set aside are noted before the write, which may log more; the read is
  // judged on its own.
  const auto readLines = log.Lines();
  const std::vector<fs::path> aside = SetAsideBeside(file);
  bool written = true;
  if (target.write) written = target.write(root);
  const auto allLines = log.Lines();
  // A read-only folder holds the good file, so its outcome comes from the target's separate
  // readOnly value and not from expect.
  const Recovery expected = damage == Damage::ReadOnlyFolder ? target.readOnly : target.expect(damage);
  std::printf("figures: damage case: %s, %s: %s: %s\n", target.name.c_str(), Name(damage), Name(expected),
              state.c_str());
  SCOPED_TRACE("state \"" + state + "\", lines while reading:" + DescribeLines(readLines));

  switch (expected) {
    case Recovery::SetAside:
      EXPECT_EQ(state, target.recoveredState);
      // Exactly one error: silence would hide the loss, and a second line would report it twice.
      EXPECT_EQ(CountLines(readLines, Level::Error), 1);
      ASSERT_EQ(aside.size(), 1u) << "the damaged file is kept aside";
      if (damage == Damage::FolderInPlace) {
        EXPECT_TRUE(fs::is_directory(aside[0] / "inside"));
      } else {
        EXPECT_EQ(MatrixBytes(aside[0]), bytes) << "kept as it was";
      }
      break;
    case Recovery::Repaired:
      EXPECT_GE(CountLines(readLines, Level::Warning) + CountLines(readLines, Level::Error), 1)
          << "the repair is logged";
      EXPECT_TRUE(aside.empty());
      // kAnyState marks a result that depends on where the damage fell; then only the log line and
      // the absence of a set-aside file are checked.
      if (target.repairedState && target.repairedState(damage) != kAnyState) {
        EXPECT_EQ(state, target.repairedState(damage));
      }
      break;
    case Recovery::Accepted:
      EXPECT_EQ(state, target.goodState);
      EXPECT_EQ(CountLines(readLines, Level::Error), 0);
      EXPECT_TRUE(aside.empty());
      break;
    case Recovery::Defaulted: {
      // Without a repairedState of its own, the target is expected to be in its recovered state.
      // Warnings are allowed here, errors are not.
      const std::string expectedState =
          target.repairedState ? target.repairedState(damage) : target.recoveredState;
      if (expectedState != kAnyState) {
        EXPECT_EQ(state, expectedState);
      }
      EXPECT_EQ(CountLines(readLines, Level::Error), 0);
      EXPECT_TRUE(aside.empty());
      break;
    }
    case Recovery::Refused:
    case Recovery::Skipped:
      EXPECT_EQ(state, target.recoveredState);
      // Refused and skipped are checked alike: one line at either level, and the file left in
      // place.
      EXPECT_EQ(CountLines(readLines, Level::Error) + CountLines(readLines, Level::Warning), 1);
      EXPECT_TRUE(aside.empty());
      if (damage != Damage::FolderInPlace) {
        EXPECT_EQ(MatrixBytes(file), bytes) << "left as it was";
      }
      break;
  }
  // Here the write must admit its failure and log it, and the good file must survive. In the other
  // cases the write has to succeed again.
  if (damage == Damage::ReadOnlyFolder && target.write) {
    EXPECT_FALSE(written) << "nothing can be written there";
    EXPECT_GE(CountLines(allLines, Level::Error) + CountLines(allLines, Level::Warning), 1)
        << "the failed write is logged";
    EXPECT_EQ(MatrixBytes(file), bytes);
  } else if (target.write) {
    EXPECT_TRUE(written) << "the game writes the file again afterwards";
    // The list was taken before the write, so this finds a write that removed or replaced the kept
    // file.
    for (const fs::path& a : aside) {
      EXPECT_TRUE(fs::exists(a)) << "the next write keeps what was set aside";
    }
  }
  if (target.progressOnDisk) {
    EXPECT_TRUE(target.progressOnDisk(root)) << "the progress is still on the disk";
  }
}

INSTANTIATE_TEST_SUITE_P(EveryFileAndAnswer, DamageMatrix, ::testing::ValuesIn(MatrixCases()),
                         MatrixCaseName);

}  // namespace
}  // namespace reliability
