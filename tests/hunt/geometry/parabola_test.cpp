// The Parabola component draws its falling trajectory as dashes, every frame anew.

#include "hunt/geometry/parabola.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/world.h"
#include "engine/render/camera.h"
#include "engine/render/image.h"
#include "engine/render/render_system.h"
#include "engine/window/screen.h"
#include "support/offscreen.h"

namespace hunt {
namespace {

// Columns lit in a band of rows of the picture, and how many separate runs of them there are.
struct Row {
  int lit = 0, runs = 0;
};
Row ScanRow(const engine::render::Image& picture, int y) {
  Row row;
  bool inside = false;
  for (int x = 0; x < picture.width; ++x) {
    bool lit = false;
    for (int dy = -3; dy <= 3 && !lit; ++dy) {
      const int band = std::clamp(y + dy, 0, picture.height - 1);
      lit = picture.rgba[(static_cast<size_t>(band) * picture.width + x) * 4] > 100;
    }
    if (lit) ++row.lit;
    if (lit && !inside) ++row.runs;
    inside = lit;
  }
  return row;
}

TEST(Parabola, DrawsADashedFallingLineEveryFrameAndNothingOnceOff) {
  const int width = engine::screen::Width(), height = engine::screen::Height();
  engine::World world;
  engine::render::RenderSystem* render = testing_support::DrawOffscreen(world, 320, 180);
  if (!render) GTEST_SKIP() << "no offscreen GL context could be made";
  engine::SceneObject* eye = world.CreateObject("Camera");
  auto* camera = eye->AddComponent<engine::render::Camera>();
  camera->clearFlags = engine::render::ClearFlags::SolidColor;
  camera->backgroundColor = {0, 0, 0, 1};
  eye->GetTransform().SetPosition({0, 0, -6});
  // Thrown to the right from the left of the view; with no fall it stays on the middle row.
  engine::SceneObject* thrower = world.CreateObject("Thrower");
  thrower->GetTransform().SetPosition({-3, 0, 0});
  thrower->GetTransform().SetEulerAngles({0, 90, 0});
  auto* parabola = thrower->AddComponent<Parabola>();
  parabola->gravity = 0;
  parabola->maxLength = 6;
  parabola->color = {1, 1, 1, 1};
  world.Step(0.02f);
  world.Step(0.02f);
  const Row middle = ScanRow(render->LastFrame(), 90);
  EXPECT_GT(middle.lit, 60) << "the line crosses the view";
  EXPECT_GT(middle.runs, 8) << "in separate dashes";
  parabola->gravity = 0.13f;
  world.Step(0.02f);
  EXPECT_LT(ScanRow(render->LastFrame(), 90).lit, middle.lit / 2) << "falling, it leaves the middle row";
  parabola->SetEnabled(false);
  world.Step(0.02f);
  for (int y = 3; y < 180; y += 7)
    EXPECT_EQ(ScanRow(render->LastFrame(), y).lit, 0) << "the points were cleared";
  engine::screen::SetSize(width, height);
}

}  // namespace
}  // namespace hunt
