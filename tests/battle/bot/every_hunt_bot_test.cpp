// The bot plays everything a player can: every weapon class, birds in flight, and the
// underwater stage with the swim stick, eating what it sees is smaller and fleeing what it
// sees is bigger.

#include <gtest/gtest.h>

#include "battle/bot/swim_bot.h"
#include "bot_fixture.h"
#include "hunt/birds/bird_base.h"
#include "hunt/spawner/wave_manager.h"

namespace battle::testing {
namespace {

using engine::Vector3;

class EveryWeapon : public BotStage, public ::testing::WithParamInterface<int> {};

TEST_P(EveryWeapon, TheBotWinsStageOne) {
  ASSERT_TRUE(Start(1, 7, true, GetParam()));
  RunToEnd();
  EXPECT_EQ(report_->Line().rfind("stage 1: success stars 3", 0), 0u) << report_->Line();
}

// Shotgun, pistol and submachine gun: ShotGun01, Pistol01, SMG01 (its bursts); the rifle
// plays stage 1 in aim_bot_test.
INSTANTIATE_TEST_SUITE_P(Classes, EveryWeapon, ::testing::Values(5, 10, 14));

// Only what the test leaves on the stage: every animal of the spawner gone.
void ClearStage() {
  for (engine::SceneObject* child : hunt::WaveManager::_instance->GetObject().Children())
    if (child->GetComponent<hunt::IEnemyInfo>()) child->SetActive(false);
}

std::vector<hunt::BirdBase*> Birds() {
  std::vector<hunt::BirdBase*> out;
  for (engine::SceneObject* child : hunt::WaveManager::_instance->GetObject().Children())
    if (auto* bird = child->GetComponent<hunt::BirdBase>(); bird && child->ActiveSelf()) out.push_back(bird);
  return out;
}

TEST_F(BotStage, TheBotTakesABirdInFlight) {
  ASSERT_TRUE(Start(1, 3, true, 10));
  Run(1.5f);
  ClearStage();
  hunt::WaveManager::_instance->AddFish(1);
  ASSERT_EQ(Birds().size(), 1u);
  hunt::BirdBase* bird = Birds().front();
  const Vector3 start = bird->GetTransform().Position();
  for (int i = 0; i < 50 * 90 && bird->state() != hunt::AnimalState::die; ++i) world_.Step(0.02f);
  EXPECT_EQ(bird->state(), hunt::AnimalState::die) << "shot within 90 s";
  EXPECT_GT(Vector3::Distance(bird->GetTransform().Position(), start), 5) << "a bird that was flying";
}

TEST(SwimBotChoice, GoesForTheSmallerFishAndAwayFromTheBigger) {
  const Vector3 self{0, 0, 0};
  using Seen = SwimBot::SeenFish;
  const engine::Vector2 toSmall = SwimBot::Choose(self, 1, {Seen{{4, 0, 0}, 0.5f}});
  EXPECT_NEAR(toSmall.x, 1, 1e-4f);
  const engine::Vector2 equal = SwimBot::Choose(self, 1, {Seen{{0, 0, 4}, 1}});
  EXPECT_NEAR(equal.y, 1, 1e-4f) << "one of its own size is eaten too";
  const engine::Vector2 fromBig = SwimBot::Choose(self, 1, {Seen{{4, 0, 0}, 1.5f}});
  EXPECT_NEAR(fromBig.x, -1, 1e-4f);
  const engine::Vector2 farBig = SwimBot::Choose(self, 1, {Seen{{40, 0, 0}, 1.5f}});
  EXPECT_EQ(farBig, (engine::Vector2{})) << "a bigger fish far off does not matter";
  // A small fish beside a big one: the big one near the hunter's fish decides.
  const engine::Vector2 both = SwimBot::Choose(self, 1, {Seen{{3, 0, 0}, 0.5f}, Seen{{3.5f, 0, 0.5f}, 1.5f}});
  EXPECT_LT(both.x, 0);
}

class SwimBotStage : public BotStage {
 protected:
  // Stage 6 with the bot, the fish game on, the hunter's fish swimming.
  void Enter() {
    ASSERT_TRUE(Start(6, 2, true));
    Run(3);
    ClearStage();
  }
  engine::SceneObject* Hunter() { return world_.Find("Yu(Clone)"); }
  // A fish of the grade dropped ahead of the hunter's fish, in the game.
  hunt::BirdBase* FishAhead(int level, Vector3 offset) {
    hunt::WaveManager::_instance->AddFish(1);
    hunt::BirdBase* fish = Birds().back();
    world_.Step(0.02f);  // its first frame: the grade
    fish->Level = level;
    const float grade = hunt::GradeScale(level);
    fish->GetObject().FindDescendant("Bone001")->GetTransform().SetLocalScale({grade, grade, grade});
    fish->wanderSpeed = 0.3f;  // a slow one, for the test
    fish->GetTransform().SetPosition(Hunter()->GetTransform().Position() + offset);
    fish->isfish = true;
    fish->isWudi = false;
    return fish;
  }
};

TEST_F(SwimBotStage, TheBotSwimsToASmallerFishItSeesAndEatsIt) {
  Enter();
  const int score = Game().NowScore();
  hunt::BirdBase* small = FishAhead(3, {4, 0, 2});
  engine::Ref<engine::SceneObject> object(&small->GetObject());
  for (int i = 0; i < 50 * 20 && Game().NowScore() == score; ++i) world_.Step(0.02f);
  EXPECT_GT(Game().NowScore(), score) << "eaten within 20 s";
}

TEST_F(SwimBotStage, TheBotKeepsAwayFromABiggerFishItSees) {
  Enter();
  hunt::BirdBase* big = FishAhead(12, {5, 0, 0});
  big->isfish = false;  // it swims by, not after the hunter's fish
  big->isWudi = true;
  big->wanderSpeed = 0;
  const float before = Vector3::Distance(big->GetTransform().Position(), Hunter()->GetTransform().Position());
  Run(3);
  EXPECT_GT(Vector3::Distance(big->GetTransform().Position(), Hunter()->GetTransform().Position()),
            before + 3);
}

}  // namespace
}  // namespace battle::testing
