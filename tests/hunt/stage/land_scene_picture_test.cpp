// Offscreen pictures of the land stages with their animals, as the free stage camera sees
// them from the shooting point. Kept in $HUNTER_PICTURE_DIR when that is set, for looking at.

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

class LandScenePicture : public testing::TestWithParam<int> {};

TEST_P(LandScenePicture, ShowsGroundSkyAndScenery) {
  testing_support::TempDataDir dataDir;
  engine::random::Seed(3);
  engine::World world;
  engine::render::RenderSystem* drawing = testing_support::DrawOffscreen(world, 480, 270);
  if (!drawing) GTEST_SKIP() << "no offscreen GL context could be made";
  auto& render = *drawing;
  StageOptions options;
  options.stage = GetParam();
  options.freeCamera = true;  // the scene itself, without the hunter's arms in front
  ASSERT_TRUE(StartStageFromCommandLine(world, options));
  for (int i = 0; i < 100; ++i) world.Step(0.02f);
  const engine::render::Image& picture = render.LastFrame();
  ASSERT_FALSE(picture.Empty());
  if (const char* dir = std::getenv("HUNTER_PICTURE_DIR"))
    engine::render::WritePng(picture,
                             std::filesystem::path(dir) / ("stage" + std::to_string(GetParam()) + ".png"));
  std::set<uint32_t> colours;
  for (size_t i = 0; i + 3 < picture.rgba.size(); i += 4 * 7)
    colours.insert(picture.rgba[i] << 16 | picture.rgba[i + 1] << 8 | picture.rgba[i + 2]);
  EXPECT_GT(colours.size(), 30u) << "a lit, shaded scene, not a cleared screen";
  const engine::Color ground = picture.Average(0, 0, picture.width, picture.height / 5);
  const engine::Color sky = picture.Average(0, picture.height * 9 / 10, picture.width, picture.height);
  EXPECT_GT(std::abs(ground.r - sky.r) + std::abs(ground.g - sky.g) + std::abs(ground.b - sky.b), 0.1f)
      << "the ground reads apart from the sky";
}

INSTANTIATE_TEST_SUITE_P(Scenes, LandScenePicture, testing::Values(1, 11, 21));

}  // namespace
}  // namespace hunt
