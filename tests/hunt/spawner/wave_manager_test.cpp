/*
 * Starts whole stages in a fresh world and checks what the spawner places, where it places it and
 * what goal it sets. Many tests go through StartStage, where PlayerPointReset picks the shooting
 * point and starts the spawner; others call M_Start or a single method directly. Placed animals
 * become children of the spawner's object, so the tests read the outcome from that child list and
 * from the spawner's totals. Terrain and navigation have to be built before a stage starts,
 * because spawn points are looked for on them.
 */
#include "hunt/spawner/wave_manager.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "core/game_manager.h"
#include "data/my_data.h"
#include "data/stage_rule.h"
#include "engine/core/log.h"
#include "engine/core/messages.h"
#include "engine/core/world.h"
#include "engine/math/random.h"
#include "engine/physics/primitive_colliders.h"
#include "engine/render/camera.h"
#include "engine/render/environment.h"
#include "hunt/birds/bird_base.h"
#include "hunt/ground/ground_ani_base.h"
#include "hunt/spawner/player_point_reset.h"
#include "hunt/spawner/stage_kinds.h"
#include "hunt/support/hand_made_content.h"

namespace hunt {
namespace {

using engine::Vector3;

// A flat stage 300 m across with the spawner on "Point2" and three shooting points.
class SpawnerTest : public testing::Test {
 protected:
  SpawnerTest() {
    hunt_test::InstallHandMadeContent();
    NewWorld();
  }

  // A fresh world (and game controller) for one stage.
  void NewWorld() {
    // The old world is destroyed before the next one is built. A plain assignment would create the
    // new world first, and two would exist for a moment. Pointers into the old world are invalid
    // from here on, so the controller is fetched again below.
    world_holder_.reset();
    world_holder_ = std::make_unique<engine::World>();
    game_ = core::GameManager::Instance();
  }

  // The ground belongs to the current world, so it has to be built again after each NewWorld and
  // before the stage starts.
  void BuildGround() {
    hunt_test::BuildFlatGround(world(), 150);
    hunt_test::BuildNavigation(world());
  }

  engine::World& world() { return *world_holder_; }

  // Builds "Point2" and lets PlayerPointReset start the stage.
  WaveManager* StartStage(int stage, float pointYaw = 0) {
    // Set before the object is activated, because activation starts the stage and the stage number
    // decides what is placed.
    game_->SetNowLevel(stage);
    engine::SceneObject* point2 = world().CreateObject("Point2");
    // Kept inactive while it is put together. PlayerPointReset acts on activation, and by then its
    // shooting points must be filled in.
    point2->SetActive(false);
    auto* spawner = point2->AddComponent<WaveManager>();
    spawner->ground.Reset(point2);
    // Reaches 140 either way, 10 short of the terrain's edge at 150.
    spawner->sw = spawner->sh = 140;
    auto* reset = point2->AddComponent<PlayerPointReset>();
    for (int i = 0; i < 3; ++i) {
      engine::SceneObject* point = world().CreateObject("Point" + std::to_string(i + 1));
      point->GetTransform().SetPosition({10.0f * i, 1.6f, -60});
      point->GetTransform().SetEulerAngles({0, pointYaw, 0});
      // The order counts: the stage row picks a point by its place in this list, and the first one
      // stands at x = 0.
      reset->transforms.emplace_back(point);
    }
    point2->SetActive(true);
    return spawner;
  }

  // Children without a GroundAniBase, such as birds, are left out, so the result holds ground
  // animals of one size group.
  static std::vector<GroundAniBase*> GroundAnimals(const WaveManager& spawner, bool small) {
    std::vector<GroundAniBase*> out;
    for (engine::SceneObject* child : spawner.GetObject().Children())
      if (auto* animal = child->GetComponent<GroundAniBase>())
        if (animal->isSmall == small) out.push_back(animal);
    return out;
  }

  std::unique_ptr<engine::World> world_holder_;
  core::GameManager* game_ = nullptr;
};

TEST_F(SpawnerTest, FourGroundAnimalsAtScaleOneAndAHalfMakeAGoalOf1200WhateverCompanionsCome) {
  int runsWithCompanions = 0;
  // Companions come by chance, so several seeds are tried. The goal must hold for all eight, and
  // at least one seed has to produce a companion, or the companion checks would never have run.
  for (uint32_t seed = 1; seed <= 8; ++seed) {
    engine::random::Seed(seed);
    NewWorld();
    BuildGround();
    game_->SetNowLevel(1);
    engine::SceneObject* point2 = world().CreateObject("Point2");
    engine::SceneObject* point = world().CreateObject("Point1");
    point->GetTransform().SetPosition({0, 1.6f, -60});
    auto* spawner = point2->AddComponent<WaveManager>();
    spawner->M_Start(*point);

    EXPECT_EQ(spawner->count, 4);
    // The four counted animals give 4 x 200 x 1.5 = 1200. Companions must add nothing, so the goal
    // is the same for each seed.
    EXPECT_EQ(spawner->sumAttack, 1200) << "seed " << seed;
    EXPECT_EQ(GroundAnimals(*spawner, false).size(), 4u);
    const auto companions = GroundAnimals(*spawner, true);
    if (!companions.empty()) ++runsWithCompanions;
    for (GroundAniBase* companion : companions) {
      EXPECT_EQ(companion->prefabName(), "Deer") << "only big kinds bring companions";
      EXPECT_GE(companion->bodyscale, 0.6f);
      EXPECT_LE(companion->bodyscale, 1.0f);
      // Health follows the scale with the fraction dropped: a Deer has 100, so a scale of 0.75
      // gives 75.
      EXPECT_EQ(companion->_maxHp, static_cast<int>(companion->bodyscale * 100));
      EXPECT_FLOAT_EQ(companion->GetTransform().LocalScale().x, companion->bodyscale);
    }
  }
  EXPECT_GT(runsWithCompanions, 0) << "the seeds should show a companion at least once";
}

TEST_F(SpawnerTest, GroundAnimalsGetTheRingAndSectorOfTheirShootingPoint) {
  engine::random::Seed(3);
  BuildGround();
  WaveManager* spawner = StartStage(5, 20);
  ASSERT_EQ(GroundAnimals(*spawner, false).size(), 5u);
  for (GroundAniBase* animal : GroundAnimals(*spawner, false)) {
    EXPECT_FLOAT_EQ(animal->minLength, 20);
    EXPECT_FLOAT_EQ(animal->maxLength, 40);
    EXPECT_FLOAT_EQ(animal->angleRange, 30);
    EXPECT_FLOAT_EQ(animal->maxMoveLength, 15);
    EXPECT_FLOAT_EQ(animal->minMoveLength, 5);
    EXPECT_FLOAT_EQ(animal->PlayerYRotation, 20);
    EXPECT_EQ(animal->PlayerPos, (Vector3{0, 1.6f, -60}));
    EXPECT_TRUE(animal->act);
    EXPECT_EQ(animal->GetObject().Parent(), &spawner->GetObject());
    // Placed at dir ± 10 from the point, within 40 degrees of its yaw.
    Vector3 offset = animal->GetTransform().Position() - animal->PlayerPos;
    // Measured on the ground plane, because the shooting point stands 1.6 above it.
    float distance = std::hypot(offset.x, offset.z);
    EXPECT_GE(distance, 19.9f);
    EXPECT_LE(distance, 40.1f);
    // With x as the first argument the angle is measured from +z towards +x, the same way as the
    // yaw. Around yaw 20 the allowed bearings run from about -20 to 60, so no wrap at 180 has to
    // be handled.
    float bearing = std::atan2(offset.x, offset.z) * 180 / 3.14159265f;
    EXPECT_GE(bearing, 20 - 40.1f);
    EXPECT_LE(bearing, 20 + 40.1f);
  }
}

TEST_F(SpawnerTest, PlayerPointResetPicksThePointOfTheStageRowOnce) {
  engine::log::Capture log;
  BuildGround();
  WaveManager* spawner = StartStage(5);
  auto* reset = spawner->GetComponent<PlayerPointReset>();
  EXPECT_TRUE(reset->hasin);
  EXPECT_EQ(reset->M_ExitPoint, (Vector3{0, 1.6f, -60}));
  EXPECT_EQ(spawner->playerPos.Get(), reset->transforms[0].Get());
  EXPECT_EQ(spawner->levelidChoose, 5);
  EXPECT_TRUE(log.Contains("point index: Point1    5---  1"));
  // The Chinese text gives the number of animals and the scene id. It is matched literally, spaces
  // included.
  EXPECT_TRUE(log.Contains("Init enemy  动物个数 5   场景id 5"));

  const size_t children = spawner->GetObject().ChildCount();
  // Switching the object off and on activates it a second time. An unchanged child count shows
  // that no second set of animals was placed.
  spawner->GetObject().SetActive(false);
  spawner->GetObject().SetActive(true);
  EXPECT_EQ(static_cast<size_t>(spawner->GetObject().ChildCount()), children) << "the set-up runs only once";
}

TEST_F(SpawnerTest, AnUnderwaterStagePlacesFourTimesItsCountAndSetsTheFog) {
  for (int weather : {1, 2, 3, 4, 5}) {
    NewWorld();
    game_->SetNowLevel(2);
    engine::SceneObject* point = world().CreateObject("Point1");
    auto* spawner = world().CreateObject("Point2")->AddComponent<WaveManager>();
    spawner->playerPos.Reset(point);
    // Called without starting the stage: the level and the shooting point are enough to set the
    // fog. The distances are the same in all five weathers, and the colour changes.
    spawner->ChangeWeather(weather);
    const engine::render::Fog& fog = engine::render::GetEnvironment().fog;
    EXPECT_FLOAT_EQ(fog.start, 7.8f);
    EXPECT_FLOAT_EQ(fog.end, 14.43f);
    EXPECT_FLOAT_EQ(fog.color.a, 1);
    const float expectedRed[] = {0.407f, 0, 0.05f, 0.298f, 0.435f};
    EXPECT_FLOAT_EQ(fog.color.r, expectedRed[weather - 1]) << "weather " << weather;
  }

  engine::random::Seed(11);
  NewWorld();
  BuildGround();
  WaveManager* spawner = StartStage(2);
  // The stage's count of 5 is multiplied by four under water.
  EXPECT_EQ(spawner->count, 20);
  int counted = 0, little = 0;
  for (engine::SceneObject* child : spawner->GetObject().Children()) {
    ASSERT_NE(child->GetComponent<BirdBase>(), nullptr) << "water kinds only";
    EXPECT_EQ(child->GetComponent<BirdBase>()->prefabName(), "Tuna");
    // Small extras are told apart by the end of their object name, so this test depends on that
    // naming.
    bool isLittle = child->Name().ends_with("little");
    (isLittle ? little : counted) += 1;
  }
  EXPECT_EQ(counted, 20);
  // littleYu covers everything placed here, extras included, while the goal below counts just the
  // 20 full-size fish: 20 x 200 = 4000.
  EXPECT_EQ(spawner->littleYu, 20 + little);
  EXPECT_EQ(spawner->sumAttack, 20 * 200);
}

TEST_F(SpawnerTest, ALandStageLeavesTheFogAsTheSceneHasIt) {
  engine::render::Fog& fog = engine::render::GetEnvironment().fog;
  // These values are set before the stage starts, so finding them unchanged afterwards shows that
  // a land stage did not write to the fog.
  fog.start = 50;
  fog.end = 250;
  BuildGround();
  WaveManager* spawner = StartStage(5);
  EXPECT_EQ(spawner->count, 5);
  EXPECT_FLOAT_EQ(fog.start, 50);
  EXPECT_FLOAT_EQ(fog.end, 250);
  EXPECT_EQ(GroundAnimals(*spawner, false).size(), 5u);
}

TEST_F(SpawnerTest, TwoSmallExtrasNeverFollowEachOther) {
  for (uint32_t seed = 1; seed <= 5; ++seed) {
    engine::random::Seed(seed);
    NewWorld();
    BuildGround();
    game_->SetNowLevel(2);
    engine::SceneObject* point = world().CreateObject("Point1");
    auto* spawner = world().CreateObject("Point2")->AddComponent<WaveManager>();
    spawner->M_Start(*point);
    bool previousLittle = false;
    int counted = 0;
    // The children are read in sibling order, which stands for the order of placing. The check
    // compares neighbours, so it would mean nothing on a sorted or filtered list.
    for (engine::SceneObject* child : spawner->GetObject().Children()) {
      const bool isLittle = child->Name().ends_with("little");
      EXPECT_FALSE(previousLittle && isLittle) << "seed " << seed;
      previousLittle = isLittle;
      if (!isLittle)
        ++counted;
      else
        EXPECT_LE(child->GetTransform().LocalScale().x, 1.0f);
    }
    EXPECT_EQ(counted, 20);
    EXPECT_EQ(spawner->sumAttack, 20 * 200);
  }
}

TEST_F(SpawnerTest, BirdsOnALandStageCountLikeGroundAnimals) {
  engine::random::Seed(4);
  BuildGround();
  WaveManager* spawner = StartStage(4);
  int birds = 0, ground = 0, little = 0;
  for (engine::SceneObject* child : spawner->GetObject().Children()) {
    if (child->GetComponent<BirdBase>()) {
      EXPECT_NE(child->GetComponent<BirdBase>()->prefabName(), "Tuna") << "no water kinds on land";
      (child->Name().ends_with("little") ? little : birds) += 1;
    } else if (!child->GetComponent<GroundAniBase>()->isSmall) {
      // Small ground companions are counted nowhere, while small birds go into little. The
      // littleYu check below therefore also shows that companions on the ground do not enter that
      // total.
      ++ground;
    }
  }
  EXPECT_EQ(birds + ground, 6);
  EXPECT_EQ(spawner->littleYu, 6 + little);
  EXPECT_EQ(spawner->sumAttack, 6 * 200);
}

TEST(SpawnBearing, TurnsOnceIntoTheCircle) {
  struct Case {
    float yaw;
    int b;
    float theta;
  } cases[] = {{350, 30, 20}, {10, -40, 330}, {0, 0, 0}, {200, 39, 239}, {330, 30, 0}, {20, -20, 0}};
  for (const Case& c : cases) EXPECT_FLOAT_EQ(SpawnBearing(c.yaw, c.b), c.theta) << c.yaw << " + " << c.b;
}

TEST_F(SpawnerTest, RocksAreSkippedWhenLookingForASpawnPoint) {
  engine::random::Seed(5);
  hunt_test::BuildFlatGround(world(), 150);
  // A rock wall across most of the spawn ring: only the near edge of the ring stays open.
  hunt_test::AddRock(world(), {0, 5, -30}, {80, 10, 16});
  // Built after the rock is added, so that the rock is part of it. BuildGround is not used here
  // because it would build the navigation before the rock exists.
  hunt_test::BuildNavigation(world());
  WaveManager* spawner = StartStage(5);
  for (engine::SceneObject* child : spawner->GetObject().Children()) {
    Vector3 p = child->GetTransform().Position();
    // Half of the rock's size around its centre: 80 wide gives 40 either side of x = 0, and 16
    // deep gives 8 either side of z = -30.
    const bool onRock = std::abs(p.x) < 40 && std::abs(p.z + 30) < 8;
    EXPECT_FALSE(onRock) << child->Name() << " at " << p.x << ", " << p.z;
  }
  EXPECT_EQ(GroundAnimals(*spawner, false).size(), 5u);
}

TEST_F(SpawnerTest, AStageWithoutGroundGivesUpBoundedAndCannotBeWon) {
  engine::log::Capture log;
  WaveManager* spawner = StartStage(5);  // no terrain at all
  EXPECT_EQ(spawner->GetObject().ChildCount(), 0);
  EXPECT_EQ(spawner->sumAttack, 1) << "the HUD divides by the goal";
  // Each of the five animals uses up all its tries, and each failed try logs this line once. The
  // Chinese text says that the position fell outside or on ground that cannot be walked on.
  EXPECT_EQ(log.Count("生成位置出去了或者在不能行走的地方"), 5 * WaveManager::kSpawnPointTries);
  EXPECT_TRUE(log.Contains(engine::log::Level::Error, "stage 5 cannot be won"));
}

TEST_F(SpawnerTest, AStageAdmittingNoKindPlacesNothingAndSaysSo) {
  engine::log::Capture log;
  // The ground exists here, unlike in the test above, so the empty stage is due to the kinds and
  // not to the placing.
  BuildGround();
  WaveManager* spawner = StartStage(3);
  EXPECT_EQ(spawner->GetObject().ChildCount(), 0);
  EXPECT_EQ(spawner->sumAttack, 1);
  EXPECT_TRUE(log.Contains(engine::log::Level::Error, "stage 3 admits no kind (atkMax 0)"));
  EXPECT_TRUE(log.Contains(engine::log::Level::Error, "stage 3 cannot be won"));
}

TEST(StageRule, AStageBeyondTheTableReadsItsBaseStage) {
  hunt_test::InstallHandMadeContent();
  engine::World world;
  core::GameManager::Instance();
  EXPECT_TRUE(data::IsUnderwaterStage(2));
  EXPECT_FALSE(data::IsUnderwaterStage(1));
  EXPECT_TRUE(data::IsUnderwaterStage(10));
  EXPECT_TRUE(data::IsUnderwaterStage(40)) << "generated from stage 10";
  // Each step goes back 30 stages, and it has to be repeated until a stage of the table is
  // reached: 70 to 40, then 40 to 10.
  EXPECT_TRUE(data::IsUnderwaterStage(70)) << "generated from 40, itself from 10";
  EXPECT_FALSE(data::IsUnderwaterStage(41));
  EXPECT_EQ(data::SerializedStageRow(0), nullptr);
}

TEST(StageKinds, LandStagesDrawGroundAndAirKindsAndUnderwaterStagesWaterKinds) {
  hunt_test::InstallHandMadeContent();
  engine::World world;
  core::GameManager::Instance();
  data::MySceneData row;
  // High enough to let the four kinds through, so that land or water alone decides. It is lowered
  // to 9 further down, one below the attack of kind 0.
  row.atkMax = 100;
  struct Case {
    int id;
    bool onLand, underwater;
  } cases[] = {{0, true, false}, {3, true, false}, {4, false, true}, {5, true, false}};
  for (const Case& c : cases) {
    const data::MyEnemyData& kind = *data::MyData::GetEnemyDataByID(c.id);
    EXPECT_EQ(stage_kinds::Admits(row, kind, false), c.onLand) << kind.name;
    EXPECT_EQ(stage_kinds::Admits(row, kind, true), c.underwater) << kind.name;
  }
  row.atkMax = 9;
  EXPECT_FALSE(stage_kinds::Admits(row, *data::MyData::GetEnemyDataByID(0), false))
      << "atk 10 above atkMax 9";
}

TEST_F(SpawnerTest, TheRegistryListsEveryAnimalAndDisablesThemAll) {
  engine::random::Seed(2);
  BuildGround();
  WaveManager* spawner = StartStage(5);
  std::vector<IEnemyInfo*> animals = spawner->GetAllEnemy();
  ASSERT_EQ(animals.size(), static_cast<size_t>(spawner->GetObject().ChildCount()));
  // The registry must follow the order of the children: entry i is the child with sibling index i.
  // The cast goes sideways from the info interface to the component, so it has to be dynamic.
  for (size_t i = 0; i < animals.size(); ++i)
    EXPECT_EQ(dynamic_cast<engine::Component*>(animals[i])->GetObject().SiblingIndex(), static_cast<int>(i));

  // The game controller reaches the spawner by name when a lost stage returns to the menu.
  engine::CallMethod(spawner->GetObject(), "DisableAnimals");
  for (GroundAniBase* animal : GroundAnimals(*spawner, false)) {
    EXPECT_FALSE(animal->act);
    EXPECT_FALSE(animal->GetComponent<engine::CapsuleCollider>()->Enabled());
  }
}

TEST_F(SpawnerTest, MenusSwitchTheSceneRenderingOffAndBack) {
  engine::SceneObject* cameraObject = world().CreateObject("SceneCamera");
  auto* camera = cameraObject->AddComponent<engine::render::Camera>();
  // Set before the spawner is added, because the spawner reads the mask when it is created, before
  // any frame has run. The value is neither empty nor full, so a restored mask cannot be mistaken
  // for a default.
  camera->cullingMask = 0x55;
  engine::SceneObject* point2 = world().CreateObject("Point2");
  auto* light = world().CreateObject("Sun")->AddComponent<engine::render::Light>();
  auto* spawner = point2->AddComponent<WaveManager>();
  spawner->lights.emplace_back(light);
  EXPECT_EQ(spawner->camcullmask, 0x55);

  spawner->NotRenderScene();
  EXPECT_EQ(camera->cullingMask, 0);
  EXPECT_FALSE(light->Enabled());
  spawner->DoRenderScene();
  EXPECT_EQ(camera->cullingMask, 0x55);
  EXPECT_TRUE(light->Enabled());

  spawner->NotRenderScene();
  // Disabled while the scene is still switched off, without a DoRenderScene in between. The
  // spawner has to restore the mask itself, or the camera would go on drawing nothing.
  spawner->SetEnabled(false);
  EXPECT_EQ(camera->cullingMask, 0x55) << "disabling the spawner gives the camera its mask back";
}

}  // namespace
}  // namespace hunt
