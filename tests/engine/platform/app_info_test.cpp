/*
 * Checks the game's identity, its stored device id and the folders chosen for runtime and saved
 * data. The device id tests pass a path to LoadOrCreateDeviceId, then look at what is on disk
 * afterwards. The folder tests steer the lookup through environment variables set with ScopedEnv.
 * The data folder is remembered between calls, so a test that changes the environment must call
 * ResetDataDir before it asks again.
 */
#include "engine/platform/app_info.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>

#include "engine/core/log.h"
#include "engine/platform/atomic_file.h"
#include "engine/platform/paths.h"
#include "scoped_env.h"
#include "support/temp_dir.h"

using namespace engine::platform;
using testing_support::TempDir;

TEST(AppInfo, IdentifiesTheGameOnADesktop) {
  EXPECT_EQ(app::Name(), "Ridgeline Hunter");
  EXPECT_EQ(app::Identifier(), "studio.ridgeline.hunter");
  EXPECT_FALSE(app::Version().empty());
  EXPECT_FALSE(app::IsAndroid());
  EXPECT_FALSE(app::IsIPhone());
}

TEST(AppInfo, DeviceIdIsMadeOnceAndKeptAcrossRuns) {
  TempDir dir;
  auto file = dir / "device_id";
  std::string first = app::LoadOrCreateDeviceId(file);
  EXPECT_EQ(first.size(), 32u);
  EXPECT_EQ(first.find_first_not_of("0123456789abcdef"), std::string::npos) << first;
  EXPECT_EQ(app::LoadOrCreateDeviceId(file), first);

  // A second empty folder stands for a second installation, so an id derived from the machine
  // alone would fail here.
  TempDir other;
  EXPECT_NE(app::LoadOrCreateDeviceId(other / "device_id"), first) << "another installation gets another id";
}

// What it held may be the id the attribution server knows: kept, not written over.
TEST(AppInfo, DeviceIdFileWithoutAnIdIsSetAsideAndReplaced) {
  TempDir dir;
  auto file = dir.Write("device_id", "not an id\n");
  // A folder that is not empty cannot be replaced by renaming a file over it, so it has to be
  // moved out of the way first.
  std::filesystem::create_directories(dir / "folder_id" / "inside");
  for (const auto& damaged : {file, dir / "folder_id"}) {
    // A new capture for each round, so the count of 1 belongs to this damaged path alone.
    engine::log::Capture log;
    std::string id = app::LoadOrCreateDeviceId(damaged);
    EXPECT_EQ(id.size(), 32u);
    EXPECT_EQ(ReadFile(damaged).Value(), id + "\n");
    EXPECT_EQ(log.Count("app: device id file holds no id, making a new one"), 1);
  }
  std::vector<std::string> aside;
  for (const auto& entry : std::filesystem::directory_iterator(dir.Path()))
    if (entry.path().filename().string().find(".damaged-") != std::string::npos)
      aside.push_back(entry.path().filename().string());
  // directory_iterator gives no fixed order. Sorted, the name starting with "device_id" comes
  // before the one starting with "folder_id", which the indexes below rely on.
  std::sort(aside.begin(), aside.end());
  ASSERT_EQ(aside.size(), 2u);
  EXPECT_EQ(ReadFile(dir / aside[0]).Value(), "not an id\n");
  EXPECT_TRUE(aside[1].starts_with("folder_id.damaged-"));
}

TEST(AppInfo, AHugeDeviceIdFileIsNotReadWholeButReplaced) {
  TempDir dir;
  auto file = dir / "device_id";
  // The file is created empty and then stretched, so it takes almost no disk space while its
  // reported size is 1 GiB.
  std::filesystem::resize_file(dir.Write("device_id", ""), std::uintmax_t{1} << 30);  // 1 GiB, sparse
  std::string id = app::LoadOrCreateDeviceId(file);
  EXPECT_EQ(id.size(), 32u);
  EXPECT_EQ(ReadFile(file).Value(), id + "\n");
}

TEST(Paths, TheRuntimeFolderIsPrivateOrRefused) {
  TempDir dir;
  ScopedEnv runtime("XDG_RUNTIME_DIR", dir.Path().c_str());
  auto made = paths::RuntimeDir();
  ASSERT_TRUE(made.Ok()) << made.Message();
  EXPECT_EQ(*made, dir / "ridgeline-hunter");
  EXPECT_EQ(std::filesystem::status(*made).permissions() & std::filesystem::perms::all,
            std::filesystem::perms::owner_all);

  // Without a runtime folder, one of this user's own in the temporary folder.
  TempDir temp;
  runtime.Set(nullptr);
  ScopedEnv tmpdir("TMPDIR", temp.Path().c_str());
  auto fallback = paths::RuntimeDir();
  ASSERT_TRUE(fallback.Ok()) << fallback.Message();
  EXPECT_EQ(*fallback, temp / ("ridgeline-hunter-" + std::to_string(::getuid())));

  // A name someone else made first, open to others or pointing elsewhere, is not used.
  std::filesystem::permissions(*fallback, std::filesystem::perms::all);
  // The folder was made by the call above and belongs to this user; its mode alone, now open to
  // all, is enough for a refusal.
  EXPECT_FALSE(paths::RuntimeDir().Ok());
  // The name must be free before the link can be made; remove succeeds because the folder is still
  // empty.
  std::filesystem::remove(*fallback);
  std::filesystem::create_directory_symlink(dir.Path(), *fallback);
  auto linked = paths::RuntimeDir();
  ASSERT_FALSE(linked.Ok());
  EXPECT_NE(linked.Message().find("not private to this user"), std::string::npos) << linked.Message();
}

TEST(Paths, DataDirIsCreatedOnFirstUseAndCanBeMoved) {
  TempDir dir;
  auto wanted = dir / "nested" / "data";
  paths::SetDataDir(wanted);
  EXPECT_EQ(paths::DataDir(), wanted);
  EXPECT_TRUE(std::filesystem::is_directory(wanted));

  ScopedEnv home("HOME", dir.Path().c_str());
  ScopedEnv dataHome("XDG_DATA_HOME", (dir / "xdg").c_str());
  // Forgets the folder given to SetDataDir, so that the next call works it out from the
  // environment.
  paths::ResetDataDir();
  EXPECT_EQ(paths::DataDir(), dir / "xdg" / "ridgeline-hunter");
  // A relative XDG_DATA_HOME counts as unset, which leaves .local/share under HOME.
  dataHome.Set("relative/is/ignored");
  paths::ResetDataDir();
  EXPECT_EQ(paths::DataDir(), dir / ".local" / "share" / "ridgeline-hunter");
  // Drops the path below this test's temporary HOME, so that later tests do not inherit it.
  paths::ResetDataDir();
}
