// The rifle's follow shot through the real gun template: the camera swings round the bullet
// while the horizon stays level.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/render/camera.h"
#include "engine/time/time.h"
#include "shooting/bullet/bullet_camera_controller.h"
#include "shooting/weapon_range_fixture.h"

namespace shooting_test {
namespace {

// Degrees the camera's view is rolled off the horizon: its right hand tilted up or down.
float RollDegrees(const engine::Transform& camera) {
  return std::asin(std::clamp(camera.Right().y, -1.0f, 1.0f)) * 57.29578f;
}

engine::render::Camera* FollowCamera(WeaponRange& range) {
  for (engine::SceneObject* bullet : range.Bullets())
    if (bullet->ActiveSelf())
      if (auto* rig = bullet->GetComponentInChildren<shooting::BulletCameraController>())
        return rig->CameraClone.Get();
  return nullptr;
}

TEST_F(WeaponRange, TheFollowShotOfARifleBulletKeepsTheHorizonLevelForTheWholeFlight) {
  PlaceAnimal(55);
  ASSERT_NE(Arm(kSR01), nullptr);
  Shoot(kFullAim);
  ASSERT_FLOAT_EQ(engine::time::Scale(), shooting::BulletScript::kSlowTimeScale);
  engine::render::Camera* camera = FollowCamera(*this);
  ASSERT_NE(camera, nullptr);
  ASSERT_TRUE(camera->GetObject().ActiveInHierarchy());
  float worst = 0;
  int frames = 0;
  // Five real seconds of flight: the spin (two of them) and the glide after it.
  while (engine::time::Scale() != 1 && frames < 300) {
    worst = std::max(worst, std::fabs(RollDegrees(camera->GetTransform())));
    world.Step(kFrame);
    ++frames;
  }
  EXPECT_GT(frames, 200) << "the flight was watched";
  EXPECT_LT(worst, 5) << "degrees of roll";
  EXPECT_FLOAT_EQ(camera->fieldOfView, 80) << "the shot widened as it began";
}

}  // namespace
}  // namespace shooting_test
