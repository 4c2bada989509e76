// The landscape's pictures: a sky that the fog melts into, shadows of the sun, instanced grass
// cards and a textured model's first frame, each drawn offscreen and read back.

#include <gtest/gtest.h>

#include "engine/render/camera.h"
#include "engine/render/mesh_instances.h"
#include "render_fixture.h"

namespace engine::render::testing {
namespace {

class WorldRender : public RenderTest {
 protected:
  Light& AddSun(Vector3 euler, float intensity = 1) {
    SceneObject* o = world.CreateObject("Sun");
    o->GetTransform().SetEulerAngles(euler);
    auto* light = o->AddComponent<Light>();
    light->type = LightType::Directional;
    light->intensity = intensity;
    return *light;
  }
  // The sky goes from deep blue at the zenith to a pale horizon. The fog is given a plain grey
  // unlike either colour, so a test can tell whether distant things fade to that grey or to the
  // sky.
  void SkyOn() {
    Environment& env = system->Env();
    env.sky.enabled = true;
    env.sky.zenith = {0.2f, 0.4f, 0.9f, 1};
    env.sky.horizon = {0.85f, 0.85f, 0.8f, 1};
    env.fog = {true, {0.5f, 0.5f, 0.5f, 1}, 50, 300};
  }
};

TEST_F(WorldRender, TheSkyPalesTowardTheHorizonAndFarLandSinksIntoIt) {
  SkyOn();
  AddSun({40, 30, 0});
  Camera& camera = AddCamera({0, 2, 0}, {0, 2, 100});
  camera.clearFlags = ClearFlags::Skybox;
  // The wall stands at z = 600 and must be within the far plane, or it would be clipped and the
  // comparison would be of sky with sky.
  camera.farClipPlane = 2000;
  // A wall far past the fog's end, covering the lower half of the view.
  SceneObject& wall = AddShape("Cube", {0, -60, 600}, Colored("Lit", {0.1f, 0.6f, 0.1f, 1}), {2000, 120, 1});
  const Image& picture = Frame();
  const Color top = At(picture, 0.5f, 0.95f), horizon = At(picture, 0.5f, 0.52f);
  // Blue minus red measures how deep the blue is: the zenith colour gives 0.9 - 0.2 = 0.7, the
  // horizon 0.8 - 0.85 = -0.05.
  EXPECT_GT(top.b - top.r, horizon.b - horizon.r) << "deep blue overhead, pale at the horizon";
  // Copied out as a colour before the next Frame(), so it stays what it was when the wall is
  // hidden and the view drawn again. The same point of both pictures is compared.
  const Color fogged = At(picture, 0.5f, 0.4f);
  wall.SetActive(false);
  const Color skyBehind = At(Frame(), 0.5f, 0.4f);
  EXPECT_LT(ColorDistance(fogged, skyBehind), 0.06f) << "fog takes the colour of the sky behind";
  EXPECT_GT(ColorDistance(fogged, {0.1f, 0.6f, 0.1f, 1}), 0.5f);
}

TEST_F(WorldRender, ABlockInTheSunShadowsTheGroundOnlyWhileShadowsAreOn) {
  system->Env().shadows.enabled = true;
  system->Env().shadows.distance = 60;
  AddSun({50, 90, 0});  // shining down and to the right
  AddCamera({0, 12, -8}, {0, 0, 4}, {0, 0, 0, 1});
  MeshRenderer& ground = *AddShape("Cube", {0, -0.5f, 0}, Colored("Lit", {0.8f, 0.8f, 0.8f, 1}), {60, 1, 60})
                              .GetComponent<MeshRenderer>();
  // The ground would add its own triangles to the shadow map. Without it, the count expected below
  // is the block's alone: 6 faces of 2 triangles make 12.
  ground.castShadows = false;
  AddShape("Cube", {0, 3, 0}, Colored("Lit", {0.8f, 0.2f, 0.2f, 1}), {2, 2, 2});
  // The block's shadow falls to its right, along the sun.
  Camera* camera = Camera::Main() ? Camera::Main() : world.FindObjectOfType<Camera>();
  // Finds where a point of the world appears in the picture and reads the colour there, so the two
  // probes need no hand-picked pixel positions.
  auto shade = [&](const Image& picture, Vector3 world) {
    const Vector3 v = camera->WorldToViewportPoint(world);
    return At(picture, v.x, v.y);
  };
  // The block spans heights 2 to 4 and the sun stands at 50 degrees, so its shadow moves right by
  // height / tan 50°, about 1.7 to 3.4. On the ground it covers x from about 0.7 to 4.4, which
  // takes in 2.5 and leaves out -4.
  const Vector3 shadowed{2.5f, 0, 0}, lit{-4, 0, 0};
  Frame();
  const Image& on = Frame();
  const float dark = shade(on, shadowed).g, bright = shade(on, lit).g;
  EXPECT_LT(dark, bright * 0.75f) << "the shadow is cast";
  // The statistics have to be read here, before the next Frame() draws without shadows.
  EXPECT_EQ(system->Stats().shadowTriangles, 12) << "the block alone goes into the shadow map";
  system->Env().shadows.enabled = false;
  const Image& off = Frame();
  EXPECT_NEAR(shade(off, shadowed).g, shade(off, lit).g, 0.03f) << "no shadow without a shadow map";
}

TEST_F(WorldRender, InstancedCardsDrawWhereTheyArePlacedUpToTheirDistance) {
  AddSun({50, 0, 0});
  AddCamera({0, 1, -5}, {0, 1, 0}, {0, 0, 1, 1});
  auto* grass = world.CreateObject("Grass")->AddComponent<MeshInstances>();
  grass->mesh = SharedPrimitive("Cube", {1, 1, 1});
  grass->material = std::make_shared<Material>(Shader::Find("Grass"));
  grass->material->SetColor({1, 1, 0, 1});
  grass->drawDistance = 30;
  // The first two copies stand left and right of the view's centre. The third is at z = 200,
  // beyond the draw distance of 30.
  grass->instances = {{-1.5f, 1, 0, 0, 1}, {1.5f, 1, 0, 45, 1}, {0, 1, 200, 0, 50}};
  // Called once the mesh, material and copies are set, as it sorts the copies into the cells
  // counted below.
  grass->Build();
  const Image& picture = Frame();
  // Red tells the cards from the background: their colour is (1, 1, 0) and the background (0, 0,
  // 1).
  EXPECT_GT(At(picture, 0.3f, 0.5f).r, 0.4f) << "the left copy";
  EXPECT_GT(At(picture, 0.7f, 0.5f).r, 0.4f) << "the right copy";
  EXPECT_LT(At(picture, 0.5f, 0.6f).r, 0.1f) << "the far copy lies past the draw distance";
  // The near copies at x = -1.5 and 1.5 are 3 m apart but on either side of a cell border, which
  // makes two cells. The far copy makes the third, though it is not drawn.
  EXPECT_EQ(grass->Cells().size(), 3u) << "copies sorted into cells of 10 m";
}

TEST_F(WorldRender, ATexturedModelShowsItsColourAndNotItsNormalMapOnItsFirstFrame) {
  AddSun({30, 0, 0});
  AddCamera({0, 0, -3}, {0, 0, 0}, {0, 0, 0, 1});
  auto material = std::make_shared<Material>(Shader::Find("Standard"));
  material->SetMainTexture(std::make_shared<Texture>(1, 1, std::vector<uint8_t>{220, 40, 30, 255}, "colour"));
  // 128 stands for about 0 and 255 for 1, so this normal points straight out and leaves the
  // surface flat. Shown as a colour it would be bluish, which makes a mix-up of the two textures
  // visible.
  material->SetTexture("_BumpMap", std::make_shared<Texture>(1, 1, std::vector<uint8_t>{128, 128, 255, 255}, "flat"));
  material->SetFloat("_BumpScale", 1);
  AddShape("Cube", {0, 0, 0}, material, {1.5f, 1.5f, 1.5f});
  // No frame is drawn beforehand, so a texture bound wrongly at first use can't be covered up by a
  // later, correct frame.
  const Image& first = Frame();
  const Color c = At(first, 0.5f, 0.5f);
  EXPECT_GT(c.r, c.b * 2) << "red, as its colour map, not blue as its normal map";
}

}  // namespace
}  // namespace engine::render::testing
