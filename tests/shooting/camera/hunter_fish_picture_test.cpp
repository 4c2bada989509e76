// An offscreen picture of the hunter's fish ("Prefabs/Weapons/Yu") as its own gun camera sees
// it. Kept in $HUNTER_PICTURE_DIR when that is set, for looking at.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/render/camera.h"
#include "engine/render/image.h"
#include "engine/render/render_system.h"
#include "engine/window/screen.h"
#include "engine/window/window.h"
#include "support/offscreen.h"
#include "support/temp_data_dir.h"

namespace shooting_test {
namespace {

// The window sets the screen size for the whole process; later tests expect the headless one.
struct ScreenSizeKept {
  int width = engine::screen::Width(), height = engine::screen::Height();
  ~ScreenSizeKept() { engine::screen::SetSize(width, height); }
};

float Difference(engine::Color a, engine::Color b) {
  return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b);
}

TEST(HunterFishPicture, TheSwimmerFillsTheMiddleOfItsCameraWithBodyAndFins) {
  ScreenSizeKept screenSize;
  testing_support::TempDataDir dataDir;
  engine::World world;
  engine::render::RenderSystem* drawing = testing_support::DrawOffscreen(world, 480, 270);
  if (!drawing) GTEST_SKIP() << "no offscreen GL context could be made";
  auto& render = *drawing;
  engine::SceneObject* sun = world.CreateObject("Sun");
  sun->GetTransform().SetEulerAngles({50, 30, 0});
  sun->AddComponent<engine::render::Light>();
  engine::SceneObject* fish = world.Instantiate("Prefabs/Weapons/Yu");
  ASSERT_TRUE(fish);
  fish->SetActive(true);
  auto* camera = fish->Find("Arms/GunCamera")->GetComponent<engine::render::Camera>();
  ASSERT_TRUE(camera);
  camera->SetEnabled(true);  // the stage looks down from "PointCamera"; this one is for close-ups
  camera->clearFlags = engine::render::ClearFlags::SolidColor;
  camera->backgroundColor = {0.05f, 0.22f, 0.32f, 1};
  for (int i = 0; i < 20; ++i) world.Step(0.02f);
  const engine::render::Image& picture = render.LastFrame();
  ASSERT_FALSE(picture.Empty());
  if (const char* dir = std::getenv("HUNTER_PICTURE_DIR"))
    engine::render::WritePng(picture, std::filesystem::path(dir) / "hunter_fish.png");
  const int w = picture.width, h = picture.height;
  const engine::Color water = camera->backgroundColor;
  const engine::Color middle = picture.Average(w * 2 / 5, h * 2 / 5, w * 3 / 5, h * 3 / 5);
  const engine::Color corner = picture.Average(0, 0, w / 8, h / 8);
  EXPECT_GT(Difference(middle, water), 0.15f) << "the fish is in the middle of the view";
  EXPECT_LT(Difference(corner, water), 0.05f) << "open water around it";
}

}  // namespace
}  // namespace shooting_test
