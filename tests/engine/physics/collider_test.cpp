/*
 * Checks how collider components become shapes in the physics world, and what happens when they
 * can't. Each test sets fields on a component, then looks at the result from outside through rays,
 * InWorld() and the captured log. Rays run along +z from the origin, except for the terrain, which
 * is probed from above at several points.
 */
#include <gtest/gtest.h>

#include "engine/core/content_loader.h"
#include "engine/core/log.h"
#include "engine/physics/mesh_collider.h"
#include "physics_fixture.h"

using namespace engine;
using ColliderTest = engine::testing::PhysicsFixture;

TEST_F(ColliderTest, ADegenerateShapeIsLoggedByObjectNameAndLeftOut) {
  log::Capture capture;
  SceneObject* flat = Box("FlatRock", {0, 0, 5}, {1, 0, 1});
  SceneObject* dot = Sphere("Dot", {0, 0, 8}, 0);
  SceneObject* empty = world.CreateObject("NoTriangles");
  empty->AddComponent<MeshCollider>();
  auto* land = world.CreateObject("ShortLand")->AddComponent<TerrainCollider>();
  // A resolution of 3 calls for 3 x 3 = 9 heights, so the four given below can't fill the grid.
  land->resolution = 3;
  land->heights = {0, 1, 2, 3};
  world.Step(0.02f);
  EXPECT_TRUE(capture.Contains(log::Level::Error, "physics: BoxCollider on \"FlatRock\" left out"));
  EXPECT_TRUE(capture.Contains(log::Level::Error, "physics: SphereCollider on \"Dot\" left out"));
  EXPECT_TRUE(capture.Contains(log::Level::Error, "physics: MeshCollider on \"NoTriangles\" left out"));
  EXPECT_TRUE(capture.Contains(log::Level::Error,
                               "physics: TerrainCollider on \"ShortLand\" left out (terrain has 4 heights"));
  EXPECT_FALSE(flat->GetComponent<BoxCollider>()->InWorld());
  EXPECT_FALSE(dot->GetComponent<SphereCollider>()->InWorld());
  // This ray runs through the places of both FlatRock and Dot, so a shape that had slipped in
  // would be hit.
  EXPECT_FALSE(physics::Raycast({0, 0, 0}, Vector3::Forward(), 100));

  flat->GetComponent<BoxCollider>()->size = {1, 1, 1};
  // The size is written straight to the field, so this call is what makes the collider build its
  // shape again; the box then spans z 4.5 to 5.5, across the ray.
  flat->GetComponent<BoxCollider>()->ShapeChanged();
  EXPECT_TRUE(physics::Raycast({0, 0, 0}, Vector3::Forward(), 100));
}

TEST_F(ColliderTest, AScaleOfZeroLeavesTheColliderOutUntilTheScaleIsBack) {
  log::Capture capture;
  SceneObject* rock = Box("Rock", {0, 0, 5});
  rock->GetTransform().SetLocalScale({0, 0, 0});
  // No step runs in this test: the ray itself has to notice each change of scale.
  EXPECT_FALSE(physics::Raycast({0, 0, 0}, Vector3::Forward(), 100));
  EXPECT_TRUE(capture.Contains("physics: BoxCollider on \"Rock\" left out"));
  rock->GetTransform().SetLocalScale({1, 1, 1});
  EXPECT_TRUE(physics::Raycast({0, 0, 0}, Vector3::Forward(), 100));
}

TEST_F(ColliderTest, ATerrainIsHitAtTheHeightItReportsForAnyPoint) {
  SceneObject* land = world.CreateObject("Land");
  land->GetTransform().SetPosition({-150, -2, -150});
  auto* terrain = land->AddComponent<TerrainCollider>();
  terrain->size = {300, 4, 300};
  terrain->resolution = 31;
  terrain->heights.resize(31 * 31);
  // The two waves differ in frequency, so a shape with its axes swapped against Height() would
  // give other values.
  for (int j = 0; j < 31; ++j)
    for (int i = 0; i < 31; ++i) terrain->heights[j * 31 + i] = std::sin(i * 0.7f) * std::cos(j * 0.4f);
  // With 30 cells over 300 units a cell is 10 wide: (0, 0) falls on a sample, (5, 5) in the middle
  // of a cell.
  const Vector3 points[] = {{0, 0, 0}, {13.3f, 0, -71.9f}, {-149, 0, 149}, {101.7f, 0, 3.2f}, {5, 0, 5}};
  for (Vector3 p : points) {
    RaycastHit hit = Down(p.x, p.z);
    ASSERT_TRUE(hit) << p;
    // Height() takes coordinates from the terrain's corner, hence the + 150, and the object's own
    // y of -2 is added back.
    EXPECT_NEAR(hit.point.y, -2 + terrain->Height(p.x + 150, p.z + 150), 2e-3) << p;
  }
}

TEST_F(ColliderTest, AColliderReadFromContentKeepsItsFields) {
  const char* kRock = R"({
    "name": "Rock", "tag": "rock", "position": [0, 0, 10],
    "components": [{"type": "CapsuleCollider", "radius": 0.5, "height": 4, "direction": 2, "center": [0, 1, 0]},
                   {"type": "BoxCollider", "enabled": false, "size": [9, 9, 9]}]
  })";
  // The fields have to survive two steps, from JSON to template and from template to instance.
  auto proto = ObjectBuilder::BuildTemplate(world, Json::parse(kRock), "test-rock");
  ASSERT_TRUE(proto);
  SceneObject* rock = world.Instantiate(*proto);
  RaycastHit hit;
  ASSERT_TRUE(physics::Raycast({0, 1, 0}, Vector3::Forward(), hit, 100));
  EXPECT_NEAR(hit.distance, 8, 1e-3);  // the capsule spans z 8..12; the disabled box is not there
  EXPECT_EQ(hit.collider.Get(), rock->GetComponent<CapsuleCollider>());
  // One unit below the capsule's axis is outside its radius of 0.5, while the box of size 9 would
  // be hit here if it were enabled.
  EXPECT_FALSE(physics::Raycast({0, 0, 0}, Vector3::Forward(), 100));
}
