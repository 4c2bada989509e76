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
  // Fifteen animal bodies of about 2000 triangles, each one mesh on six bones.
  std::vector<SkinnedMeshRenderer*> bodies = world.FindObjectsOfType<SkinnedMeshRenderer>();
  ASSERT_EQ(bodies.size(), 15u);
  for (SkinnedMeshRenderer* body : bodies) {
    ASSERT_NE(body->sharedMesh, nullptr);
    EXPECT_NEAR(body->sharedMesh->TriangleCount(), 2000, 300);
    EXPECT_EQ(body->bones.size(), 6u);
    for (const auto& bone : body->bones) EXPECT_TRUE(bone) << body->Name();
  }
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
