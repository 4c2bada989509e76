// The reference scene (content/scenes/Reference.json) holds the load the renderer is measured
// on; these check that the content really is that load and that it draws as a scene.
#include "engine/render/post_effect.h"
#include "engine/render/render_fixture.h"
#include "engine/render/skinned_mesh_renderer.h"
#include "engine/render/static_batch.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"

namespace engine::render::testing {
namespace {

using ReferenceScene = RenderTest;

TEST_F(ReferenceScene, HoldsTheMeasuredLoad) {
  ASSERT_TRUE(world.LoadScene("Reference"));
  SceneObject* scenery = world.Find("Scenery");
  ASSERT_NE(scenery, nullptr);
  EXPECT_EQ(scenery->ChildCount(), 300);
  ASSERT_NE(scenery->GetComponent<StaticBatchRoot>(), nullptr);
  // Fifteen deer of the game's model, each a body of nearly 3000 triangles on its skeleton
  // (and a coarse level for far away).
  int bodies = 0;
  for (SkinnedMeshRenderer* body : world.FindObjectsOfType<SkinnedMeshRenderer>()) {
    if (body->GetObject().Name() != "body") continue;
    ++bodies;
    ASSERT_NE(body->sharedMesh, nullptr);
    EXPECT_NEAR(body->sharedMesh->TriangleCount(), 2900, 200);
    EXPECT_GT(body->bones.size(), 20u);
    for (const auto& bone : body->bones) EXPECT_TRUE(bone) << body->Name();
  }
  EXPECT_EQ(bodies, 15);
  // A 200 m ground, fog, the two cameras with the effect on the gun's.
  SceneObject* terrain = world.Find("Terrain");
  ASSERT_NE(terrain, nullptr);
  Bounds ground = terrain->GetComponent<MeshFilter>()->GetMesh()->GetBounds();
  EXPECT_NEAR(ground.radius, 100 * std::sqrt(2.0f), 5);
  EXPECT_TRUE(GetEnvironment().fog.enabled);
  ASSERT_EQ(Camera::AllCameras().size(), 2u);
  EXPECT_NE(Camera::AllCameras()[1]->GetObject().GetComponent<ScanLineEffect>(), nullptr);
  // A HUD of about a hundred widgets.
  SceneObject* canvas = world.Find("ReferenceCanvas");
  ASSERT_NE(canvas, nullptr);
  EXPECT_NEAR(static_cast<int>(canvas->GetComponentsInChildren<ui::RectTransform>().size()), 100, 10);
}

TEST_F(ReferenceScene, DrawsItsSceneryInAFewBatches) {
  ASSERT_TRUE(world.LoadScene("Reference"));
  const int renderers = static_cast<int>(world.FindObjectsOfType<MeshRenderer>().size());
  const Image& image = Frame();
  // 500 scenery meshes, the ground, 15 bodies and the gun: batching leaves about a hundred calls.
  EXPECT_GT(renderers, 500);
  EXPECT_LT(system->Stats().drawCalls, 160);
  EXPECT_GT(system->Stats().triangles, 30000);
  // A picture, not a clear colour: sky above, darker ground and trees below.
  auto brightness = [](Color c) { return (c.r + c.g + c.b) / 3; };
  EXPECT_GT(brightness(At(image, 0.5f, 0.95f)), brightness(At(image, 0.5f, 0.1f)));
}

}  // namespace
}  // namespace engine::render::testing
