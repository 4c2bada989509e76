// Camera maths without a GPU: projections agree with rays, in the engine's conventions.
#include <gtest/gtest.h>

#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/render/camera.h"
#include "engine/window/screen.h"

namespace engine::render {
namespace {

// Builds a view of 1280 by 720 pixels starting at the origin, so its centre is at (640, 360). The
// clip planes keep their defaults.
CameraView ViewAt(Vector3 position, Vector3 eulerDegrees, float fov = 60) {
  CameraView v;
  v.position = position;
  v.rotation = Quaternion::Euler(eulerDegrees);
  v.fieldOfView = fov;
  v.pixelRect = {0, 0, 1280, 720};
  return v;
}

void ExpectNear(Vector3 a, Vector3 b, float tolerance) {
  EXPECT_NEAR(a.x, b.x, tolerance);
  EXPECT_NEAR(a.y, b.y, tolerance);
  EXPECT_NEAR(a.z, b.z, tolerance);
}

// Screen points hold pixels in x and y and the depth ahead of the camera in z; viewport points use
// 0 to 1 in place of pixels. With no rotation the camera looks along +z.
TEST(CameraMath, APointStraightAheadProjectsToTheCentreAtItsDistance) {
  CameraView v = ViewAt({0, 0, 0}, {0, 0, 0});
  ExpectNear(v.WorldToScreenPoint({0, 0, 10}), {640, 360, 10}, 1e-3f);
  ExpectNear(v.WorldToViewportPoint({0, 0, 10}), {0.5f, 0.5f, 10}, 1e-5f);
}

// Screen y grows upwards, so a point higher in the world gets a larger y, not a smaller one.
TEST(CameraMath, RightAndUpInTheWorldAreRightAndUpOnScreen) {
  CameraView v = ViewAt({0, 0, 0}, {0, 0, 0});
  Vector3 right = v.WorldToScreenPoint({1, 0, 10}), up = v.WorldToScreenPoint({0, 1, 10});
  EXPECT_GT(right.x, 640);
  EXPECT_NEAR(right.y, 360, 1e-3f);
  EXPECT_GT(up.y, 360);
  EXPECT_NEAR(up.x, 640, 1e-3f);
}

TEST(CameraMath, ThePointAtTheTopEdgeLiesHalfTheFieldOfViewAboveTheAxis) {
  CameraView v = ViewAt({0, 0, 0}, {0, 0, 0}, 90);
  // tan(45 degrees) = 1: at 10 m ahead the top edge is 10 m up.
  EXPECT_NEAR(v.WorldToViewportPoint({0, 10, 10}).y, 1.0f, 1e-4f);
  // The field of view is the vertical one, and the width follows from the aspect ratio: 10 * 1280
  // / 720 = 17.8 m to the side is the right edge.
  EXPECT_NEAR(v.WorldToViewportPoint({10 * 1280.0f / 720.0f, 0, 10}).x, 1.0f, 1e-4f);
}

// Projects a point to the screen and sends a ray back through that pixel. The cases mix position,
// pitch, yaw and roll, so a wrong rotation order or sign in either direction makes the ray miss.
TEST(CameraMath, WorldToScreenThenScreenPointToRayHitsThePointAgain) {
  const struct {
    Vector3 position, euler, target;
  } cases[] = {
      {{0, 0, 0}, {0, 0, 0}, {3, -2, 25}},
      {{10, 5, -3}, {20, 135, 0}, {0, 0, -15}},
      {{-4, 30, 8}, {70, 300, 10}, {-2, 1, 12}},
      {{1, 2, 3}, {-15, 45, 30}, {20, 8, 25}},
  };
  for (const auto& c : cases) {
    CameraView v = ViewAt(c.position, c.euler);
    Vector3 screen = v.WorldToScreenPoint(c.target);
    // The ray runs forward, so it could not meet a target behind the camera.
    ASSERT_GT(screen.z, 0) << "target must be in front of the camera";
    Ray ray = v.ScreenPointToRay(screen);
    EXPECT_NEAR(ray.direction.Magnitude(), 1.0f, 1e-4f);
    // The dot product gives the distance along the ray to the point nearest the target. That holds
    // only for a direction of length 1, which is checked just before.
    float along = Vector3::Dot(c.target - ray.origin, ray.direction);
    Vector3 closest = ray.GetPoint(along);
    EXPECT_LT(Vector3::Distance(closest, c.target), 1e-2f) << "camera at " << c.position;
    // The z from the projection is what lets the way back find the one point on the ray at the
    // right depth.
    ExpectNear(v.ScreenToWorldPoint(screen), c.target, 2e-2f);
  }
}

TEST(CameraMath, APointBehindTheCameraHasANegativeDepth) {
  CameraView v = ViewAt({0, 0, 0}, {0, 0, 0});
  EXPECT_LT(v.WorldToScreenPoint({0, 0, -5}).z, 0);
}

TEST(CameraMath, TheProjectionMapsNearAndFarToTheEndsOfTheDepthRange) {
  CameraView v = ViewAt({0, 0, 0}, {0, 0, 0});
  v.nearClip = 0.5f;
  v.farClip = 100;
  // Depth runs from -1 at the near plane to 1 at the far plane, the OpenGL range. The points are
  // given in camera space, where forward is +z.
  EXPECT_NEAR(ProjectPoint(v.Projection(), {0, 0, 0.5f}).z, -1.0f, 1e-4f);
  EXPECT_NEAR(ProjectPoint(v.Projection(), {0, 0, 100}).z, 1.0f, 1e-4f);
}

TEST(CameraComponent, PixelSizeFollowsTheViewportRectOfTheScreen) {
  World world;
  screen::SetSize(1000, 500);
  auto* camera = world.CreateObject("Cam")->AddComponent<Camera>();
  // The rect is in fractions of the screen, here its right half: it starts at 0.5 * 1000 = 500 and
  // is 500 wide, so its centre lies at 500 + 250 = 750.
  camera->rect = {0.5f, 0, 0.5f, 1};
  EXPECT_EQ(camera->PixelWidth(), 500);
  EXPECT_EQ(camera->PixelHeight(), 500);
  EXPECT_EQ(camera->PixelRect(), (Rect{500, 0, 500, 500}));
  EXPECT_NEAR(camera->WorldToScreenPoint({0, 0, 10}).x, 750, 1e-2f);
  // The screen size is shared by the whole process, so later tests need it put back.
  screen::SetSize(1280, 720);
}

TEST(CameraComponent, MainIsTheEnabledCameraTaggedMainCamera) {
  World world;
  // An untagged camera made first shows that the tag decides and not the order of creation.
  world.CreateObject("Other")->AddComponent<Camera>();
  SceneObject* main = world.CreateObject("Main");
  main->SetTag("MainCamera");
  auto* camera = main->AddComponent<Camera>();
  EXPECT_EQ(Camera::Main(), camera);
  camera->SetEnabled(false);
  EXPECT_EQ(Camera::Main(), nullptr);
  camera->SetEnabled(true);
  // The component is still enabled here; its inactive object alone is enough to rule it out.
  main->SetActive(false);
  EXPECT_EQ(Camera::Main(), nullptr);
}

TEST(CameraComponent, CamerasAreListedByDepth) {
  World world;
  // The deeper camera is made first, so a list in creation order would fail the check.
  auto* high = world.CreateObject("High")->AddComponent<Camera>();
  high->depth = 5;
  auto* low = world.CreateObject("Low")->AddComponent<Camera>();
  low->depth = -1;
  auto all = Camera::AllCameras();
  ASSERT_EQ(all.size(), 2u);
  EXPECT_EQ(all[0], low);
  EXPECT_EQ(all[1], high);
}

TEST(CameraComponent, ADestroyedCameraLeavesTheListAtTheFrameEnd) {
  World world;
  SceneObject* o = world.CreateObject("Cam");
  o->AddComponent<Camera>();
  world.Destroy(o);
  // Destroy only marks the object; it is gone once the frame run by Step has ended.
  world.Step(0.02f);
  EXPECT_TRUE(Camera::AllCameras().empty());
}

}  // namespace
}  // namespace engine::render
