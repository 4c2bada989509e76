// Where the HUD's marker stands for an animal seen from a camera: over it when it is in view,
// on the screen's edge toward it when it is not.

#include <gtest/gtest.h>

#include <cmath>

#include "battle/hud/battle_panel.h"
#include "engine/core/world.h"
#include "engine/render/camera.h"
#include "engine/window/screen.h"

namespace battle_test {
namespace {

struct MarkerCase {
  const char* name;
  engine::Vector3 animal;  // the camera stands at the origin looking along +z
  float degrees;           // the way the arrow points
  float edgeX, edgeY;      // -1, 0, 1: the left, none or right edge; the bottom, none or top
};

class MarkerPlacement : public ::testing::TestWithParam<MarkerCase> {};

TEST_P(MarkerPlacement, StandsOnTheEdgeTowardAnAnimalOutOfViewAndOverOneInView) {
  engine::World world;
  auto* camera = world.CreateObject("Camera")->AddComponent<engine::render::Camera>();
  camera->fieldOfView = 40;
  const float width = static_cast<float>(engine::screen::Width());
  const float height = static_cast<float>(engine::screen::Height());
  const auto placement = battle::BattlePanel::MarkerFor(*camera, GetParam().animal);
  ASSERT_TRUE(placement);
  EXPECT_NEAR(std::remainder(placement->degrees - GetParam().degrees, 360.0f), 0, 1);
  const engine::Vector2 at = placement->position;
  EXPECT_GT(at.x, 0);
  EXPECT_LT(at.x, width);
  EXPECT_GT(at.y, 0);
  EXPECT_LT(at.y, height);
  auto nearEdge = [](float v, float size, float side) {
    return side == 0 || (side < 0 ? v < size * 0.1f : v > size * 0.9f);
  };
  EXPECT_TRUE(nearEdge(at.x, width, GetParam().edgeX)) << at.x;
  EXPECT_TRUE(nearEdge(at.y, height, GetParam().edgeY)) << at.y;
}

INSTANTIATE_TEST_SUITE_P(Ways, MarkerPlacement,
                         ::testing::Values(MarkerCase{"AheadInView", {0, 0, 30}, -90, 0, 0},
                                           MarkerCase{"FarRight", {60, 0, 10}, 0, 1, 0},
                                           MarkerCase{"FarLeft", {-60, 0, 10}, 180, -1, 0},
                                           MarkerCase{"HighAbove", {0, 60, 10}, 90, 0, 1},
                                           MarkerCase{"BehindToTheLeft", {-10, 0, -30}, 180, -1, 0}),
                         [](const ::testing::TestParamInfo<MarkerCase>& info) {
                           return std::string(info.param.name);
                         });

}  // namespace
}  // namespace battle_test
