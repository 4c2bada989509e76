/*
 * Tests the object pool against a live engine world: objects are made from a template, freed, and
 * asked for again. The pool files its objects under the template's name and treats an inactive
 * object as free, so the tests follow ActiveSelf, pointer identity and list size through each
 * create, close and reuse. Time passes only through world_.Step, which drives the delayed close,
 * destruction and the particle effect's own return to the pool.
 */
#include "core/assets/game_object_pool.h"

#include <gtest/gtest.h>

#include "core/assets/i_reset.h"
#include "core/assets/recycle_pool.h"
#include "engine/core/content_loader.h"
#include "engine/core/scene_object.h"
#include "engine/core/type_registry.h"
#include "engine/core/world.h"
#include "engine/render/particle_system.h"

namespace core {
namespace {

class ResetCounter : public engine::Behaviour, public IReset {
 public:
  int resets = 0;
  void ResetStatus() override { ++resets; }
};
ENGINE_REGISTER_COMPONENT(ResetCounter);

// Each test gets its own world and a bullet template that carries a ResetCounter, so copies of it
// can report how often they were reset.
class PoolTest : public ::testing::Test {
 protected:
  PoolTest() {
    bullet_ = world_.CreateObject("Bullet_Prefab");
    bullet_->AddComponent<ResetCounter>();
  }
  GameObjectPool& Pool() { return *GameObjectPool::Instance(); }
  engine::World world_;
  // Raw pointer to an object created in world_, so it must not be used once that world is gone.
  engine::SceneObject* bullet_;
};

TEST_F(PoolTest, AFreeObjectIsReusedAndNothingIsCreated) {
  std::vector<engine::SceneObject*> made;
  for (int i = 0; i < 4; ++i)
    made.push_back(Pool().CreateObject(*bullet_, {0, 0, 0}, engine::Quaternion::Identity()));
  // With the other three still active, made[2] is the only free object, which makes the expected
  // pointer below unambiguous.
  Pool().CloseGameObjectImmediately(*made[2]);
  engine::SceneObject* again = Pool().CreateObject(*bullet_, {1, 2, 3}, engine::Quaternion::Identity());
  EXPECT_EQ(again, made[2]);
  EXPECT_TRUE(again->ActiveSelf());
  EXPECT_EQ(again->GetTransform().Position(), (engine::Vector3{1, 2, 3}));
  // One reset in total over first use, close and reuse.
  EXPECT_EQ(again->GetComponent<ResetCounter>()->resets, 1);
  EXPECT_EQ(Pool().Objects("Bullet_Prefab").size(), 4u);
}

TEST_F(PoolTest, ObjectsAreListedUnderTheTemplateName) {
  engine::SceneObject* a = Pool().CreateObject(*bullet_, {0, 0, 0}, engine::Quaternion::Identity());
  a->SetActive(false);  // freed by its owner, not by the pool
  // Getting the same pointer back shows that inactivity alone marks an object free; no close call
  // has to reach the pool.
  EXPECT_EQ(Pool().CreateObject(*bullet_, {0, 0, 0}, engine::Quaternion::Identity()), a);
  EXPECT_TRUE(Pool().HasKey("Bullet_Prefab"));
}

TEST_F(PoolTest, AnObjectMadeWithAParentTakesItsPlaceAndBecomesItsChild) {
  engine::SceneObject* holder = world_.CreateObject("Holder");
  // Away from the origin, so a child that ignored its holder's place would fail the position
  // check.
  holder->GetTransform().SetPosition({5, 0, 0});
  engine::SceneObject* made = Pool().CreateObject(*bullet_, *holder);
  EXPECT_EQ(made->Parent(), holder);
  EXPECT_EQ(made->GetTransform().Position(), (engine::Vector3{5, 0, 0}));
}

TEST_F(PoolTest, ADelayedCloseFreesTheObjectAfterTheDelay) {
  engine::SceneObject* made = Pool().CreateObject(*bullet_, {0, 0, 0}, engine::Quaternion::Identity());
  Pool().CloseGameObjectDelay(*made, 0.5f);
  // 20 steps of 0.02 s make 0.4 s, short of the 0.5 s delay; the 10 further steps below reach 0.6
  // s, past it.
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
  // The Ref is taken while the object still exists, because it reads false after destruction,
  // whereas the raw pointer could no longer be examined.
  engine::Ref<engine::SceneObject> ra(a);
  Pool().RemoveKey(*bullet_);
  world_.Step(0.02f);
  EXPECT_FALSE(ra);
  EXPECT_FALSE(Pool().HasKey("Bullet_Prefab"));
}

// A hit sparkle as content makes it: a burst at the root, a longer-lived trail on a child.
const char* kSparkles = R"({"name": "Sparkles",
  "components": [{"type": "ParticleSystem", "loop": false, "duration": 0.1, "startLifetime": 0.2,
                  "rateOverTime": 0, "bursts": [{"time": 0, "count": 12}]},
                 {"type": "RecyclePool"}],
  "children": [{"name": "Trail", "components": [{"type": "ParticleSystem", "loop": false, "duration": 0.3,
                                                 "startLifetime": 0.5, "rateOverTime": 50}]}]})";

TEST_F(PoolTest, APooledParticleEffectPlaysOnEveryUseAndReturnsWhenItsParticlesHaveDied) {
  auto sparkles = engine::ObjectBuilder::BuildTemplate(world_, engine::Json::parse(kSparkles), "sparkles");
  ASSERT_TRUE(sparkles);
  // The second pass runs on the recycled object, so it fails if a finished effect does not start
  // again.
  for (int use = 0; use < 2; ++use) {
    engine::SceneObject* made = Pool().CreateObject(*sparkles, {0, 1, 0}, engine::Quaternion::Identity());
    auto* burst = made->GetComponent<engine::render::ParticleSystem>();
    auto* trail = made->Find("Trail")->GetComponent<engine::render::ParticleSystem>();
    world_.Step(0.02f);
    EXPECT_TRUE(made->ActiveSelf()) << "use " << use << ": still playing after its first frame";
    // All 12 come from the burst at time 0, as the root's rateOverTime is 0. They live 0.2 s, so
    // later frames depend on the child's trail alone.
    EXPECT_EQ(burst->ParticleCount(), 12) << "use " << use;
    // Starts at 1 for the step already taken above. The cap of 100 turns an effect that never
    // closes into a failed check rather than an endless loop.
    int frames = 1;
    while (made->ActiveSelf() && frames < 100) world_.Step(0.02f), ++frames;
    EXPECT_FALSE(made->ActiveSelf()) << "use " << use;
    // The trail emits for 0.3 s and its last particle lives 0.5 s more.
    EXPECT_GE(frames, 38) << "use " << use << ": closed only once every particle had died";
    // 0.3 s plus 0.5 s is 0.8 s, or 40 steps of 0.02 s; the bounds leave two steps either way.
    EXPECT_LE(frames, 42) << "use " << use;
    EXPECT_EQ(trail->ParticleCount(), 0) << "deactivation clears what is left";
  }
  EXPECT_EQ(Pool().Objects("Sparkles").size(), 1u) << "the second use took the same object";
}

}  // namespace
}  // namespace core
