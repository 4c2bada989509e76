#include "core/assets/game_object_pool.h"

#include <gtest/gtest.h>

#include "core/assets/i_reset.h"
#include "core/assets/recycle_pool.h"
#include "engine/core/type_registry.h"
#include "engine/core/world.h"

namespace core {
namespace {

class ResetCounter : public engine::Behaviour, public IReset {
 public:
  int resets = 0;
  void ResetStatus() override { ++resets; }
};
ENGINE_REGISTER_COMPONENT(ResetCounter);

class PoolTest : public ::testing::Test {
 protected:
  PoolTest() {
    bullet_ = world_.CreateObject("Bullet_Prefab");
    bullet_->AddComponent<ResetCounter>();
  }
  GameObjectPool& Pool() { return *GameObjectPool::Instance(); }
  engine::World world_;
  engine::SceneObject* bullet_;
};

TEST_F(PoolTest, AFreeObjectIsReusedAndNothingIsCreated) {
  std::vector<engine::SceneObject*> made;
  for (int i = 0; i < 4; ++i)
    made.push_back(Pool().CreateObject(*bullet_, {0, 0, 0}, engine::Quaternion::Identity()));
  Pool().CloseGameObjectImmediately(*made[2]);
  engine::SceneObject* again = Pool().CreateObject(*bullet_, {1, 2, 3}, engine::Quaternion::Identity());
  EXPECT_EQ(again, made[2]);
  EXPECT_TRUE(again->ActiveSelf());
  EXPECT_EQ(again->GetTransform().Position(), (engine::Vector3{1, 2, 3}));
  EXPECT_EQ(again->GetComponent<ResetCounter>()->resets, 1);
  EXPECT_EQ(Pool().Objects("Bullet_Prefab").size(), 4u);
}

TEST_F(PoolTest, ObjectsAreListedUnderTheTemplateName) {
  engine::SceneObject* a = Pool().CreateObject(*bullet_, {0, 0, 0}, engine::Quaternion::Identity());
  a->SetActive(false);  // freed by its owner, not by the pool
  EXPECT_EQ(Pool().CreateObject(*bullet_, {0, 0, 0}, engine::Quaternion::Identity()), a);
  EXPECT_TRUE(Pool().HasKey("Bullet_Prefab"));
}

TEST_F(PoolTest, AnObjectMadeWithAParentTakesItsPlaceAndBecomesItsChild) {
  engine::SceneObject* holder = world_.CreateObject("Holder");
  holder->GetTransform().SetPosition({5, 0, 0});
  engine::SceneObject* made = Pool().CreateObject(*bullet_, *holder);
  EXPECT_EQ(made->Parent(), holder);
  EXPECT_EQ(made->GetTransform().Position(), (engine::Vector3{5, 0, 0}));
}

TEST_F(PoolTest, ADelayedCloseFreesTheObjectAfterTheDelay) {
  engine::SceneObject* made = Pool().CreateObject(*bullet_, {0, 0, 0}, engine::Quaternion::Identity());
  Pool().CloseGameObjectDelay(*made, 0.5f);
  for (int i = 0; i < 20; ++i) world_.Step(0.02f);
  EXPECT_TRUE(made->ActiveSelf());
  for (int i = 0; i < 10; ++i) world_.Step(0.02f);
  EXPECT_FALSE(made->ActiveSelf());
}

TEST_F(PoolTest, ClosingAKeyFreesEveryObjectAndRemovingItDestroysThem) {
  auto* a = Pool().CreateObject(*bullet_, {0, 0, 0}, engine::Quaternion::Identity());
  auto* b = Pool().CreateObject(*bullet_, {0, 0, 0}, engine::Quaternion::Identity());
  Pool().CloseGameObjectWithKey("Bullet_Prefab");
  EXPECT_FALSE(a->ActiveSelf());
  EXPECT_FALSE(b->ActiveSelf());
  engine::Ref<engine::SceneObject> ra(a);
  Pool().RemoveKey(*bullet_);
  world_.Step(0.02f);
  EXPECT_FALSE(ra);
  EXPECT_FALSE(Pool().HasKey("Bullet_Prefab"));
}

class Sparkle : public engine::Component, public IParticleEffect {
 public:
  bool stopped = false;
  bool IsStopped() const override { return stopped; }
};
ENGINE_REGISTER_COMPONENT(Sparkle);

TEST(RecyclePoolTest, AnEffectReturnsToThePoolWhenAllItsParticlesHaveStopped) {
  engine::World world;
  engine::SceneObject* effect = world.CreateObject("Sparkles");
  Sparkle* first = effect->AddComponent<Sparkle>();
  engine::SceneObject* child = world.CreateObject("Trail");
  child->SetParent(effect);
  Sparkle* second = child->AddComponent<Sparkle>();
  effect->AddComponent<RecyclePool>();
  world.Step(0.02f);
  first->stopped = true;
  world.Step(0.02f);
  EXPECT_TRUE(effect->ActiveSelf());
  second->stopped = true;
  world.Step(0.02f);
  EXPECT_FALSE(effect->ActiveSelf());
}

}  // namespace
}  // namespace core
