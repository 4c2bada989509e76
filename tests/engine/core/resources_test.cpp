// Where the game's resources are found: an installed game's one folder, or a build's two.

#include "engine/core/resources.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "support/temp_dir.h"

namespace fs = std::filesystem;
using engine::resources::DefaultRootsFor;

namespace {

// The executable itself is not created, only the folders: the path's bin folder leads to the share
// folder next to it.
TEST(ResourceRoots, AnInstalledGameReadsTheShareFolderBesideItsBinFolder) {
  testing_support::TempDir prefix;
  fs::create_directories(prefix / "bin");
  fs::create_directories(prefix / "share" / "ridgeline-hunter");
  EXPECT_EQ(DefaultRootsFor(prefix / "bin" / "hunter"),
            (std::vector<fs::path>{prefix / "share" / "ridgeline-hunter"}));
}

TEST(ResourceRoots, AGameWithNoInstalledContentBesideItReadsItsBuildFolders) {
  testing_support::TempDir prefix;
  fs::create_directories(prefix / "bin");
  // The same layout without a share folder, which is what makes the choice fall back to the two
  // build folders.
  std::vector<fs::path> build = DefaultRootsFor(prefix / "bin" / "hunter");
  ASSERT_EQ(build.size(), 2u);
  EXPECT_EQ(build.back(), fs::path(HUNTER_TEST_DATA_DIR).parent_path().parent_path() / "content");
  EXPECT_EQ(DefaultRootsFor(""), build);  // the executable's path unknown
}

TEST(ResourceRoots, ResourcesAreFoundInTheOneFolderOfAnInstalledGame) {
  testing_support::TempDir share;
  fs::create_directories(share / "Datas");
  fs::create_directories(share / "Audio");
  share.Write("Datas/EnemyData.csv", "id\n1\n");
  share.Write("Audio/shot.wav", "RIFF");
  // The roots are shared by the process. The checks before they are put back are all EXPECT, which
  // carries on after a failure, so the last line is still reached.
  std::vector<fs::path> old = engine::resources::Roots();
  engine::resources::SetRoots({share.Path()});
  // Resource names carry no extension: LoadText finds the .csv file, while Find tries the
  // extensions it is given.
  EXPECT_EQ(engine::resources::LoadText("Datas/EnemyData"), "id\n1\n");
  EXPECT_EQ(engine::resources::Find("Audio/shot", {".wav"}), share / "Audio/shot.wav");
  // With a single root, the content folder and the generated folder are the same one.
  EXPECT_EQ(engine::resources::ContentDir(), share.Path());
  EXPECT_EQ(engine::resources::GeneratedDir(), share.Path());
  engine::resources::SetRoots(old);
}

}  // namespace
