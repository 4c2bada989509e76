/*
 * Puts ground animals on a small flat stage and checks how they wander, flee, charge, take hits
 * and die. MakeAnimal builds an animal from engine parts, gives it its enemy data and ring, and
 * then either starts it with Init or just places it. The tests call the animal's methods directly
 * and advance the world in 0.02 s frames until the result should show. The fixture shares the
 * world, the spawner, the hunter's position and a count of finished attacks. The random seed is
 * set before anything is built, so a test draws the same numbers on each run.
 */
#include "hunt/ground/ground_ani_base.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "core/game_manager.h"
#include "core/ui/my_blood_ui.h"
#include "data/my_data.h"
#include "engine/anim/animator.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/math/random.h"
#include "engine/nav/nav_agent.h"
#include "engine/physics/primitive_colliders.h"
#include "hunt/geometry/bearing.h"
#include "hunt/spawner/wave_manager.h"
#include "hunt/support/hand_made_content.h"
#include "support/temp_data_dir.h"

namespace hunt {
namespace {

using engine::Vector3;

// Records every state change asked for, including the animal's own.
class RecordingAnimal : public GroundAniBase {
 public:
  // Holds the requested states in call order. Tests clear it just before the part they examine,
  // because starting and wandering may add entries too.
  std::vector<AnimalState> changes;
  bool ChangeState(AnimalState s) override {
    // Recorded before the base class decides, so a refused request is listed as well. An empty
    // list therefore means that nothing was even asked for.
    changes.push_back(s);
    return GroundAniBase::ChangeState(s);
  }
  // The hit clip's events call these by name, as on the real animals.
  static void Describe(engine::FieldList<RecordingAnimal>& f) {
    f.Method("Pause", &GroundAniBase::Pause).Method("Restart", &GroundAniBase::Restart);
  }
};

// A flat ground 300 m across, the hunter at the origin facing +z, the spawner's ground
// rectangle 50 m either way, and animals made in code on the test controller.
class GroundAnimalTest : public testing::Test {
 protected:
  GroundAnimalTest() {
    hunt_test::InstallHandMadeContent();
    engine::random::Seed(7);
    game_ = core::GameManager::Instance();
    hunt_test::BuildFlatGround(world_, 150);
    hunt_test::BuildNavigation(world_);
    spawner_ = world_.CreateObject("Point2")->AddComponent<WaveManager>();
    // The rectangle is centred on the spawner's own object, so with 50 either way its far edge
    // lies at z = 50, the edge the flee test relies on.
    spawner_->ground.Reset(&spawner_->GetObject());
    spawner_->sw = spawner_->sh = 50;
  }

  // kind: 0 Deer (money 101, atk 20 %, flee 60 %), 1 Wolf (money 100).
  RecordingAnimal* MakeAnimal(Vector3 at, float yaw = 0, int kind = 0, bool small = false,
                              float bodyscale = 1, bool start = true) {
    engine::SceneObject* object = world_.CreateObject(kind == 0 ? "Deer" : "Wolf");
    object->SetParent(&spawner_->GetObject());
    object->SetTag("Enemy");
    object->AddComponent<engine::NavMeshAgent>()->radius = 0.4f;
    object->AddComponent<engine::CapsuleCollider>();
    object->AddComponent<engine::Animator>()->SetController(
        engine::AnimatorController::Load("Animators/TestAnimal"));
    engine::SceneObject* head = world_.CreateObject("head");
    head->SetParent(object, false);
    head->AddComponent<engine::SphereCollider>();
    engine::SceneObject* blood = world_.CreateObject("Blood");
    blood->SetParent(object, false);
    auto* bar = blood->AddComponent<core::MyBloodUI>();
    // Added after the agent, collider, animator and child objects, so those are already in place
    // when the animal component is created.
    auto* animal = object->AddComponent<RecordingAnimal>();
    animal->bloodUI.Reset(bar);
    animal->notHaveIdleAni = true;
    object->GetTransform().SetEulerAngles({0, yaw, 0});
    const data::MyEnemyData& row = *data::MyData::GetEnemyDataByID(kind);
    // Health is scaled for small animals only, and the cast drops any fraction: 0.8 of 100 gives
    // 80.
    animal->SetEnemyData(row.atk, row.fleeRatio, row.attackRatio,
                         small ? static_cast<int>(bodyscale * row.maxHp) : row.maxHp, row.id, small,
                         bodyscale);
    // The ring runs from 20 to 40 units around the hunter, the hunter's yaw is 0, the angle range
    // is 30, and one step is at most 15 and at least 5 long. The sector test finds the right edge
    // at bearing 40, ten degrees beyond the range passed here.
    animal->SetPosData(20, 40, hunter_, 0, 30, 15, 5);
    // Without Init the animal is just placed, so a test can examine a single decision from an
    // exact position and heading.
    if (start)
      animal->Init(at, [this] { ++attacksCompleted_; });
    else
      object->GetTransform().SetPosition(at);
    return animal;
  }

  // Time is a running float sum, so the number of frames can be one off from seconds / 0.02. Tests
  // should leave some margin around timed events.
  void Run(float seconds) {
    for (float t = 0; t < seconds; t += 0.02f) world_.Step(0.02f);
  }
  // The condition is checked before each step and once more after the last one. A condition that
  // already holds costs no frame, and one met by the final step still counts.
  template <class Done>
  bool RunUntil(Done done, float limit) {
    for (float t = 0; t < limit; t += 0.02f) {
      if (done()) return true;
      world_.Step(0.02f);
    }
    return done();
  }

  // Declared before the world, so it is created first and destroyed after it.
  testing_support::TempDataDir dataDir_;
  engine::World world_;
  core::GameManager* game_;
  WaveManager* spawner_;
  Vector3 hunter_{0, 0, 0};
  int attacksCompleted_ = 0;
};

// Distance 30 is the middle of the ring from 20 to 40, so no turn is needed and heading 90 moves
// the animal along x alone. Even the longest step, 15, ends at a bearing of about 27 degrees, well
// inside the sector, so hitRange stays false.
TEST_F(GroundAnimalTest, AnAnimalOnTheRingKeepsItsHeading) {
  RecordingAnimal* animal = MakeAnimal({0, 0, 30}, 90, 0, false, 1, false);
  Vector3 dest = animal->GetWanderPosition(false);
  EXPECT_FALSE(animal->hitRange);
  EXPECT_TRUE(animal->inrange);
  EXPECT_NEAR(dest.z, 30, 1e-3f);
  EXPECT_GE(dest.x, 5 - 1e-3f);
  EXPECT_LE(dest.x, 15 + 1e-3f);
}

// The start is at bearing 35 and distance 30, about (17.2, 24.6). Walking along +x meets the ray
// at 40 degrees at x = 20.6, after 3.4 units. The shortest step is 5, so whatever length is drawn,
// the step has to be cut at the edge.
TEST_F(GroundAnimalTest, AStepLeavingTheSectorStopsOnItsEdgeAndTheNextStepTurnsBack) {
  const float b = 35 * 3.14159265f / 180;
  RecordingAnimal* animal = MakeAnimal({30 * std::sin(b), 0, 30 * std::cos(b)}, 90, 0, false, 1, false);
  Vector3 dest = animal->GetWanderPosition(false);
  EXPECT_TRUE(animal->hitRange);
  EXPECT_TRUE(animal->inrange);
  EXPECT_NEAR(Bearing({dest.x, dest.z}), 40, 0.01f) << "on the right edge ray";
  EXPECT_NEAR(dest.z, 30 * std::cos(b), 1e-3f) << "along its path";
}

TEST_F(GroundAnimalTest, AWanderingAnimalWalksToItsDestinationsAndKeepsWandering) {
  RecordingAnimal* animal = MakeAnimal({0, 0, 30}, 90);
  Run(1.0f);
  EXPECT_EQ(animal->CurrentState(), AnimalState::wander);
  EXPECT_TRUE(animal->searching);
  EXPECT_EQ(animal->nowtrigger, "walk");
  EXPECT_FLOAT_EQ(animal->Agent()->speed, 1.5f);
  const size_t first = animal->poss.size();
  ASSERT_GE(first, 1u);
  // At 1.5 units a second, 20 seconds cover up to 30 units, while one step is at most 15, so there
  // is time to arrive and choose again.
  Run(20);
  EXPECT_GT(animal->poss.size(), first) << "arrivals lead to further steps";
  EXPECT_EQ(animal->CurrentState(), AnimalState::wander);
}

TEST_F(GroundAnimalTest, ASmallAnimalWalksAtSixTenthsOfTheSpeciesSpeed) {
  RecordingAnimal* animal = MakeAnimal({0, 0, 30}, 90, 0, true, 0.8f);
  Run(1.0f);
  EXPECT_EQ(animal->nowtrigger, "walk");
  // The body scale of 0.8 is not the speed factor: the result is 0.9, not 1.2.
  EXPECT_FLOAT_EQ(animal->Agent()->speed, 1.5f * 0.6f);
}

TEST_F(GroundAnimalTest, AQueuedTriggerMatchingTheCurrentStateIsDropped) {
  RecordingAnimal* animal = MakeAnimal({0, 0, 30}, 0, 0, false, 1, false);
  // Init was left out, so this trigger meets the controller's first state. The empty queue shows
  // that it was taken out, and the empty nowtrigger shows that it was dropped rather than fired.
  animal->SetTrigger("idel");
  Run(0.2f);
  EXPECT_TRUE(animal->Triggers.empty());
  EXPECT_EQ(animal->nowtrigger, "") << "never fired";
}

TEST_F(GroundAnimalTest, AFleeingAnimalThreeUnitsInsideTheEdgeGoesTwoUnitsOn) {
  RecordingAnimal* animal = MakeAnimal({0, 0, 47});
  Run(1.0f);
  // Read after the first second because the animal may have walked by then. One step is right only
  // while z is above 46 and at most 48: 47 goes to 49, and 51 would be outside.
  const Vector3 from = animal->GetTransform().Position();
  ASSERT_TRUE(animal->ChangeState(AnimalState::flee));
  EXPECT_EQ(animal->CurrentState(), AnimalState::flee);
  // Straight away from the hunter, one whole 2-unit step: the next would cross z = 50.
  const Vector3 away = Vector3{from.x, 0, from.z}.Normalized();
  const Vector3 dest = animal->poss.back();
  EXPECT_NEAR(dest.x, from.x + 2 * away.x, 1e-3f);
  EXPECT_NEAR(dest.z, from.z + 2 * away.z, 1e-3f);
  EXPECT_NEAR(animal->GetTransform().EulerAngles().y, Bearing({away.x, away.z}), 0.01f)
      << "it turned its back on the hunter";
  EXPECT_TRUE(RunUntil([&] { return animal->CurrentState() == AnimalState::still; }, 5))
      << "a flight ends standing still";
}

TEST_F(GroundAnimalTest, TwoHitsWithinTheReactionDelayAreDecidedTogether) {
  RecordingAnimal* animal = MakeAnimal({0, 0, 30});
  Run(1.0f);
  animal->changes.clear();
  animal->Attacked(30);
  // Still within the delay. Had the first hit been decided alone, health 70 would lie above flee
  // 60 and give run; together the hits leave 40.
  Run(0.1f);
  animal->Attacked(30);
  EXPECT_TRUE(animal->startAttackedIE);
  Run(0.2f);
  EXPECT_EQ(animal->CurrentHp(), 40);
  ASSERT_EQ(animal->changes.size(), 2u);
  EXPECT_EQ(animal->changes[0], AnimalState::attacked);
  EXPECT_EQ(animal->changes[1], AnimalState::flee) << "40 lies between attack 20 and flee 60";
  EXPECT_FALSE(animal->startAttackedIE);
  EXPECT_FLOAT_EQ(animal->bloodUI->Fill(), 0.4f);
}

TEST_F(GroundAnimalTest, TheHitAnimationPausesTheAgentUntilItsRestartEvent) {
  RecordingAnimal* animal = MakeAnimal({0, 0, 30});
  Run(1.0f);
  animal->Attacked(10);  // 90 of 100: run
  ASSERT_TRUE(RunUntil([&] { return animal->inAttackAni; }, 1));
  EXPECT_FLOAT_EQ(animal->Agent()->speed, 0);
  // Until the restart the agent stands at speed 0. Afterwards it moves at 6, the speed of the run
  // state chosen because 90 lies above flee 60.
  ASSERT_TRUE(RunUntil([&] { return !animal->inAttackAni; }, 1));
  EXPECT_FLOAT_EQ(animal->Agent()->speed, 6);
  EXPECT_EQ(animal->CurrentState(), AnimalState::run);
}

TEST_F(GroundAnimalTest, AKillingHitPaysTheValueAndTheAnimalSinks) {
  int reported = 0;
  // Adds the values up, so a payment made twice would show as 202 instead of 101.
  spawner_->OnDeathEvent = [&](int value) { reported += value; };
  RecordingAnimal* animal = MakeAnimal({0, 0, 30});
  Run(1.0f);
  const float groundY = animal->GetTransform().Position().y;
  game_->SetNowScore(0);
  animal->Attacked(150);
  Run(0.3f);
  EXPECT_EQ(animal->CurrentState(), AnimalState::die);
  EXPECT_EQ(animal->CurrentHp(), 0);
  EXPECT_EQ(game_->NowScore(), 101);
  EXPECT_EQ(reported, 101);
  EXPECT_FALSE(animal->GetComponent<engine::CapsuleCollider>()->Enabled());
  EXPECT_FALSE(animal->Agent()->Enabled());

  // The animal object still exists while it sinks, so late calls can reach it. The hit must leave
  // health at 0, and the state change must report false.
  animal->Attacked(10);
  EXPECT_EQ(animal->CurrentHp(), 0) << "a dead animal takes no more hits";
  EXPECT_FALSE(animal->ChangeState(AnimalState::wander));
  Run(1.2f);
  EXPECT_FALSE(animal->bloodUI->GetObject().ActiveSelf());
  Run(6);
  EXPECT_NEAR(animal->GetTransform().Position().y, groundY - 3, 1e-3f);
  EXPECT_EQ(game_->NowScore(), 101) << "paid once";
}

TEST_F(GroundAnimalTest, ASmallCompanionPaysHalfItsKindAndShowsItsScaledValue) {
  int reported = 0;
  spawner_->OnDeathEvent = [&](int value) { reported = value; };
  // Two amounts differ here: the value shown is 101 x 0.8 = 80.8, cut to 80, while the kill pays
  // half of the unscaled 101, cut to 50.
  RecordingAnimal* companion = MakeAnimal({0, 0, 30}, 0, 0, true, 0.8f);
  EXPECT_EQ(companion->money(), 80) << "101 x 0.8";
  Run(1.0f);
  game_->SetNowScore(0);
  companion->Attacked(1000);
  Run(0.3f);
  EXPECT_EQ(game_->NowScore(), 50);
  EXPECT_EQ(reported, 50);
}

TEST_F(GroundAnimalTest, GetInfoShowsTheNameInCapitalsAndTheValue) {
  RecordingAnimal* wolf = MakeAnimal({0, 0, 30}, 0, 1, true, 0.8f, false);
  EXPECT_EQ(wolf->GetInfo(), "WOLF  (little)\n80");
  RecordingAnimal* deer = MakeAnimal({5, 0, 30}, 0, 0, false, 1, false);
  EXPECT_EQ(deer->GetInfo(), "DEER\n101");
  EXPECT_EQ(deer->englishName(), "Deer");
  EXPECT_EQ(deer->chineseName(), "鹿");
  EXPECT_EQ(deer->prefabName(), "Deer");
  EXPECT_FALSE(deer->isbird());
}

TEST_F(GroundAnimalTest, AChargeThatArrivesAttacksTheHunter) {
  engine::log::Capture log;
  RecordingAnimal* animal = MakeAnimal({0, 0, 25});
  Run(1.0f);
  ASSERT_TRUE(animal->ChangeState(AnimalState::runtoattack));
  EXPECT_TRUE(animal->holdrunmessage);
  // The controller counts charging animals, and holdrunmessage marks that this one is included.
  // Both must be released on arrival, or the count would stay at 1.
  EXPECT_EQ(game_->attackinganimal, 1);
  EXPECT_TRUE(animal->bloodUI->Shown());
  EXPECT_FLOAT_EQ(animal->Agent()->stoppingDistance, 5);
  ASSERT_TRUE(RunUntil([&] { return animal->CurrentState() == AnimalState::attacking; }, 15));
  EXPECT_TRUE(animal->stopstate);
  EXPECT_FALSE(animal->holdrunmessage);
  EXPECT_EQ(game_->attackinganimal, 0);
  EXPECT_FALSE(animal->GetComponent<engine::CapsuleCollider>()->Enabled());
  EXPECT_TRUE(log.Contains("log act attacked : Deer    0"));
  Run(0.2f);
  EXPECT_TRUE(game_->hasattacking) << "the controller got the \"attack\" message";
  EXPECT_TRUE(RunUntil([&] { return attacksCompleted_ == 1; }, 2)) << "after the attack animation";
  // Called directly, not through a collision, so the refusal comes from the animal itself and not
  // just from its disabled collider.
  animal->Attacked(50);
  EXPECT_EQ(animal->CurrentHp(), 100) << "an attacking animal cannot be hit";
}

TEST_F(GroundAnimalTest, AChargeArrivingAfterTheStageWasLeftEndsStill) {
  RecordingAnimal* animal = MakeAnimal({0, 0, 25});
  Run(1.0f);
  ASSERT_TRUE(animal->ChangeState(AnimalState::runtoattack));
  // Leaving the stage does not stop the charge at once. The animal is still in runtoattack
  // afterwards, and on arrival it must end in still instead of attacking.
  animal->DisableSelf();
  EXPECT_FALSE(animal->act);
  EXPECT_FALSE(animal->GetComponent<engine::CapsuleCollider>()->Enabled());
  ASSERT_TRUE(RunUntil([&] { return animal->CurrentState() != AnimalState::runtoattack; }, 15));
  EXPECT_EQ(animal->CurrentState(), AnimalState::still);
  // As long as the charge test allows for an attack to complete, so a count of 0 means that none
  // was started.
  Run(2);
  EXPECT_EQ(attacksCompleted_, 0);
  EXPECT_FALSE(game_->hasattacking);
}

TEST_F(GroundAnimalTest, NearbyShotsOnlyStirAWanderingAnimal) {
  RecordingAnimal* animal = MakeAnimal({0, 0, 30});
  Run(1.0f);
  animal->EnemyFlee();
  EXPECT_EQ(animal->CurrentState(), AnimalState::run) << "unhurt: a few steps at a run";
  for (AnimalState s : {AnimalState::flee, AnimalState::still, AnimalState::runtoattack}) {
    ASSERT_TRUE(animal->ChangeState(s));
    // The ChangeState call above was recorded too, so the list is emptied before the two shot
    // reactions are tried.
    animal->changes.clear();
    animal->EnemyFlee();
    animal->EnemyRunAttack();
    EXPECT_TRUE(animal->changes.empty()) << ToString(s);
  }
  // A second animal is needed because the first is now charging and ignores shots.
  RecordingAnimal* calm = MakeAnimal({10, 0, 30});
  Run(1.0f);
  calm->EnemyRunAttack();
  EXPECT_EQ(calm->CurrentState(), AnimalState::runtoattack);
}

TEST_F(GroundAnimalTest, ADestinationOffTheGroundLeavesTheAnimalStill) {
  engine::log::Capture log;
  // At the terrain's far edge, heading out: every step of 5 m or more leaves the ground.
  RecordingAnimal* animal = MakeAnimal({0, 0, 149}, 0);
  Run(1.0f);
  EXPECT_EQ(animal->CurrentState(), AnimalState::still);
  // The Chinese text says that the animal ran out of the scene. Both messages are matched
  // literally, so rewording either log line breaks this test.
  EXPECT_TRUE(log.Contains("在场景中跑出去了"));
  EXPECT_TRUE(log.Contains("wander destination set false"));
}

}  // namespace
}  // namespace hunt
