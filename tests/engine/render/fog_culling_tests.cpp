// Objects wholly past the fog's end draw in the fog's colour alone: when the camera clears to
// that colour they are skipped, and the picture must not change for it.
#include "engine/render/environment.h"
#include "engine/render/render_fixture.h"

namespace engine::render::testing {
namespace {

class FogCulling : public RenderTest {
 protected:
  void SetUp() override {
    RenderTest::SetUp();
    if (IsSkipped()) return;
    camera = &AddCamera({0, 0, 0}, {0, 0, 1});
    camera->clearFlags = ClearFlags::Skybox;
    Environment& env = GetEnvironment();
    env.fog = {true, {0.6f, 0.65f, 0.7f, 1}, 10, 40};
    env.skyColor = env.fog.color;
    AddShape("Cube", {0, 0, 20}, Colored("Lit", Color::Red()));                // inside the fog
    AddShape("Cube", {-5, 0, 60}, Colored("Lit", Color::Green()), {4, 4, 4});  // past its end
  }
  Camera* camera = nullptr;
};

TEST_F(FogCulling, ObjectsPastTheFogsEndAreSkippedWithoutChangingThePicture) {
  const Image culled = Frame();
  EXPECT_EQ(system->Stats().drawCalls, 1);
  // The sky no longer matches the fog: the far cube's fog-coloured silhouette must show.
  GetEnvironment().skyColor = Color::Black();
  const Image& drawn = Frame();
  EXPECT_EQ(system->Stats().drawCalls, 2);
  Vector3 far = camera->WorldToScreenPoint({-5, 0, 60});
  EXPECT_LT(
      ColorDistance(drawn.Average(far.x - 1, far.y - 1, far.x + 2, far.y + 2), GetEnvironment().fog.color),
      0.03f);
  EXPECT_LT(
      ColorDistance(culled.Average(far.x - 1, far.y - 1, far.x + 2, far.y + 2), GetEnvironment().fog.color),
      0.03f);
}

TEST_F(FogCulling, UnfoggedShadersAndFogOffDrawEverything) {
  AddShape("Cube", {5, 0, 60}, Colored("Unlit", Color::Blue()), {4, 4, 4});
  Frame();
  EXPECT_EQ(system->Stats().drawCalls, 2);  // the unlit cube ignores fog, so it shows
  GetEnvironment().fog.enabled = false;
  Frame();
  EXPECT_EQ(system->Stats().drawCalls, 3);
}

}  // namespace
}  // namespace engine::render::testing
