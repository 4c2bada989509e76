// Binary meshes: what the build makes of a JSON mesh reads back as that mesh, and only while
// the JSON beside it is the one it was made from.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/resources.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_binary.h"
#include "support/temp_dir.h"

using namespace engine;
using namespace engine::render;

namespace {

// One triangle with no normals of its own. The index order 0, 2, 1 makes Cross((0,0,1), (1,0,0)) =
// (0,1,0), so it faces up. The tests pass this exact text on as the binary's source, so its
// whitespace counts too.
const std::string kJson =
    R"({"positions": [[0,0,0],[1,0,0],[0,0,1]], "uvs": [[0,0],[1,0],[0,1]],
        "colors": [[1,0,0],[0,1,0],[0,0,1]], "bones": [0,1,1], "indices": [0,2,1]})";

// A layout with generated content before content, as a build or an installed game has.
class MeshFiles : public ::testing::Test {
 protected:
  testing_support::TempDir generated, content;
  // Read while the fixture is constructed, before SetUp replaces the roots, so it still holds what
  // TearDown must put back.
  std::vector<std::filesystem::path> previousRoots = resources::Roots();

  void SetUp() override {
    std::filesystem::create_directories(generated / "Meshes");
    std::filesystem::create_directories(content / "Meshes");
    resources::SetRoots({generated.Path(), content.Path()});
  }
  // The roots are shared state outside the fixture; left as they are, later tests would look for
  // resources in this test's directories.
  void TearDown() override { resources::SetRoots(previousRoots); }
};

}  // namespace

TEST(MeshBinary, ReadsBackEveryListOfTheMeshItWasMadeFrom) {
  std::shared_ptr<Mesh> made = Mesh::FromJson(kJson, "Meshes/Tri");
  ASSERT_NE(made, nullptr);
  // What models carry beside what JSON meshes do.
  made->tangents.assign(3, Vector4{1, 0, 0, -1});
  // Unequal weights that sum to 1, so swapped or shifted slots would show in the checks on vertex
  // 2.
  made->boneWeights.assign(3, BoneWeights{{0, 1, 0, 0}, {0.25f, 0.75f, 0, 0}});
  made->bindPoses.resize(2);
  // One changed element in the second matrix shows that it is read from its own place and not
  // filled with a default.
  made->bindPoses[1].m[12] = 3;
  Mesh read;
  ASSERT_TRUE(DecodeMeshBinary(EncodeMeshBinary(*made, kJson), kJson, read));
  EXPECT_EQ(read.positions, made->positions);
  EXPECT_EQ(read.normals, made->normals) << "normals made from the faces are kept too";
  EXPECT_EQ(read.uvs, made->uvs);
  EXPECT_EQ(read.colors, made->colors);
  EXPECT_EQ(read.bones, made->bones);
  EXPECT_EQ(read.indices, made->indices);
  EXPECT_EQ(read.tangents, made->tangents);
  // The size is asserted first because the next lines index element 2.
  ASSERT_EQ(read.boneWeights.size(), 3u);
  EXPECT_EQ(read.boneWeights[2].bone[1], 1);
  EXPECT_EQ(read.boneWeights[2].weight[1], 0.75f);
  ASSERT_EQ(read.bindPoses.size(), 2u);
  EXPECT_EQ(read.bindPoses[1].m[12], 3);
}

TEST(MeshBinary, RefusesBytesThatAreNotAWholeBinaryOfThisJson) {
  std::shared_ptr<Mesh> made = Mesh::FromJson(kJson, "Meshes/Tri");
  ASSERT_NE(made, nullptr);
  const std::string good = EncodeMeshBinary(*made, kJson);
  std::string hugeCount = good;
  // Bytes 24 and 27 are the low and high byte of the count, so 3 becomes 0x7F0000FF, or
  // 2,130,706,687, far more than the bytes that follow.
  hugeCount[8 + 16] = '\xff', hugeCount[8 + 16 + 3] = '\x7f';  // positions: about two billion
  // A case spoils one thing about a binary that otherwise decodes. The added space leaves the
  // JSON's meaning alone, which shows that the match is by text, and the "PK" swap keeps the
  // length the same.
  struct Case {
    const char* what;
    std::string bytes, source;
  } cases[] = {
      {"made from other JSON", good, kJson + " "},
      {"cut short", good.substr(0, good.size() - 1), kJson},
      {"with bytes past its end", good + "x", kJson},
      {"of another format", "PK" + good.substr(2), kJson},
      {"counting more than it holds", hugeCount, kJson},
      {"empty", "", kJson},
  };
  for (const Case& c : cases) {
    Mesh read;
    EXPECT_FALSE(DecodeMeshBinary(c.bytes, c.source, read)) << c.what;
  }
}

TEST_F(MeshFiles, LoadingTakesTheBinaryWhileItIsOfTheJsonAndTheJsonOnceItChanged) {
  content.Write("Meshes/Tri.json", kJson);
  // A binary of this JSON's text holding other positions shows which of the two was read.
  Mesh marked = *Mesh::FromJson(kJson, "Meshes/Tri");
  // The JSON has x = 1 here, so 5 can come from nowhere but the binary.
  marked.positions[1] = {5, 0, 0};
  generated.Write("Meshes/Tri.mesh", EncodeMeshBinary(marked, kJson));
  std::shared_ptr<Mesh> fromBinary = Mesh::Load("Meshes/Tri");
  ASSERT_NE(fromBinary, nullptr);
  EXPECT_EQ(fromBinary->positions[1], Vector3(5, 0, 0));
  EXPECT_EQ(fromBinary->name, "Meshes/Tri");

  // The binary stays on disk, still tied to the old text. The new x of 2 differs from both 1 and
  // 5, so neither the old JSON nor the stale binary could pass for it.
  content.Write("Meshes/Tri.json", R"({"positions": [[0,0,0],[2,0,0],[0,0,2]], "indices": [0,2,1]})");
  std::shared_ptr<Mesh> fromJson = Mesh::Load("Meshes/Tri");
  ASSERT_NE(fromJson, nullptr);
  EXPECT_EQ(fromJson->positions[1], Vector3(2, 0, 0));
}

TEST_F(MeshFiles, ABinaryWhoseListsDoNotFitIsPassedOverForTheJson) {
  content.Write("Meshes/Tri.json", kJson);
  Mesh broken = *Mesh::FromJson(kJson, "Meshes/Tri");
  // With three vertices the highest usable index is 2. The binary is encoded with the JSON's own
  // text, so it is not stale, and the index 7 is what rules it out.
  broken.indices = {0, 1, 7};
  generated.Write("Meshes/Tri.mesh", EncodeMeshBinary(broken, kJson));
  std::shared_ptr<Mesh> mesh = Mesh::Load("Meshes/Tri");
  ASSERT_NE(mesh, nullptr);
  EXPECT_EQ(mesh->indices, (std::vector<uint32_t>{0, 2, 1}));
}
