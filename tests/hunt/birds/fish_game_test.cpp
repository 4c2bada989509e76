// The underwater stage's fish: their size grades, and eat or be eaten with the hunter's fish.

#include <gtest/gtest.h>

#include "bird_fixture.h"
#include "engine/physics/primitive_colliders.h"

namespace hunt_test {
namespace {

using engine::Vector3;

// The stage is set in the constructor because what MakeBird builds depends on the stage at that
// moment: a test that wants a land bird has to call SetNowLevel before MakeBird, as the pigeon
// test does.
class FishGame : public BirdStage {
 protected:
  FishGame() { game_->SetNowLevel(kUnderwaterStage); }

  // A fish of the grade, the game on, swimming into the hunter's fish.
  hunt::BirdBase* FishOfLevel(int level) {
    hunt::BirdBase* fish = MakeBird(kClownfish, kHunterAt + Vector3{0, 0, 3});
    // A fish fresh from MakeBird has a grade of its own, isfish false and isWudi true, so these
    // fields are overwritten after the build; otherwise the fish would wait for the stage screen
    // and ignore contact.
    fish->Level = level;
    fish->isfish = true;
    fish->isWudi = false;
    fish->GetTransform().LookAt(kHunterAt);
    // The target lies 3 units beyond the hunter's fish, so a fish starting 0.3 units in front of
    // it has its path straight through it.
    fish->nextv3 = kHunterAt - Vector3{0, 0, 3};
    fish->GetTransform().SetPosition(kHunterAt + Vector3{0, 0, 0.3f});
    return fish;
  }

  bool HuntersFishShown() { return hunter_->GetObject().Find("-skin")->ActiveSelf(); }
};

TEST_F(FishGame, UnderWaterFishTakeAGradeAndCannotBeHeadShot) {
  hunt::BirdBase* fish = MakeBird(kTuna, {0, 0, 0});
  EXPECT_GE(fish->Level, 1);
  EXPECT_LE(fish->Level, hunt::BirdBase::kTopLevel);
  EXPECT_GE(fish->zhuijijuli, 3);
  EXPECT_LE(fish->zhuijijuli, 6);
  EXPECT_EQ(fish->GetTransform().LocalScale(), Vector3(1, 1, 1)) << "the kind's size is not used under water";
  // The grade scales the bone and not the root, which is why the root is expected to stay at (1,
  // 1, 1) while Bone001 carries GradeScale.
  const float grade = fish->GetObject().FindDescendant("Bone001")->GetTransform().LocalScale().x;
  EXPECT_FLOAT_EQ(grade, hunt::GradeScale(fish->Level));
  engine::SceneObject* head = fish->head.Get();
  ASSERT_NE(head, nullptr);
  EXPECT_FALSE(head->GetComponent<engine::SphereCollider>()->Enabled());
  EXPECT_TRUE(fish->particle4->GetObject().ActiveSelf()) << "the fish trail shows";
  EXPECT_FALSE(fish->isfish) << "the game waits for the stage screen";
  EXPECT_TRUE(fish->isWudi);
}

TEST_F(FishGame, OnLandTheHeadCanBeShotAndTheFishEffectsAreOff) {
  game_->SetNowLevel(kLandStage);
  hunt::BirdBase* bird = MakeBird(kPigeon, {0, 5, 0});
  EXPECT_TRUE(bird->head->GetComponent<engine::SphereCollider>()->Enabled());
  EXPECT_FALSE(bird->particle4->GetObject().ActiveSelf());
  EXPECT_EQ(bird->Level, 0);
}

// Grade 5 meets the hunter's grade 8, so the hunter's fish wins: it rises to 9, its scale goes
// from 1.05 to 1.175, and the pay is 1400 / 7 = 200.
TEST_F(FishGame, ASmallerFishIsEatenPaysASeventhOfTheGoalAndGrowsTheHuntersFish) {
  int reported = 0;
  spawner_->OnDeathEvent = [&](int pay) { reported += pay; };
  hunt::BirdBase* fish = FishOfLevel(5);
  // The Ref turns false once the object is destroyed, so the removal can be checked at the end,
  // when the raw fish pointer may no longer be used.
  engine::Ref<engine::SceneObject> object(&fish->GetObject());
  Step(3);
  EXPECT_EQ(game_->NowScore(), 1400 / 7);
  EXPECT_EQ(reported, 200);
  EXPECT_EQ(hunter_->_level, 9);
  EXPECT_FLOAT_EQ(hunter_->GetTransform().LocalScale().x, 1.05f + 0.125f);
  EXPECT_FALSE(fish->GetObject().Find("model")->ActiveSelf()) << "the eaten fish's model is hidden";
  EXPECT_TRUE(HuntersFishShown());
  Step(3);
  EXPECT_EQ(game_->NowScore(), 200) << "eaten once";
  Run(3.1f);
  EXPECT_FALSE(object) << "removed 3 s later";
}

// One grade is enough to lose, 7 against 8. The second fish is 10 units away and touches nothing,
// so its changed flags show that the stop reaches fish that took no part.
TEST_F(FishGame, ABiggerFishEatsTheHuntersFishAndEveryFishStopsTheGame) {
  hunter_->_level = 7;
  hunt::BirdBase* other = MakeBird(kTuna, {10, 0, 0});
  other->isfish = true;
  other->isWudi = false;
  hunt::BirdBase* fish = FishOfLevel(8);
  Step(3);
  EXPECT_FALSE(HuntersFishShown()) << "the hunter's fish is gone";
  EXPECT_EQ(game_->NowScore(), 0);
  for (hunt::BirdBase* f : {fish, other}) {
    EXPECT_TRUE(f->isWudi);
    EXPECT_FALSE(f->isfish);
  }
}

TEST_F(FishGame, AnInvulnerableFishIgnoresTheHuntersFish) {
  // Grade 1 would be eaten by grade 8 on contact, so isWudi alone accounts for the unchanged score
  // and level.
  hunt::BirdBase* fish = FishOfLevel(1);
  fish->isWudi = true;
  Step(3);
  EXPECT_EQ(game_->NowScore(), 0);
  EXPECT_EQ(hunter_->_level, 8);
}

TEST_F(FishGame, ABiggerFishNearTheHuntersFishTurnsOnIt) {
  hunter_->_level = 3;
  hunt::BirdBase* fish = MakeBird(kTuna, kHunterAt + Vector3{4, 0, 0});
  fish->Level = 9;
  fish->zhuijijuli = 6;
  fish->isfish = true;
  fish->isWudi = true;                             // no eating: only the chase
  fish->GetTransform().SetEulerAngles({0, 0, 0});  // facing +z, the hunter's fish to its left
  // The swim target is straight ahead, so without the chase the fish would keep facing +z, where
  // the dot product starts at 0. The hunter's fish is 4 units away, within the zhuijijuli of 6,
  // and 0.8 means facing it to within about 37 degrees.
  fish->nextv3 = fish->GetTransform().Position() + Vector3{0, 0, 20};
  Step(20);
  const Vector3 to = kHunterAt - fish->GetTransform().Position();
  EXPECT_GT(engine::Vector3::Dot(fish->GetTransform().Forward(), to.Normalized()), 0.8f)
      << "it faces the hunter's fish";
}

TEST_F(FishGame, TheHuntersFishStopsGrowingAtTwoAndAHalf) {
  // One meal adds 0.125, which would give 2.575, so the result has to be cut to 2.5.
  hunter_->GetTransform().SetLocalScale({2.45f, 2.45f, 2.45f});
  FishOfLevel(1);
  Step(3);
  EXPECT_FLOAT_EQ(hunter_->GetTransform().LocalScale().x, 2.5f);
}

}  // namespace
}  // namespace hunt_test
