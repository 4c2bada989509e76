// Navigation meshes kept between runs: baked ones in the content, built ones in the user's cache.

#include "engine/nav/nav_cache.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>

#include "engine/core/log.h"
#include "engine/core/resources.h"
#include "engine/core/world.h"
#include "engine/nav/nav_system.h"
#include "engine/platform/paths.h"
#include "engine/platform/scoped_env.h"
#include "support/temp_dir.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

// A scene with 40 x 40 metres of ground.
constexpr const char* kFieldScene = R"({"objects": [
  {"name": "Ground", "position": [0, -0.5, 0], "components": [{"type": "NavArea", "size": [40, 1, 40]}]}]})";

// The box is 1 thick and centred at y = -0.5, so its top lies at y = 0. A `side` of 20 covers x
// and z from -10 to 10, which is how a test can tell two meshes apart by asking for a point.
std::unique_ptr<NavMesh> FlatMesh(float side) {
  NavGeometry ground;
  ground.AddBox({0, -0.5f, 0}, {side, 1, side}, true);
  return BuildNavMesh(ground, {}, "test");
}

// Names are relative to `folder`, so a file deeper down reads "scenes/Field.json". With the error
// code passed in, a folder that does not exist gives an empty set instead of an exception.
std::set<std::string> FilesIn(const fs::path& folder) {
  std::set<std::string> names;
  std::error_code ec;
  for (const auto& entry : fs::recursive_directory_iterator(folder, ec))
    if (entry.is_regular_file()) names.insert(fs::relative(entry.path(), folder).string());
  return names;
}

// A content folder of its own (the only root) and a user's cache of its own.
struct NavCache : ::testing::Test {
  // `home` has to stay above `cacheHome`, whose initialiser reads its path. Members are destroyed
  // in reverse, so the folder also outlives the variable that points into it.
  testing_support::TempDir content, home;
  ScopedEnv cacheHome{"XDG_CACHE_HOME", home.Path().c_str()};
  // Read while the fixture is constructed, before SetUp replaces the roots, so that TearDown can
  // put them back for the tests that follow.
  std::vector<fs::path> oldRoots = resources::Roots();
  void SetUp() override {
    fs::create_directories(content / "scenes");
    content.Write("scenes/Field.json", kFieldScene);
    resources::SetRoots({content.Path()});
  }
  void TearDown() override { resources::SetRoots(oldRoots); }
  fs::path UserFolder() const { return home / "ridgeline-hunter" / "NavMeshes"; }
};

TEST_F(NavCache, TheUserCacheFollowsXdgCacheHome) {
  EXPECT_EQ(nav_cache::UserFolder(), UserFolder());
  // The key is written as hexadecimal digits after the scene's name, and a name outside ASCII goes
  // into the file name unchanged.
  EXPECT_EQ(nav_cache::FileName("场景1", 0xfbf98dc2b7a6113dull), "场景1-fbf98dc2b7a6113d.bin");
}

// Two worlds, one after the other, stand for two starts of the game. The first is destroyed before
// the second is made, so the second has to get its mesh from what was left on disk.
TEST_F(NavCache, AMeshBuiltOnceIsKeptInTheUserCacheAndReadOnTheNextStart) {
  log::Capture lines;
  {
    World first;
    first.GetSystem<NavigationSystem>();
    ASSERT_TRUE(first.LoadScene("Field"));
    ASSERT_NE(first.GetSystem<NavigationSystem>().Mesh(), nullptr);
  }
  EXPECT_EQ(lines.Count("nav: built the navigation mesh of \"Field\""), 1);
  std::set<std::string> kept = FilesIn(UserFolder());
  ASSERT_EQ(kept.size(), 1u);
  // Searching backwards from position 0 can match only at the very start, so this is a "starts
  // with" check. The key after the dash is left open because it comes from the scene.
  EXPECT_EQ(kept.begin()->rfind("Field-", 0), 0u);

  World second;
  second.GetSystem<NavigationSystem>();
  ASSERT_TRUE(second.LoadScene("Field"));
  const NavMesh* mesh = second.GetSystem<NavigationSystem>().Mesh();
  ASSERT_NE(mesh, nullptr);
  EXPECT_TRUE(mesh->NearestPoint({10, 0, 10}).has_value());
  EXPECT_EQ(lines.Count("nav: built the navigation mesh"), 1);  // the second start built nothing
  EXPECT_EQ(FilesIn(content.Path()), (std::set<std::string>{"scenes/Field.json"}));  // content untouched
}

TEST_F(NavCache, ABakedMeshInTheContentComesFirstAndNothingIsWritten) {
  fs::create_directories(content / "NavMeshes");
  std::vector<unsigned char> bytes = FlatMesh(20)->Save();
  // The length is passed explicitly because a saved mesh is binary and may hold zero bytes, at
  // which a plain C string would end.
  content.Write("NavMeshes/" + nav_cache::FileName("Field", 42),
                std::string(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
  nav_cache::Store("Field", 42, *FlatMesh(200));  // a different mesh under the same name, in the user's cache

  std::unique_ptr<NavMesh> loaded = nav_cache::Load("Field", 42);
  ASSERT_NE(loaded, nullptr);
  EXPECT_TRUE(loaded->NearestPoint({5, 0, 5}).has_value());
  // The point (80, 80) is on the 200 m mesh, which reaches 100 from the centre, but 70 past the
  // edge of the 20 m one on both axes. The point (5, 5) above is on both and only shows that the
  // mesh works.
  EXPECT_FALSE(
      loaded->NearestPoint({80, 0, 80}).has_value());  // the baked 20 m mesh, not the cached 200 m one
}

TEST_F(NavCache, MissingAndUnreadableMeshesAreNoMeshAndAreReplacedWhenStored) {
  EXPECT_EQ(nav_cache::Load("Field", 7), nullptr);
  fs::create_directories(UserFolder());
  testing_support::TempDir scratch;
  // The torn file gets exactly the name that Load looks for, so this time Load fails on the
  // content and not on a missing file. The folder is made by hand first, since copying a file does
  // not create it.
  fs::copy_file(scratch.Write("torn", "not a mesh"), UserFolder() / nav_cache::FileName("Field", 7));
  log::Capture lines;
  EXPECT_EQ(nav_cache::Load("Field", 7), nullptr);
  EXPECT_TRUE(lines.Contains(log::Level::Warning, "is unreadable"));
  nav_cache::Store("Field", 7, *FlatMesh(20));
  EXPECT_NE(nav_cache::Load("Field", 7), nullptr);
}

TEST_F(NavCache, StoringASceneMeshRemovesThatSceneOlderMeshesOnly) {
  std::unique_ptr<NavMesh> mesh = FlatMesh(20);
  nav_cache::Store("Field", 1, *mesh);
  // "Field-2" and "Field-notes.bin" both begin with "Field-", so removing by prefix alone would
  // take them too. Only "Field" with key 1 may go once key 2 is stored.
  nav_cache::Store("Field-2", 1, *mesh);
  nav_cache::Store("Meadow", 1, *mesh);
  testing_support::TempDir scratch;
  fs::copy_file(scratch.Write("notes", "kept"), UserFolder() / "Field-notes.bin");
  nav_cache::Store("Field", 2, *mesh);
  EXPECT_EQ(FilesIn(UserFolder()),
            (std::set<std::string>{nav_cache::FileName("Field", 2), nav_cache::FileName("Field-2", 1),
                                   nav_cache::FileName("Meadow", 1), "Field-notes.bin"}));
}

TEST_F(NavCache, AMeshThatCannotBeKeptIsLoggedAndTheGameGoesOn) {
  testing_support::TempDir scratch;
  scratch.Write("ridgeline-hunter", "a file where the cache folder should be");
  // A plain file now sits where the cache folder would have to be created, so storing the mesh
  // must fail. This variable covers the fixture's own until the end of the test.
  ScopedEnv blocked("XDG_CACHE_HOME", scratch.Path().c_str());
  log::Capture lines;
  World world;
  world.GetSystem<NavigationSystem>();
  ASSERT_TRUE(world.LoadScene("Field"));
  EXPECT_NE(world.GetSystem<NavigationSystem>().Mesh(), nullptr);
  EXPECT_TRUE(lines.Contains(log::Level::Warning, "nav: the built mesh was not kept"));
}

}  // namespace
