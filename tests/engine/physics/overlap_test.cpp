/*
 * Checks which colliders OverlapSphere returns, by layer mask, trigger setting and present
 * position. Objects are placed around the origin and the names that come back are compared as
 * sorted lists, so the order of the query's result plays no part.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "physics_fixture.h"

using namespace engine;
using OverlapTest = engine::testing::PhysicsFixture;

namespace {

// Duplicates are kept, so a collider listed twice makes a comparison fail.
std::vector<std::string> Names(const std::vector<Collider*>& colliders) {
  std::vector<std::string> names;
  for (Collider* c : colliders) names.push_back(c->GetObject().Name());
  std::sort(names.begin(), names.end());
  return names;
}

}  // namespace

TEST_F(OverlapTest, MinusOneFindsCollidersOnEveryLayerWithinTheRadius) {
  Sphere("Duck", {1, 0, 0})->SetLayer(8);
  Sphere("Goose", {0, 3, 0})->SetLayer(layers::kIgnoreRaycast);
  // The near face is at z = -3.7, inside the radius of 5.
  Box("Reed", {0, 0, -4.2f});
  Sphere("FarAway", {20, 0, 0});
  // Cast to unsigned, -1 has all 32 bits set, one for every layer.
  EXPECT_EQ(Names(physics::OverlapSphere({0, 0, 0}, 5, static_cast<uint32_t>(-1))),
            (std::vector<std::string>{"Duck", "Goose", "Reed"}));
}

TEST_F(OverlapTest, ALayerMaskKeepsOnlyThatLayer) {
  Sphere("Fish", {1, 0, 0})->SetLayer(8);
  Sphere("Rock", {-1, 0, 0});
  EXPECT_EQ(Names(physics::OverlapSphere({0, 0, 0}, 10, 1u << 8)), (std::vector<std::string>{"Fish"}));
}

TEST_F(OverlapTest, ALayerIndexPassedAsTheMaskSelectsTheLayersOfItsBits) {
  // Game code passes a layer's index where a mask belongs: index 8 is bit 3, layer 3.
  Sphere("OnLayer3", {1, 0, 0})->SetLayer(3);
  // Layer 8 would need the mask 1 << 8 = 256.
  Sphere("OnLayer8", {-1, 0, 0})->SetLayer(8);
  EXPECT_EQ(Names(physics::OverlapSphere({0, 0, 0}, 5, 8)), (std::vector<std::string>{"OnLayer3"}));
}

TEST_F(OverlapTest, EachColliderIsListedOnceAndTriggersOnlyWhenAsked) {
  Ground();
  SceneObject* zone = Box("Zone", {0, 0.5f, 0}, {4, 4, 4});
  zone->GetComponent<BoxCollider>()->isTrigger = true;
  // The centre lies on a corner shared by four terrain cells of 5 m, yet Ground may appear once
  // only.
  EXPECT_EQ(Names(physics::OverlapSphere({0, 0, 0}, 3)), (std::vector<std::string>{"Ground", "Zone"}));
  EXPECT_EQ(Names(physics::OverlapSphere({0, 0, 0}, 3, kAllLayers, QueryTriggers::Ignore)),
            (std::vector<std::string>{"Ground"}));
}

TEST_F(OverlapTest, AColliderOnAMovedObjectIsFoundWhereItIsNow) {
  SceneObject* bird = Sphere("Bird", {0, 0, 0});
  world.Step(0.02f);
  bird->GetTransform().SetPosition({50, 0, 0});
  // No step follows the move, so the query has to pick up the new position itself.
  EXPECT_TRUE(physics::OverlapSphere({0, 0, 0}, 5).empty());
  EXPECT_EQ(Names(physics::OverlapSphere({50, 0, 0}, 5)), (std::vector<std::string>{"Bird"}));
}
