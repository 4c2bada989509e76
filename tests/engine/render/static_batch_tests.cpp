// Static batching: a lit little forest drawn object by object and merged must look the same,
// for far fewer draw calls.
#include "engine/render/render_fixture.h"
#include "engine/render/static_batch.h"

namespace engine::render::testing {
namespace {

class StaticBatching : public RenderTest {
 protected:
  void SetUp() override {
    RenderTest::SetUp();
    if (IsSkipped()) return;
    camera = &AddCamera({0, 13, -14}, {0, 0, 5}, Color::Black());
    SceneObject* sun = world.CreateObject("Sun");
    sun->GetTransform().SetEulerAngles({50, 30, 0});
    sun->AddComponent<Light>()->intensity = 1.1f;
    forest = world.CreateObject("Forest");
    forest->GetTransform().SetPosition({0, 0, 4});
    forest->GetTransform().SetEulerAngles({0, 15, 0});
    auto bark = Colored("Lit", {0.5f, 0.3f, 0.15f, 1}), leaves = Colored("Lit", {0.2f, 0.6f, 0.2f, 1});
    // 6 x 6 trees on a 4 m grid (20 m across), each a trunk and a crown, some stretched and turned.
    for (int i = 0; i < 36; ++i) {
      SceneObject* tree = world.CreateObject("Tree");
      tree->SetParent(forest, false);
      tree->GetTransform().SetLocalPosition({(i % 6) * 4.0f - 9, 0, (i / 6) * 4.0f - 9});
      tree->GetTransform().SetLocalEulerAngles({0, i * 23.0f, 0});
      tree->GetTransform().SetLocalScale({1, 1 + (i % 3) * 0.4f, 1 + (i % 2) * 0.5f});
      AddShape("Cylinder", {}, bark, {0.4f, 2, 0.4f}).SetParent(tree, false);
      SceneObject& crown = AddShape("Sphere", {}, leaves, {2, 2.5f, 2});
      crown.SetParent(tree, false);
      crown.GetTransform().SetLocalPosition({0, 2, 0});
    }
    system->SetKeepFrames(true);
  }

  // The share of pixels whose colour differs by more than a rounding step.
  static float DifferingShare(const Image& a, const Image& b) {
    int differing = 0;
    for (int y = 0; y < a.height; ++y)
      for (int x = 0; x < a.width; ++x)
        if (ColorDistance(a.Pixel(x, y), b.Pixel(x, y)) > 0.03f) ++differing;
    return static_cast<float>(differing) / static_cast<float>(a.width * a.height);
  }

  Camera* camera = nullptr;
  SceneObject* forest = nullptr;
};

TEST_F(StaticBatching, TheMergedForestLooksLikeTheForestDrawnObjectByObject) {
  const Image unmerged = Frame();
  const int unmergedCalls = system->Stats().drawCalls;
  const long unmergedTriangles = system->Stats().triangles;
  forest->AddComponent<StaticBatchRoot>()->cellSize = 0;
  const Image& merged = Frame();  // the root merges as it starts, before this frame draws
  EXPECT_EQ(unmergedCalls, 72);
  EXPECT_EQ(system->Stats().drawCalls, 2);  // bark and leaves
  EXPECT_EQ(system->Stats().triangles, unmergedTriangles);
  EXPECT_LT(DifferingShare(unmerged, merged), 0.002f);
  // Something was drawn at all: the comparison is not of two empty pictures.
  EXPECT_GT(DifferingShare(unmerged, Image{unmerged.width, unmerged.height,
                                           std::vector<uint8_t>(unmerged.rgba.size(), 0)}),
            0.2f);
}

TEST_F(StaticBatching, CellsKeepTheForestCullable) {
  auto* root = forest->AddComponent<StaticBatchRoot>();
  root->cellSize = 10;
  Frame();
  // The 20 m forest spans 3 x 3 cells of 10 m (its grid runs from -9 to 11): two materials each.
  EXPECT_EQ(root->BatchCount(), 18);
  EXPECT_EQ(system->Stats().drawCalls, 18);
  // Looking away to one side leaves most cells out of view.
  camera->GetTransform().SetPosition({-30, 3, 4});
  camera->GetTransform().LookAt({-60, 3, 4});
  Frame();
  EXPECT_LT(system->Stats().drawCalls, 18);
}

TEST_F(StaticBatching, MergedObjectsStopDrawingOnTheirOwnAndTheRootMergesOnlyOnce) {
  auto* root = forest->AddComponent<StaticBatchRoot>();
  EXPECT_EQ(root->Combine(), 72);
  EXPECT_EQ(root->Combine(), 0);
  int enabled = 0;
  for (MeshRenderer* r : forest->GetComponentsInChildren<MeshRenderer>())
    if (r->Enabled()) ++enabled;
  EXPECT_EQ(enabled, root->BatchCount());
  Frame();
  EXPECT_EQ(system->Stats().drawCalls, root->BatchCount());
}

}  // namespace
}  // namespace engine::render::testing
