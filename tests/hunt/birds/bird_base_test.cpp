// Birds and fish on the wing: the reaction to hits, the alarm of the neighbours, the charge's
// strike, death, and what leaves them alone.

#include "hunt/birds/bird_base.h"

#include <gtest/gtest.h>

#include <functional>

#include "bird_fixture.h"
#include "data/save/save_data.h"
#include "engine/anim/animation_clip.h"
#include "engine/anim/animator.h"
#include "engine/anim/animator_controller.h"
#include "engine/anim/animator_override.h"
#include "engine/core/layers.h"
#include "engine/core/log.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/lod_group.h"
#include "engine/render/material.h"
#include "engine/render/renderer.h"

namespace hunt_test {
namespace {

using engine::Vector3;
using hunt::fish_state;

// Checks how birds choose between wandering, charging and fleeing, how a charge or a death ends,
// and how their model is put together. The first two tests call plain functions; the others use
// the BirdStage world, where MakeBird creates a bird from the real template, steps one frame so
// that it starts, and only then places it. Attacked changes health and state at once, while
// movement, boost, strikes and removal need Step or Run. A bird can be destroyed during Run, so
// tests that outlive it hold a Ref to its object.
TEST(ReactionToHit, FollowsTheTableOfBothOrdersOfTheRatios) {
  struct Case {
    float atk, flee, h;
    std::optional<fish_state> next;
  };
  // A ratio counts as reached when h is equal to it or lower, and if both are reached the smaller
  // one decides. With 60 and 30, h = 60 reaches only the attack ratio and charges, while h = 30
  // reaches both and flees. With 20 and 60 the roles swap: 40 flees and 20 charges. Equal ratios
  // favour the charge, and h above both gives no change.
  for (const Case& c :
       {Case{60, 30, 70, std::nullopt}, Case{60, 30, 60, fish_state::moveToPlayer},
        Case{60, 30, 40, fish_state::moveToPlayer}, Case{60, 30, 30, fish_state::moveOutPlayer},
        Case{60, 30, 20, fish_state::moveOutPlayer}, Case{20, 60, 70, std::nullopt},
        Case{20, 60, 40, fish_state::moveOutPlayer}, Case{20, 60, 20, fish_state::moveToPlayer},
        Case{50, 50, 50, fish_state::moveToPlayer}, Case{50, 50, 51, std::nullopt}})
    EXPECT_EQ(hunt::ReactionToHit(c.atk, c.flee, c.h), c.next) << c.atk << " " << c.flee << " " << c.h;
}

TEST(GradeScale, GivesEachLevelTheSizeTheHuntersFishHasAtThatLevel) {
  EXPECT_FLOAT_EQ(hunt::GradeScale(8), 1.05f) << "the hunter's fish at its start";
  // From level 2 upwards the checked values lie on one line, 0.125 a level: 0.3 + 5 * 0.125 =
  // 0.925 at level 7 and 1.05 at level 8. Level 1 is only required to be smaller than level 2.
  EXPECT_FLOAT_EQ(hunt::GradeScale(2), 0.3f);
  EXPECT_FLOAT_EQ(hunt::GradeScale(7), 0.925f);
  EXPECT_LT(hunt::GradeScale(1), hunt::GradeScale(2)) << "the lowest grade is the smallest fish";
  EXPECT_FLOAT_EQ(hunt::GradeScale(9) - hunt::GradeScale(8), 0.125f) << "one eaten fish of growth";
}

using BirdCombat = BirdStage;

TEST_F(BirdCombat, AHitDartsTheBirdAwayThenTheTableDecidesChargeOrFlight) {
  // With 100 health the remaining points equal the percentage h, so the hits of 30, 30 and 20 give
  // 70, 40 and 20 against an attack ratio of 60 and a flee ratio of 30.
  hunt::BirdBase* bird = MakeBird(kPigeon, {10, 5, 0}, 100, 60, 30);
  ASSERT_NE(bird, nullptr);
  const Vector3 before = bird->nextv3;
  bird->Attacked(30, {});
  EXPECT_EQ(bird->CurrentHp(), 70);
  EXPECT_EQ(bird->staten, fish_state::swim) << "h = 70 keeps its course";
  EXPECT_NE(bird->nextv3, before) << "but it heads for a new point";
  Step();
  EXPECT_FLOAT_EQ(bird->swimspeed, hunt::BirdBase::kBoost * bird->wanderSpeed) << "at boosted speed";
  bird->Attacked(30, {});
  EXPECT_EQ(bird->staten, fish_state::moveToPlayer) << "h = 40 charges";
  bird->Attacked(20, {});
  EXPECT_EQ(bird->staten, fish_state::moveOutPlayer) << "h = 20 flees";
  // 105 frames, just over the 2 s of the boost. The state may still be flight; only the speed
  // returns to normal.
  Run(2.1f);
  EXPECT_FLOAT_EQ(bird->swimspeed, bird->wanderSpeed) << "the boost lasts 2 s";
}

TEST_F(BirdCombat, TheHealthBarShowsTheWound) {
  hunt::BirdBase* bird = MakeBird(kPigeon, {10, 5, 0}, 100);
  ASSERT_TRUE(bird->bloodUI);
  EXPECT_FALSE(bird->bloodUI->Shown()) << "hidden until hurt or targeted";
  bird->Attacked(25, {});
  EXPECT_TRUE(bird->bloodUI->Shown());
  EXPECT_FLOAT_EQ(bird->bloodUI->Fill(), 0.75f);
}

// How often a neighbour of the kind joins a charge when a bird beside it is hit.
int ChargesOutOf(BirdStage& stage, hunt::BirdBase& hit, hunt::BirdBase& neighbour, int trials) {
  int charges = 0;
  for (int i = 0; i < trials; ++i) {
    // State, distance and health are restored for each trial, and no frame runs between them, so
    // the trials differ only in the random draw. At 2 m the neighbour is well within the alarm
    // distance, and the full health keeps the hit bird from dying.
    neighbour.staten = fish_state::swim;
    neighbour.GetTransform().SetPosition(hit.GetTransform().Position() + Vector3{2, 0, 0});
    hit.SetCurrentHp(hit.maxHP());
    hit.Attacked(1, {});
    if (neighbour.staten == fish_state::moveToPlayer) ++charges;
  }
  return charges;
}

TEST_F(BirdCombat, ANeighboursHitMakesOnlyBoldKindsChargeAboutHalfTheTime) {
  // A hit of 1 leaves 999 of 1000, or 99.9 percent, above both ratios, so the hit bird itself
  // neither charges nor flees.
  hunt::BirdBase* hit = MakeBird(kPigeon, {0, 5, 0}, 1000, 90, 95);  // keeps its course
  hunt::BirdBase* goose = MakeBird(kGoose, {2, 5, 0});               // atk 40
  ASSERT_EQ(goose->data.atk, 40);
  EXPECT_EQ(ChargesOutOf(*this, *hit, *goose, 200), 0);
  // Moved out of alarm range so that only the hawk is beside the hit bird in the second count.
  goose->GetTransform().SetPosition({30, 5, 0});
  hunt::BirdBase* hawk = MakeBird(kHawk, {2, 5, 0});  // atk 60
  ASSERT_EQ(hawk->data.atk, 60);
  const int charges = ChargesOutOf(*this, *hit, *hawk, 400);
  // About 196 charges are expected from 400 trials, with a standard deviation near 10. The bounds
  // lie some six deviations away, so a different random sequence should not break the test.
  EXPECT_GT(charges, 140);
  EXPECT_LT(charges, 260) << "a uniform 0..99 above 50: 49 in 100";
}

TEST_F(BirdCombat, OnlyBirdsWithinFiveMetresAreAlarmed) {
  hunt::BirdBase* hit = MakeBird(kPigeon, {0, 5, 0}, 1000, 90, 95);
  // Creating each further bird steps the world, so the earlier ones have drifted a little by the
  // time of the hit. Distances of 4 and 7 m leave room for that around the 5 m limit.
  hunt::BirdBase* near = MakeBird(kPigeon, {4, 5, 0});
  hunt::BirdBase* far = MakeBird(kPigeon, {7, 5, 0});
  // Cleared so that a value of 2 can only come from the alarm.
  near->addspeedtime = far->addspeedtime = 0;
  hit->Attacked(1, {});
  EXPECT_FLOAT_EQ(near->addspeedtime, 2);
  EXPECT_FLOAT_EQ(far->addspeedtime, 0);
}

TEST_F(BirdCombat, AChargeThatComesWithinThreeMetresStrikesTheHunterOnce) {
  engine::log::Capture log;
  hunt::BirdBase* bird = MakeBird(kHawk, kHunterAt + Vector3{0, 0, 6});
  // Facing the hunter from 6 m, twice the striking distance, the bird has to fly part of the way
  // before it can strike.
  bird->GetTransform().LookAt(kHunterAt);
  bird->atktoplayer();
  // The raw pointer must not be used once the bird has struck. The Ref turns false when the object
  // is destroyed.
  engine::Ref<engine::SceneObject> object(&bird->GetObject());
  Run(3);
  EXPECT_EQ(hunterKilled_, 1);
  EXPECT_TRUE(game_->hasattacking) << "the game controller turned the view to the attacker";
  EXPECT_FALSE(object) << "the striking bird is gone";
}

TEST_F(BirdCombat, DeathPaysOnceAndTheBodyFallsAwayFromTheHunter) {
  int reported = 0;
  spawner_->OnDeathEvent = [&](int money) { reported += money; };
  hunt::BirdBase* bird = MakeBird(kPigeon, {0, 8, 0}, 60);
  // The catch is kept in the saved game, so the test compares with the count before the hit.
  const int kills = data::SaveData::Instance().killfish;
  bird->Attacked(100, {});
  EXPECT_EQ(bird->state(), hunt::AnimalState::die);
  EXPECT_EQ(game_->NowScore(), bird->data.money);
  EXPECT_EQ(reported, bird->data.money);
  EXPECT_EQ(data::SaveData::Instance().killfish, kills + 1) << "the catch counts toward a tank pet";
  // The body is still in the world at this point, so a second hit does reach it and must not pay
  // again.
  bird->Attacked(100, {});
  EXPECT_EQ(game_->NowScore(), bird->data.money) << "a dead bird is not affected";
  auto* body = bird->GetComponent<engine::Rigidbody>();
  ASSERT_NE(body, nullptr);
  Step(5);
  // From the hunter at (0, 2, -30) the body lies towards positive z. Height is left out of the
  // product so that the fall cannot affect the sign.
  const Vector3 away = bird->GetTransform().Position() - kHunterAt;
  EXPECT_GT(engine::Vector3::Dot(body->Velocity(), Vector3{away.x, 0, away.z}), 0) << "pushed away";
  EXPECT_LT(body->Velocity().y, 0) << "and falling";
  engine::Ref<engine::SceneObject> object(&bird->GetObject());
  Run(10.5f);
  EXPECT_FALSE(object) << "removed 10 s after its death";
}

TEST_F(BirdCombat, DisableSelfLeavesBirdsFlying) {
  hunt::BirdBase* bird = MakeBird(kPigeon, {0, 5, 0});
  // Called both on the bird and through the spawner; neither may stop its flight.
  bird->DisableSelf();
  spawner_->DisableAnimals();
  const Vector3 before = bird->GetTransform().Position();
  Run(0.5f);
  EXPECT_GT(engine::Vector3::Distance(bird->GetTransform().Position(), before), 0.5f);
}

TEST_F(BirdCombat, ABirdSwimsFromOneRandomPointOfTheBoxToTheNext) {
  hunt::BirdBase* bird = MakeBird(kPigeon, {0, 0, 0});
  // 1500 frames are 30 s of flight. Targets must lie within half of the 40 x 10 x 40 box, plus a
  // small rounding margin, while the bird itself may swing up to 10 m outside it in x and z.
  for (int i = 0; i < 1500; ++i) {
    Step();
    const Vector3 p = bird->GetTransform().Position();
    ASSERT_LT(std::abs(p.x), 30) << "frame " << i;
    ASSERT_LT(std::abs(p.z), 30) << "frame " << i;
    const Vector3 target = bird->nextv3;
    ASSERT_LE(std::abs(target.x), 20.001f);
    ASSERT_LE(std::abs(target.y), 5.001f);
    ASSERT_LE(std::abs(target.z), 20.001f);
  }
}

TEST_F(BirdCombat, ItsInformationNamesTheKindInCapitalsAndItsValue) {
  hunt::BirdBase* bird = MakeBird(kPigeon, {0, 5, 0});
  EXPECT_EQ(bird->GetInfo(), "PIGEON\n" + std::to_string(bird->data.money));
  EXPECT_TRUE(bird->isbird());
}

TEST_F(BirdCombat, NightVisionSwapsEveryPartOfTheBodyAndGivesEachItsOwnBack) {
  hunt::BirdBase* bird = MakeBird(kGoose, {0, 5, 0});
  auto renderers = bird->modelfather->GetComponentsInChildren<engine::render::Renderer>(true);
  ASSERT_GE(renderers.size(), 2u) << "the body and its coarser level of detail";
  // Holding the materials keeps them alive through the swap, so the final comparison is one of
  // identity: each renderer must get back the very same material, not one that merely looks alike.
  std::vector<std::shared_ptr<engine::render::Material>> normal;
  for (auto* r : renderers) normal.push_back(r->GetSharedMaterial());
  bird->TurnToNightVisionMode();
  for (auto* r : renderers)
    EXPECT_EQ(r->GetSharedMaterial()->GetShader()->Name(), "NightVision") << r->Name();
  bird->TurnToNormalMode();
  for (size_t i = 0; i < renderers.size(); ++i) EXPECT_EQ(renderers[i]->GetSharedMaterial(), normal[i]);
}

TEST_F(BirdCombat, TheKindsModelIsBuiltOnItsBoneWithTheSkinAndSwimClipOfItsRow) {
  hunt::BirdBase* bird = MakeBird(kPigeon, {0, 5, 0});
  engine::SceneObject* bone = bird->modelfather->FindDescendant("Bone001");
  ASSERT_NE(bone, nullptr) << "the model hangs in the holder";
  EXPECT_EQ(bird->head->Parent(), bone) << "the head collider rides on Bone001";
  EXPECT_NEAR(bird->GetTransform().InverseTransformPoint(bone->GetTransform().Position()).y, 0, 0.01f)
      << "the body sits on the bird's origin, bobbing with its wingbeat";
  engine::SceneObject* skinned = bird->modelfather->FindDescendant("body");
  ASSERT_NE(skinned, nullptr) << "the glTF model's body";
  auto* body = skinned->GetComponent<engine::render::Renderer>();
  ASSERT_NE(body, nullptr);
  EXPECT_NE(bird->modelfather->GetComponentInChildren<engine::render::LODGroup>(), nullptr)
      << "its two levels of detail are chosen by the view, not drawn both";
  auto* animator = bird->modelfather->GetComponentInChildren<engine::Animator>(true);
  ASSERT_NE(animator, nullptr);
  ASSERT_NE(animator->Override(), nullptr);
  const engine::AnimatorController& base = *animator->Override()->Base();
  // The controller's \"swim\" state is shared, and the override decides which clip plays for it.
  // The check therefore looks the state up in the base controller and asks the override for its
  // clip.
  EXPECT_EQ(animator->Override()->ClipFor(base.states[base.FindState("swim")]),
            engine::AnimationClip::Load("Models/Birds/Pigeon#swim"))
      << "Pigeon_swim stands for the model's own wingbeat";
  EXPECT_EQ(body->GetSharedMaterial()->GetShader()->Name(), "toutie");
  EXPECT_FLOAT_EQ(body->GetSharedMaterial()->GetFloat("_tietuliangdu"), 1.3f);
  ASSERT_NE(body->GetSharedMaterial()->GetTexture("_Albedo"), nullptr);
  // Having a texture is not enough, as a placeholder would pass the check for null.
  EXPECT_FALSE(body->GetSharedMaterial()->GetTexture("_Albedo")->IsPlaceholder()) << "Pigeon_tex";
  const int fish = engine::layers::NameToLayer("fish");
  ASSERT_GE(fish, 0);
  // A std::function, because the lambda has to call itself by name to walk down the whole tree,
  // head collider and model parts included.
  std::function<void(engine::SceneObject&)> expectFish = [&](engine::SceneObject& part) {
    EXPECT_EQ(part.Layer(), fish) << part.Name() << " is on the layer fish";
    for (engine::SceneObject* child : part.Children()) expectFish(*child);
  };
  expectFish(bird->GetObject());
}

}  // namespace
}  // namespace hunt_test
