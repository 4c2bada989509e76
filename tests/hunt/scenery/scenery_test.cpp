// Scenery that moves by itself: swaying weed (Shaking) and drifting clouds (cloud_self under a
// CloudSpawner).

#include <gtest/gtest.h>

#include "engine/core/world.h"
#include "engine/math/random.h"
#include "engine/render/particle_system.h"
#include "hunt/scenery/cloud_spawner.h"
#include "hunt/scenery/shaking.h"

namespace hunt {
namespace {

using engine::Vector3;

TEST(Shaking, ADriftStopsAtItsTargetAndSaysSo) {
  float value = 1;
  EXPECT_FALSE(Shaking::Drift(value, 1.1f, 0.02f));
  EXPECT_FLOAT_EQ(value, 1.02f);
  // 1.09 + 0.02 would pass the target, so the value lands exactly on 1.1 and the call returns
  // true.
  value = 1.09f;
  EXPECT_TRUE(Shaking::Drift(value, 1.1f, 0.02f));
  EXPECT_FLOAT_EQ(value, 1.1f);
  // The step is given as a positive number even when the target is lower; Drift picks the
  // direction itself.
  value = 1;
  EXPECT_FALSE(Shaking::Drift(value, 0.9f, 0.02f));
  EXPECT_FLOAT_EQ(value, 0.98f);
}

TEST(Shaking, TheWeedSwaysWithinAFifthOfItsSizeAndTwentyDegrees) {
  engine::random::Seed(3);
  engine::World world;
  engine::SceneObject* weed = world.CreateObject("Weed");
  weed->GetTransform().SetLocalScale({2, 4, 2});
  weed->GetTransform().SetLocalEulerAngles({0, 30, 0});
  auto* shaking = weed->AddComponent<Shaking>();
  bool moved = false;
  // 3000 frames of 0.02 s make one minute.
  for (int i = 0; i < 50 * 60; ++i) {
    world.Step(0.02f);
    for (float v : shaking->lerpdata) {
      ASSERT_GE(v, Shaking::kLow - 1e-5f);
      ASSERT_LE(v, Shaking::kHigh + 1e-5f);
    }
    const Vector3 s = weed->GetTransform().LocalScale();
    EXPECT_NEAR(s.x, 2 * shaking->lerpdata[0], 1e-4f);
    EXPECT_NEAR(s.y, 4 * shaking->lerpdata[1], 1e-4f);
    const Vector3 angles = weed->GetTransform().LocalEulerAngles();
    // Scale factors multiply the starting size, while an angle adds 100 degrees per unit away from
    // 1: a factor of 1.2 turns the weed from 30 to 50 degrees.
    EXPECT_NEAR(angles.y, 30 + (shaking->lerpdata[4] - 1) * 100, 1e-2f);
    moved = moved || std::abs(s.y - 4) > 0.1f;
  }
  EXPECT_TRUE(moved) << "a minute of swaying moves it";
}

class Clouds : public testing::Test {
 protected:
  Clouds() {
    engine::random::Seed(21);
    spawnerObject_ = world_.CreateObject("Clouds");
    engine::SceneObject* cloud = world_.CreateObject("Cloud");
    cloud->SetParent(spawnerObject_, false);
    cloud->AddComponent<engine::render::ParticleSystem>();
    cloud->AddComponent<cloud_self>()->speed = 0.1f;
    // The template is switched off before the first frame, so it neither drifts nor counts as a
    // living cloud.
    cloud->SetActive(false);
    spawner_ = spawnerObject_->AddComponent<CloudSpawner>();
    spawner_->clusterx = 10;
    spawner_->clusterz = 10;
    spawner_->maxClouds = 3;
    spawner_->cloud.Reset(cloud);
  }
  // Skips the inactive template and clouds that are marked for destruction but still listed as
  // children.
  std::vector<cloud_self*> Alive() {
    std::vector<cloud_self*> out;
    for (engine::SceneObject* child : spawnerObject_->Children())
      if (child->ActiveSelf() && !child->IsDestroyPending())
        if (auto* c = child->GetComponent<cloud_self>()) out.push_back(c);
    return out;
  }
  engine::World world_;
  engine::SceneObject* spawnerObject_ = nullptr;
  CloudSpawner* spawner_ = nullptr;
};

TEST_F(Clouds, EachCloudTakesItsSizeAndTurnAndDriftsAlongXByItsSpeedAFrame) {
  world_.Step(0.02f);
  world_.Step(0.02f);
  ASSERT_EQ(Alive().size(), 3u);
  cloud_self* cloud = Alive().front();
  auto* particles = cloud->GetComponent<engine::render::ParticleSystem>();
  EXPECT_EQ(particles->startSize.x, particles->startSize.y);
  EXPECT_GE(particles->startSize.x, 900);
  EXPECT_LE(particles->startSize.x, 2499);
  EXPECT_EQ(particles->startSize.x, std::floor(particles->startSize.x)) << "a whole size";
  EXPECT_GE(particles->startRotation.x, 1);
  EXPECT_LE(particles->startRotation.x, 269);
  // Well inside the 10 by 10 cluster, so the next frame cannot carry the cloud out. In that frame
  // x grows by the whole speed, 0.1, and z by just 0.002.
  cloud->GetTransform().SetLocalPosition({1, 0, 1});
  world_.Step(0.02f);
  EXPECT_NEAR(cloud->GetTransform().LocalPosition().x, 1.1f, 1e-5f);
  EXPECT_NEAR(cloud->GetTransform().LocalPosition().z, 1.002f, 1e-5f);
}

TEST_F(Clouds, ACloudThatLeavesTheClusterGoesAndAnotherComesIn) {
  world_.Step(0.02f);
  world_.Step(0.02f);
  // A Ref turns false once its object is destroyed, whereas a plain pointer could not be tested
  // after that.
  engine::Ref<engine::SceneObject> leaving(&Alive().front()->GetObject());
  // One frame of 0.1 takes x from 9.95 to 10.05, just past clusterx.
  leaving->GetTransform().SetLocalPosition({9.95f, 0, 5});
  world_.Step(0.02f);
  EXPECT_FALSE(leaving) << "destroyed once past clusterx";
  // The replacement gets a further frame to appear before the clouds are counted.
  world_.Step(0.02f);
  EXPECT_EQ(spawner_->cloudCount, 3);
  EXPECT_EQ(Alive().size(), 3u);
}

TEST_F(Clouds, ACloudDrawsItsLookFromItsOwnGeneratorNotTheGames) {
  // Keeps the spawner from adding clouds of its own, so the one made by hand is the only cloud
  // that starts between seeding and drawing.
  spawner_->maxClouds = 0;
  world_.Step(0.02f);
  engine::random::Seed(99);
  const int expected = engine::random::RangeInt(0, 1000000);
  // Seeding again rewinds the shared generator. If the cloud drew even one number from it, the
  // final draw would no longer be the first of the sequence.
  engine::random::Seed(99);
  engine::SceneObject* cloud = world_.Instantiate(*spawner_->cloud, spawnerObject_);
  cloud->GetComponent<cloud_self>()->spawner.Reset(spawner_);
  cloud->GetTransform().SetLocalPosition({5, 0, 5});
  // Activated last, when its spawner and position are already set.
  cloud->SetActive(true);
  world_.Step(0.02f);
  EXPECT_GE(cloud->GetComponent<engine::render::ParticleSystem>()->startSize.x, 900) << "it started";
  EXPECT_EQ(engine::random::RangeInt(0, 1000000), expected) << "a seeded run stays the same";
}

}  // namespace
}  // namespace hunt
