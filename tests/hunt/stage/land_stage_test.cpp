// The shipped land stages run headless for simulated minutes: every animal stays on the
// ground and on the navigation mesh, and none stands in wander for a minute.

#include <gtest/gtest.h>

#include <cmath>
#include <map>

#include "core/game_manager.h"
#include "data/my_data.h"
#include "data/stage_rule.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/math/random.h"
#include "engine/nav/nav_agent.h"
#include "engine/physics/physics.h"
#include "hunt/birds/bird_base.h"
#include "hunt/ground/ground_ani_base.h"
#include "hunt/spawner/player_point_reset.h"
#include "hunt/spawner/wave_manager.h"
#include "hunt/stage/sceme_move.h"
#include "hunt/stage/stage_start.h"
#include "support/temp_data_dir.h"

namespace hunt {
namespace {

// The parameterised test steps one world through a whole stage and, once per simulated second,
// gathers the spawner's child animals, compares each one's height with a downward ray, asks its
// agent about the mesh, and updates a Watch kept per animal. A Watch holds the place and time at
// which that animal last counted as moving, so the age of its time is how long the animal has
// stood. The StageStart tests further down cover starting a stage: scene names, a refused number
// and the free camera.
struct Watch {
  engine::Vector3 lastMoved;
  double since = 0;
};

// Casts straight down from height 2000 and returns the height of the first hit that is neither
// tagged Enemy nor part of an animal or bird, so an animal's own collider cannot pass for the
// ground under it.
float GroundBelow(engine::Vector3 p) {
  engine::RaycastHit hit;
  // Only the terrain and scenery, not the animals themselves nor the birds flying over them.
  for (const engine::RaycastHit& h :
       engine::physics::RaycastAll({p.x, 2000, p.z}, engine::Vector3::Down(), 10000))
    if (!h.Object()->CompareTag("Enemy") && !h.Object()->GetComponentInParent<GroundAniBase>() &&
        !h.Object()->GetComponentInParent<BirdBase>())
      return h.point.y;
  // With no ground below, the result lies far under any stage, so the height check fails: an
  // animal at height 5 would be off by 1005.
  return -1000;
}

class LandStage : public testing::TestWithParam<int> {};

TEST_P(LandStage, AnimalsKeepToTheGroundAndKeepMoving) {
  // Declared before the world, so it is destroyed after it and the folder outlasts everything the
  // world owns.
  testing_support::TempDataDir dataDir;
  // Each stage gets its own fixed seed, 20240612 for stage 11, so a failure can be repeated.
  engine::random::Seed(20240601 + GetParam());
  engine::World world;
  StageOptions options;
  options.stage = GetParam();
  ASSERT_TRUE(StartStageFromCommandLine(world, options));
  WaveManager* spawner = WaveManager::_instance.Get();
  ASSERT_NE(spawner, nullptr);
  const data::MySceneData& row = data::MyData::GetSceneDataByID(GetParam());
  EXPECT_EQ(spawner->count, row.count);
  // The goal is 200 points an animal, scaled by the row and cut to a whole number: 4 animals at
  // scale 1.5 give 1200.
  EXPECT_EQ(spawner->sumAttack, static_cast<int>(row.scorebasescale * static_cast<float>(200 * row.count)));

  std::map<GroundAniBase*, Watch> watches;
  const float kStep = 0.02f;
  // The 50 is the frames per second that kStep implies, and the modulo checks below rely on it
  // too; change them together.
  const int kFrames = 3 * 60 * 50;  // three simulated minutes
  int stirred = 0;
  for (int frame = 1; frame <= kFrames; ++frame) {
    world.Step(kStep);
    const double now = frame * kStep;
    if (frame % 50 != 0) continue;  // check once a second
    // Rebuilt at every check, because animals may have gone since the last one; the map uses old
    // pointers only as keys.
    std::vector<GroundAniBase*> animals;
    for (engine::SceneObject* child : spawner->GetObject().Children())
      if (auto* animal = child->GetComponent<GroundAniBase>()) animals.push_back(animal);
    for (GroundAniBase* animal : animals) {
      const engine::Vector3 p = animal->GetTransform().Position();
      const AnimalState s = animal->CurrentState();
      if (s == AnimalState::die || s == AnimalState::attacking) continue;
      ASSERT_NEAR(p.y, GroundBelow(p), 1.0f)
          << animal->GetObject().Name() << " off the ground at " << now << " s";
      ASSERT_TRUE(animal->Agent()->IsOnNavMesh())
          << animal->GetObject().Name() << " left the mesh at " << now;
      // try_emplace leaves an existing Watch alone, so the fresh one counts only at the first
      // sighting.
      Watch& w = watches.try_emplace(animal, Watch{p, now}).first->second;
      // Distance is taken from the last restart, not the last check, so slow walking adds up: 0.2
      // a second passes 0.5 at the third check.
      if (engine::Vector3::Distance(p, w.lastMoved) > 0.5f || s != AnimalState::wander) w = {p, now};
      EXPECT_LT(now - w.since, 60.0) << animal->GetObject().Name() << " stood in wander for a minute";
      // EXPECT_LT lets the run go on, so restarting here reports a standing animal once a minute
      // rather than every second.
      if (now - w.since >= 60.0) w = {p, now};
    }
    // Now and then a shot lands near someone: flights and runs must end on the ground too.
    if (frame % (20 * 50) == 0 && !animals.empty()) {
      // Comes round every 1000 frames, or 20 seconds. The modulo uses the current head count, so
      // the turn passes along the list and stays in range as it shrinks.
      animals[stirred++ % animals.size()]->EnemyFlee();
    }
  }
}

// One stage per land scene: 场景1, 场景2, 场景3.
INSTANTIATE_TEST_SUITE_P(Scenes, LandStage, testing::Values(1, 11, 21));

}  // namespace
}  // namespace hunt

namespace hunt {
namespace {

TEST(StageStart, LandAndUnderwaterStagesNameTheirScenes) {
  testing_support::TempDataDir dataDir;
  engine::World world;
  core::GameManager::Instance();
  EXPECT_EQ(data::StageSceneName(1), "场景1");
  EXPECT_EQ(data::StageSceneName(11), "场景2");
  EXPECT_EQ(data::StageSceneName(21), "场景3");
  EXPECT_EQ(data::StageSceneName(6), "场景测试1");
  EXPECT_EQ(data::StageSceneName(66), "场景测试1") << "a generated stage plays where its base stage does";
}

TEST(StageStart, AStageThatCannotStartSaysWhy) {
  testing_support::TempDataDir dataDir;
  engine::World world;
  // Must exist before the start is tried, or the message would go unrecorded.
  engine::log::Capture log;
  StageOptions options;
  options.stage = 0;
  EXPECT_FALSE(StartStageFromCommandLine(world, options));
  EXPECT_TRUE(log.Contains("hunt: no such stage (0)"));
}

// No Step runs between the start and the checks, so the camera has to be in place as soon as the
// start returns.
TEST(StageStart, TheFreeCameraLooksOutFromTheShootingPoint) {
  testing_support::TempDataDir dataDir;
  engine::World world;
  StageOptions options;
  options.stage = 2;
  options.freeCamera = true;
  ASSERT_TRUE(StartStageFromCommandLine(world, options));
  engine::SceneObject* camera = world.Find("StageCamera");
  ASSERT_NE(camera, nullptr);
  EXPECT_NE(camera->GetComponent<ScemeMove>(), nullptr);
  engine::SceneObject* point = PlayerPointReset::_instance->ChosenPoint();
  ASSERT_NE(point, nullptr);
  EXPECT_EQ(point->Name(), "ShootPoint2") << "stage 2 shoots from its second point";
  EXPECT_EQ(camera->GetTransform().Position(), point->GetTransform().Position());
}

}  // namespace
}  // namespace hunt
