/*
 * Checks what a ray reports and what it passes by: nearest hit, distance limit, layer masks,
 * triggers, disabled and destroyed objects, meshes and colliders on moving parents. Many tests
 * cast without stepping the world, or move an object after the last step, because game code
 * expects a ray to see the scene as it is at that moment. Expected distances are measured to the
 * surface, so half a box or a radius comes off the distance to the centre.
 */
#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/physics/mesh_collider.h"
#include "physics_fixture.h"

using namespace engine;
using RaycastTest = engine::testing::PhysicsFixture;

TEST_F(RaycastTest, ADownwardRayReportsPointNormalDistanceAndTheGroundsTag) {
  Ground(3);
  RaycastHit hit = Down(10, -20);
  ASSERT_TRUE(hit);
  EXPECT_NEAR(hit.point.x, 10, 1e-3);
  EXPECT_NEAR(hit.point.y, 3, 1e-3);
  EXPECT_NEAR(hit.point.z, -20, 1e-3);
  EXPECT_NEAR(hit.normal.y, 1, 1e-4);
  // Down() casts from y = 2000 and the ground is at 3, which leaves 1997.
  EXPECT_NEAR(hit.distance, 1997, 1e-2);
  EXPECT_TRUE(hit.Object()->CompareTag("sceneobj"));
}

TEST_F(RaycastTest, AMissLeavesTheHitEmpty) {
  RaycastHit hit;
  // A leftover value, to show that a miss clears the hit and doesn't just leave it alone.
  hit.distance = 5;
  EXPECT_FALSE(physics::Raycast({0, 10, 0}, Vector3::Down(), hit, 100));
  EXPECT_FALSE(hit);
  EXPECT_EQ(hit.collider.Get(), nullptr);
  EXPECT_EQ(hit.Object(), nullptr);
  EXPECT_EQ(hit.distance, 0);
}

TEST_F(RaycastTest, TheNearestColliderWinsAndMaxDistanceCutsTheRayShort) {
  Ground();
  Box("Rock", {0, 1, 0}, {2, 2, 2}, "rock");
  // The rock's top at y = 2 comes before the ground at 0 on the way down.
  EXPECT_EQ(Down(0, 0).Object()->Name(), "Rock");
  RaycastHit hit;
  // From y = 10 the rock's top is 8 away: a limit of 7.5 stops short of it and 8.5 reaches it.
  EXPECT_FALSE(physics::Raycast({0, 10, 0}, Vector3::Down(), hit, 7.5f));
  EXPECT_TRUE(physics::Raycast({0, 10, 0}, Vector3::Down(), hit, 8.5f));
  EXPECT_NEAR(hit.distance, 8, 1e-3);
}

TEST_F(RaycastTest, AColliderMovedByCodeIsHitWhereItIsNowInTheSameFrame) {
  SceneObject* animal = Box("Deer", {0, 0, 10}, {1, 2, 1}, "Enemy");
  world.Step(0.02f);
  // The step above has settled the box at its old place; no further step follows, so both rays
  // below depend on the move being noticed at query time.
  animal->GetTransform().SetPosition({5, 0, 10});
  RaycastHit hit;
  // The old place must be empty too: the box now spans x 4.5 to 5.5, clear of a ray along x = 0.
  EXPECT_FALSE(physics::Raycast({0, 0, 0}, Vector3::Forward(), hit, 1000));
  ASSERT_TRUE(physics::Raycast({5, 0, 0}, Vector3::Forward(), hit, 1000));
  EXPECT_TRUE(hit.Object()->CompareTag("Enemy"));
  EXPECT_NEAR(hit.distance, 9.5f, 1e-3);
}

TEST_F(RaycastTest, AHeadOnAMovingParentFollowsItsParentByName) {
  SceneObject* body = world.CreateObject("Bird");
  SceneObject* bone = world.CreateObject("Bone001");
  bone->SetParent(body, false);
  bone->GetTransform().SetLocalPosition({0, 1, 0});
  // The helper sets a world position, which the local one then replaces: the head ends up 1 + 0.5
  // = 1.5 above the bird.
  Sphere("head", {0, 1, 0}, 0.25f, bone)->GetTransform().SetLocalPosition({0, 0.5f, 0});
  world.Step(0.02f);
  body->GetTransform().SetPosition({-3, 0, 20});
  // The head sits straight above the body, so a turn about y leaves it in place and only the move
  // to (-3, 0, 20) counts.
  body->GetTransform().SetRotation(Quaternion::Euler(0, 90, 0));

  RaycastHit hit;
  ASSERT_TRUE(physics::Raycast({-3, 1.5f, 0}, Vector3::Forward(), hit, 1000));
  EXPECT_EQ(hit.Object()->Name(), "head");
  EXPECT_EQ(hit.Object()->Parent()->Parent(), body);
  // The head's centre is at z = 20 and its radius is 0.25, so the ray meets it at 19.75.
  EXPECT_NEAR(hit.point.z, 19.75f, 1e-3);
}

TEST_F(RaycastTest, TheColliderFollowsItsObjectsScale) {
  SceneObject* ball = Sphere("Ball", {0, 0, 10}, 0.5f);
  ball->GetTransform().SetLocalScale({4, 4, 4});
  RaycastHit hit;
  ASSERT_TRUE(physics::Raycast({0, 0, 0}, Vector3::Forward(), hit, 100));
  // Scaled by 4, the radius of 0.5 becomes 2, and the ball at z = 10 begins at z = 8.
  EXPECT_NEAR(hit.distance, 8, 1e-3);
}

// One layer for the target, one mask for the ray, and whether the two should meet. The name
// becomes part of the test's name, so it has to be unique and free of spaces.
struct MaskCase {
  const char* name;
  int layer;
  uint32_t mask;
  bool hit;
};

class RaycastMask : public engine::testing::PhysicsFixture, public ::testing::WithParamInterface<MaskCase> {};

TEST_P(RaycastMask, TheMaskDecidesWhichLayersARayHits) {
  const MaskCase& c = GetParam();
  // The layer is set after the collider has been added, so the filter has to follow the object's
  // layer and not the one it was created with.
  Box("Target", {0, 0, 5})->SetLayer(c.layer);
  EXPECT_EQ(physics::Raycast({0, 0, 0}, Vector3::Forward(), 100, c.mask), c.hit);
}

// The rows pair the same layer with different masks, so that the mask alone accounts for the
// outcome. The last one sets the bit next to the target's layer, 9 against 8, and must miss.
INSTANTIATE_TEST_SUITE_P(
    Layers, RaycastMask,
    ::testing::Values(
        MaskCase{"DefaultMaskHitsDefaultLayer", 0, layers::kDefaultRaycastMask, true},
        MaskCase{"DefaultMaskSkipsIgnoreRaycast", layers::kIgnoreRaycast, layers::kDefaultRaycastMask, false},
        MaskCase{"AMaskNamingLayerTwoHitsIt", layers::kIgnoreRaycast, 1u << layers::kIgnoreRaycast, true},
        MaskCase{"AllLayersHitLayerTwo", layers::kIgnoreRaycast, kAllLayers, true},
        MaskCase{"MinusOneIsAllLayers", 8, static_cast<uint32_t>(-1), true},
        MaskCase{"AMaskWithoutTheLayerMisses", 8, 1u << 9, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(RaycastTest, TriggersAreHitUnlessTheCallerSaysNot) {
  Box("Zone", {0, 0, 5})->GetComponent<BoxCollider>()->isTrigger = true;
  Box("Wall", {0, 0, 10}, {1, 1, 1}, "Wall");
  RaycastHit hit;
  physics::Raycast({0, 0, 0}, Vector3::Forward(), hit, 100);
  EXPECT_EQ(hit.Object()->Name(), "Zone");
  // The zone stands in front of the wall, so ignoring triggers has to let the ray carry on behind
  // it, not end in a miss.
  physics::Raycast({0, 0, 0}, Vector3::Forward(), hit, 100, layers::kDefaultRaycastMask,
                   QueryTriggers::Ignore);
  EXPECT_EQ(hit.Object()->Name(), "Wall");
}

TEST_F(RaycastTest, GroundCreatedThisFrameIsSeenByARayInTheSameFrame) {
  // This first ray queries the world while it is still empty; the ground made afterwards must show
  // up all the same, with no step in between.
  EXPECT_FALSE(Down(0, 0));
  Ground(2);
  RaycastHit hit = Down(0, 0);
  ASSERT_TRUE(hit);
  EXPECT_NEAR(hit.point.y, 2, 1e-3);
}

TEST_F(RaycastTest, ADisabledColliderOrAnInactiveObjectIsNotHit) {
  SceneObject* rock = Box("Rock", {0, 0, 5});
  auto* box = rock->GetComponent<BoxCollider>();
  box->SetEnabled(false);
  EXPECT_FALSE(physics::Raycast({0, 0, 0}, Vector3::Forward(), 100));
  box->SetEnabled(true);
  EXPECT_TRUE(physics::Raycast({0, 0, 0}, Vector3::Forward(), 100));
  // The collider itself is still enabled here; it is the object's state alone that takes it out.
  rock->SetActive(false);
  EXPECT_FALSE(physics::Raycast({0, 0, 0}, Vector3::Forward(), 100));
}

TEST_F(RaycastTest, AStoredHitReadsEmptyOnceItsObjectIsDestroyed) {
  SceneObject* deer = Box("Deer", {0, 0, 5});
  RaycastHit hit;
  ASSERT_TRUE(physics::Raycast({0, 0, 0}, Vector3::Forward(), hit, 100));
  world.Destroy(deer);
  // The hit is read only after a step, when the destruction is complete. From here on the pointer
  // to the deer must not be used, while the hit can still be asked and answers empty.
  world.Step(0.02f);
  EXPECT_FALSE(hit);
  EXPECT_EQ(hit.Object(), nullptr);
  EXPECT_FALSE(physics::Raycast({0, 0, 0}, Vector3::Forward(), 100));
}

TEST_F(RaycastTest, RaycastAllListsEveryColliderOnceNearestFirst) {
  // Created out of order on purpose: the sorted result then can't come from the order of creation.
  // Aside spans x 3.5 to 4.5 and is off the ray.
  Box("Far", {0, 0, 9});
  Box("Near", {0, 0, 3});
  Sphere("Middle", {0, 0, 6});
  Box("Aside", {4, 0, 6});
  std::vector<RaycastHit> hits = physics::RaycastAll({0, 0, 0}, Vector3::Forward(), 100);
  ASSERT_EQ(hits.size(), 3u);
  EXPECT_EQ(hits[0].Object()->Name(), "Near");
  EXPECT_EQ(hits[1].Object()->Name(), "Middle");
  EXPECT_EQ(hits[2].Object()->Name(), "Far");
  // The sphere at z = 6 has the default radius of 0.5.
  EXPECT_NEAR(hits[1].distance, 5.5f, 1e-3);
}

TEST_F(RaycastTest, AMeshIsHitFromEitherSide) {
  SceneObject* slab = world.CreateObject("Slab");
  slab->SetTag("rock");
  slab->GetTransform().SetPosition({0, 1, 0});
  auto* mesh = slab->AddComponent<MeshCollider>();
  mesh->vertices = {{-5, 0, -5}, {5, 0, -5}, {5, 0, 5}, {-5, 0, 5}};
  // Two triangles share the diagonal from corner 0 to corner 2. The rays at x = 1, z = 1 meet the
  // slab right on that edge, where a gap between the triangles would let them through.
  mesh->indices = {0, 1, 2, 0, 2, 3};
  RaycastHit above, below;
  ASSERT_TRUE(physics::Raycast({1, 10, 1}, Vector3::Down(), above, 100));
  ASSERT_TRUE(physics::Raycast({1, -10, 1}, Vector3::Up(), below, 100));
  EXPECT_TRUE(above.Object()->CompareTag("rock"));
  EXPECT_NEAR(above.point.y, 1, 1e-3);
  EXPECT_NEAR(below.point.y, 1, 1e-3);
  // The normal faces the side the ray came from, so the same triangles give +1 from above and -1
  // from below.
  EXPECT_NEAR(above.normal.y, 1, 1e-3);
  EXPECT_NEAR(below.normal.y, -1, 1e-3);
}

TEST_F(RaycastTest, AZeroDirectionHitsNothing) {
  Box("Here", {0, 0, 0});
  // The origin is inside the box, so even a ray that goes nowhere has something it could wrongly
  // report.
  EXPECT_FALSE(physics::Raycast({0, 0, 0}, Vector3::Zero(), 100));
}

// Colliders on bones follow the animation: aiming at a moving head must hit it.
#include "engine/anim/animator.h"
#include "engine/anim/clip_builder.h"
#include "engine/physics/primitive_colliders.h"

namespace {

TEST(RaycastOnAnimatedBones, HitsAHeadColliderWhereTheClipHasMovedIt) {
  engine::World world;
  engine::SceneObject* animal = world.CreateObject("deer");
  engine::SceneObject* head = world.CreateObject("head");
  head->SetParent(animal);
  head->AddComponent<engine::SphereCollider>()->radius = 0.3f;
  auto controller = std::make_shared<engine::AnimatorController>();
  engine::AnimatorState raise;
  raise.name = "raise";
  // The track finds its target by the name "head" and lifts it from y = 0 at the start to y = 5 at
  // one second.
  raise.clip = engine::ClipBuilder("raise", 1.0f).Position("head", {{0, {0, 0, 0}}, {1, {0, 5, 0}}}).Build();
  controller->states.push_back(raise);
  engine::Animator* anim = animal->AddComponent<engine::Animator>();
  anim->SetController(controller);
  for (int i = 0; i < 50; ++i) world.Step(0.02f);  // one second: the head is 5 units up
  engine::RaycastHit hit;
  ASSERT_TRUE(engine::physics::Raycast({0, 5, -10}, engine::Vector3::Forward(), hit, 100));
  EXPECT_EQ(hit.Object()->Name(), "head");
  // The height where the head began must be empty, or the collider would have stayed behind while
  // the bone moved.
  EXPECT_FALSE(engine::physics::Raycast({0, 0, -10}, engine::Vector3::Forward(), 100));
}

}  // namespace
