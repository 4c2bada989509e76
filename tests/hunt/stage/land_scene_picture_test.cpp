// Offscreen pictures of the land stages with their animals, as the free stage camera sees
// them from the shooting point, judged as a player would: a sky brightening toward the
// horizon, ground in the scene's own colours, no missing textures, and the frame within the
// triangle budget with its shadow map drawn. Kept in $HUNTER_PICTURE_DIR when that is set.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <set>

#include "engine/core/world.h"
#include "engine/math/random.h"
#include "engine/render/image.h"
#include "engine/render/render_system.h"
#include "engine/window/window.h"
#include "hunt/stage/stage_start.h"
#include "support/offscreen.h"
#include "support/temp_data_dir.h"

namespace hunt {
namespace {

enum class Ground { Green, Golden, Snowy };

struct Scene {
  int stage;
  Ground ground;
};

class LandScenePicture : public testing::TestWithParam<Scene> {};

bool Reads(Ground ground, engine::Color c) {
  switch (ground) {
    case Ground::Green: return c.g > c.r && c.g > c.b;             // forest grass
    case Ground::Golden: return c.r > c.g && c.g > c.b * 1.2f;     // dry savanna
    case Ground::Snowy: return c.r > 0.6f && c.g > 0.6f && c.b > 0.6f;  // snowfields
  }
  return false;
}

TEST_P(LandScenePicture, ShowsGroundSkyAndScenery) {
  testing_support::TempDataDir dataDir;
  engine::random::Seed(3);
  engine::World world;
  engine::render::RenderSystem* drawing = testing_support::DrawOffscreen(world, 480, 270);
  if (!drawing) GTEST_SKIP() << "no offscreen GL context could be made";
  auto& render = *drawing;
  StageOptions options;
  options.stage = GetParam().stage;
  options.freeCamera = true;  // the scene itself, without the hunter's arms in front
  ASSERT_TRUE(StartStageFromCommandLine(world, options));
  for (int i = 0; i < 100; ++i) world.Step(0.02f);
  const engine::render::Image& picture = render.LastFrame();
  ASSERT_FALSE(picture.Empty());
  if (const char* dir = std::getenv("HUNTER_PICTURE_DIR"))
    engine::render::WritePng(picture,
                             std::filesystem::path(dir) / ("stage" + std::to_string(GetParam().stage) + ".png"));
  std::set<uint32_t> colours;
  for (size_t i = 0; i + 3 < picture.rgba.size(); i += 4 * 7)
    colours.insert(picture.rgba[i] << 16 | picture.rgba[i + 1] << 8 | picture.rgba[i + 2]);
  EXPECT_GT(colours.size(), 30u) << "a lit, shaded scene, not a cleared screen";
  const engine::Color ground = picture.Average(0, 0, picture.width, picture.height / 5);
  const engine::Color sky = picture.Average(0, picture.height * 9 / 10, picture.width, picture.height);
  EXPECT_GT(std::abs(ground.r - sky.r) + std::abs(ground.g - sky.g) + std::abs(ground.b - sky.b), 0.1f)
      << "the ground reads apart from the sky";
  EXPECT_TRUE(Reads(GetParam().ground, ground)) << "ground " << ground.r << " " << ground.g << " " << ground.b;
  EXPECT_GT(sky.b, sky.r) << "a blue sky overhead";
  const engine::Color nearHorizon = picture.Average(0, picture.height * 6 / 10, picture.width, picture.height * 7 / 10);
  EXPECT_GT(nearHorizon.r + nearHorizon.g, sky.r + sky.g) << "paling toward the horizon";
  int magenta = 0;
  for (size_t i = 0; i + 3 < picture.rgba.size(); i += 4)
    magenta += picture.rgba[i] > 240 && picture.rgba[i + 1] < 16 && picture.rgba[i + 2] > 240;
  EXPECT_LT(magenta, 20) << "no texture is missing (the placeholder is magenta)";
  EXPECT_LE(render.Stats().triangles, 150000) << "the scene's triangle budget";
  EXPECT_GT(render.Stats().shadowTriangles, 0) << "trees, rocks and animals cast shadows";
}

INSTANTIATE_TEST_SUITE_P(Scenes, LandScenePicture,
                         testing::Values(Scene{1, Ground::Green}, Scene{11, Ground::Golden},
                                         Scene{21, Ground::Snowy}),
                         [](const testing::TestParamInfo<Scene>& info) {
                           return "Stage" + std::to_string(info.param.stage);
                         });

}  // namespace
}  // namespace hunt
