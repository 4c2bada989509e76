// The aim bot plays a stage through the player's own input path: it wins stage
// 1 and collects, and it never shoots what a player could not: an animal behind
// a rock, or one outside the sector the aim can reach.

#include <cmath>

#include "bot_fixture.h"
#include "data/save/save_data.h"
#include "data/save/save_data2.h"
#include "engine/input/input_system.h"
#include "engine/physics/physics.h"
#include "hunt/ground/ground_ani_base.h"
#include "hunt/spawner/wave_manager.h"
#include "shooting/weapon/weapon_script.h"

namespace battle::testing {
namespace {

TEST_F(BotStage, TheBotWinsStageOneCollectsAndTheSaveShowsItsStarsAndMoney) {
  ASSERT_TRUE(Start(1, 7, true));
  const int moneyBefore = data::SaveData::Instance().Money();
  RunToEnd();
  ASSERT_TRUE(report_->Decided()) << report_->Line();
  EXPECT_EQ(report_->Line().rfind("stage 1: success stars 3", 0), 0u) << report_->Line();
  Run(3);
  EXPECT_EQ(Game().NowLevel(), 2) << "back in the menu, the next stage offered";
  EXPECT_EQ(Game().gameState, core::GameState::Menu);
  const int moneyAfter = data::SaveData::Instance().Money();
  world_.SendApplicationQuit();  // the game saves as it closes
  data::SaveData::ForgetInstance();
  data::SaveData2::ForgetInstance();
  const auto& stars = data::SaveData2::Instance().List_LevelStarCount();
  ASSERT_TRUE(stars.count(1));
  EXPECT_EQ(stars.at(1), 3);
  EXPECT_EQ(data::SaveData::Instance().Money(), moneyAfter);
  EXPECT_GE(data::SaveData::Instance().CompleteLevel, 1);
  EXPECT_GT(data::SaveData::Instance().Money(), moneyBefore) << "the collect paid the stage's score";
}

// One unattended run of stage 1 with seed 7 in a fresh world and save: the bot playing while
// its input is recorded (script empty), or the recorded input replayed without it.
std::string Verdict(engine::input::InputScript& script, bool withBot) {
  testing_support::TempDataDir dataDir;
  engine::random::Seed(7);
  engine::World world;
  if (!world.LoadScene("Main")) return "no first scene";
  hunt::StageOptions options;
  options.stage = 1;
  if (!hunt::StartStageFromCommandLine(world, options)) return "no stage";
  engine::Ref<StageReport> report(AttendStage(world, 1, withBot));
  auto& input = world.GetSystem<engine::input::InputSystem>();
  if (withBot)
    input.StartRecording();
  else
    input.PlayScript(script);
  AimBot* bot = report->GetObject().GetComponent<AimBot>();
  for (int i = 0; i < 30000 && !(report->Decided() && (!bot || bot->done)); ++i) world.Step(0.02f);
  if (withBot) script = input.StopRecording();
  return report->Line();
}

TEST(BotReplay, TheBotsRecordedInputReplayedWithoutItGivesTheSameVerdict) {
  engine::input::InputScript script;
  const std::string played = Verdict(script, true);
  EXPECT_EQ(played.rfind("stage 1: success", 0), 0u) << played;
  ASSERT_FALSE(script.Empty());
  EXPECT_EQ(Verdict(script, false), played);
}

// Every animal but one is switched off; the one left stands still at the given
// place.
class BotSightTest : public BotStage {
 protected:
  hunt::GroundAniBase* KeepOneAnimalAt(engine::Vector3 place) {
    hunt::GroundAniBase* kept = nullptr;
    for (engine::SceneObject* child : hunt::WaveManager::_instance->GetObject().Children()) {
      auto* animal = child->GetComponent<hunt::GroundAniBase>();
      if (!animal) {
        child->SetActive(false);
        continue;
      }
      if (kept) {
        child->SetActive(false);
        continue;
      }
      kept = animal;
    }
    if (!kept) return nullptr;
    for (engine::Behaviour* b : kept->GetObject().GetComponents<engine::Behaviour>())
      if (b != static_cast<engine::Behaviour*>(kept)) b->SetEnabled(false);
    kept->SetEnabled(false);
    kept->GetTransform().SetPosition(place);
    return kept;
  }

  engine::Vector3 Eye() { return Game().nowWeapon->gunCamera->GetTransform().Position(); }

  // The ground under a point (the terrain collider), or the point when there is
  // none.
  engine::Vector3 OnGround(engine::Vector3 p) {
    engine::RaycastHit hit;
    if (engine::physics::Raycast(p + engine::Vector3{0, 50, 0}, engine::Vector3::Down(), hit, 200))
      return hit.point;
    return p;
  }

  void ExpectNeverShot(hunt::GroundAniBase& animal, float seconds) {
    const int hp = animal.CurrentHp();
    const int bullets = Game().BulletNumber();
    Run(seconds);
    EXPECT_EQ(animal.CurrentHp(), hp);
    EXPECT_EQ(Game().BulletNumber(), bullets) << "no shot fired at all";
  }
};

TEST_F(BotSightTest, AnAnimalBehindARockIsNeverShot) {
  ASSERT_TRUE(Start(1, 7, true));
  Run(1.5f);
  engine::SceneObject* rock = nullptr;
  float nearest = 1e9f;
  for (engine::SceneObject* candidate : world_.FindAllWithTag("rock")) {
    const engine::Vector3 to = candidate->GetTransform().Position() - Eye();
    const float d = to.Magnitude();
    const float yaw = std::atan2(to.x, to.z) * 57.29578f - Game().gunObj->GetTransform().EulerAngles().y;
    if (d > 8 && d < nearest && std::fabs(std::remainder(yaw, 360.0f)) < 30) {
      nearest = d;
      rock = candidate;
    }
  }
  ASSERT_NE(rock, nullptr) << "stage 1 has a rock in front of the hunter";
  const engine::Vector3 behind = Eye() + (rock->GetTransform().Position() - Eye()) * 1.6f;
  hunt::GroundAniBase* animal = KeepOneAnimalAt(OnGround(behind));
  ASSERT_NE(animal, nullptr);
  engine::RaycastHit hit;
  const engine::Vector3 body = animal->GetTransform().Position() + engine::Vector3{0, 0.5f, 0};
  ASSERT_TRUE(engine::physics::Raycast(Eye(), (body - Eye()).Normalized(), hit, 500));
  ASSERT_NE(hit.Object(), &animal->GetObject()) << "the rock hides the animal";
  ExpectNeverShot(*animal, 20);
}

TEST_F(BotSightTest, AnAnimalOutsideTheReachableSectorIsNeverShot) {
  ASSERT_TRUE(Start(1, 7, true));
  Run(1.5f);
  const float yaw = (Game().gunObj->GetTransform().Parent()->EulerAngles().y + 75) / 57.29578f;
  const engine::Vector3 place = OnGround(Eye() + engine::Vector3{std::sin(yaw), 0, std::cos(yaw)} * 20);
  hunt::GroundAniBase* animal = KeepOneAnimalAt(place);
  ASSERT_NE(animal, nullptr);
  ExpectNeverShot(*animal, 20);
}

}  // namespace
}  // namespace battle::testing
