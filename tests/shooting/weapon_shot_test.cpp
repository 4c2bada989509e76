// The weapon and its bullets through the real gun templates: what a shot costs, what it
// hits, and how slow motion ends.

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <set>
#include <string>

#include "data/enemy_table.h"
#include "data/my_data.h"
#include "engine/core/log.h"
#include "engine/core/resources.h"
#include "engine/render/camera.h"
#include "engine/time/time.h"
#include "engine/ui/sprite.h"
#include "shooting/gun_layers.h"
#include "shooting/weapon_range_fixture.h"

namespace shooting_test {
namespace {

// Fires the weapon on a small test range and checks what each shot leaves behind: the target's
// health, the bullet count, the bullet objects still out and the time scale. A test usually places
// its target, arms a gun, sets any special condition, then presses and lifts through the fixture
// and steps the world. Arm must succeed before weapon is used, and counts to compare with are read
// before the shot. Expected damage comes from the weapon table, cut to a whole number, so the
// tests follow changes to that table.
int Power(int id) { return static_cast<int>(data::MyData::GetMyWeaponDataByID(id)->power); }

TEST_F(WeaponRange, ARifleShotAtADeerFiftyUnitsAwayFliesInSlowMotionForFiveRealSecondsAndHitsOnArrival) {
  RangeAnimal* deer = PlaceAnimal(55);  // the flight starts five units ahead of the eye
  ASSERT_NE(Arm(kSR01), nullptr);
  Shoot(kFullAim);
  ASSERT_FLOAT_EQ(engine::time::Scale(), shooting::BulletScript::kSlowTimeScale);
  EXPECT_EQ(deer->CurrentHp(), kHealth);  // not yet: the bullet is flying
  int frames = 1;
  // The cap of 1000 frames, 20 s at 0.02 s each, makes a flight that never ends fail the frame
  // check below instead of hanging.
  while (engine::time::Scale() != 1 && frames < 1000) {
    world.Step(kFrame);
    ++frames;
  }
  // distance / 10 seconds of real time = 5 s = 250 frames of 0.02 s.
  EXPECT_NEAR(frames, 250, 2);
  EXPECT_EQ(deer->CurrentHp(), kHealth - Power(kSR01));
  EXPECT_EQ(ActiveBullets(), 0);
}

// One way for a slow-motion flight to end early. The name becomes the test's suffix, and leave
// runs while the bullet is still flying.
struct SlowMotionExit {
  const char* name;
  std::function<void(WeaponRange&, RangeAnimal&)> leave;
  float lifetime = 1;  // the bullet template's destroyAfter
};

class SlowMotionExitTest : public WeaponRange, public testing::WithParamInterface<SlowMotionExit> {};

TEST_P(SlowMotionExitTest, TheTimeScaleReturnsToOneAndTheMutedCamerasDrawAgain) {
  RangeAnimal* deer = PlaceAnimal(55);
  ASSERT_NE(Arm(kSR01), nullptr);
  auto* scope = weapon->SRCamera.Get();
  ASSERT_NE(scope, nullptr);
  // Saved before the shot, because slow motion sets this mask to 0 and the test must know what to
  // expect back.
  const int scopeMask = scope->cullingMask;
  // Written to the template before Shoot, so the bullet launched from it gets this lifetime.
  weapon->item_bullet->GetComponent<shooting::BulletScript>()->destroyAfter = GetParam().lifetime;
  Shoot(kFullAim);
  // Without this check a shot that never entered slow motion would pass every later expectation.
  ASSERT_FLOAT_EQ(engine::time::Scale(), shooting::BulletScript::kSlowTimeScale);
  EXPECT_EQ(scope->cullingMask, 0);
  GetParam().leave(*this, *deer);
  world.Step(kFrame);
  world.Step(kFrame);
  EXPECT_FLOAT_EQ(engine::time::Scale(), 1);
  // scope is a raw pointer taken before the exit, so it is read only while the gun still exists;
  // the GunDestroyed case takes the gun away.
  if (weapon && game->nowWeapon) {
    EXPECT_EQ(scope->cullingMask, scopeMask);
  }
  EXPECT_EQ(ActiveBullets(), 0);
}

INSTANTIATE_TEST_SUITE_P(
    EveryWayOut, SlowMotionExitTest,
    testing::Values(
        SlowMotionExit{"Close",
                       [](WeaponRange& r, RangeAnimal&) {
                         // Bullets() also lists the ones lying unused in the pool, so only active
                         // ones are closed.
                         for (auto* b : r.Bullets())
                           if (b->ActiveSelf()) b->GetComponent<shooting::BulletScript>()->Close();
                       }},
        // 0.001 game seconds: five frames at the slow scale, long before the deer is reached.
        SlowMotionExit{"LifetimeEnd", [](WeaponRange& r, RangeAnimal&) { r.Run(0.1f); }, 0.001f},
        SlowMotionExit{"GunDestroyed",
                       [](WeaponRange& r, RangeAnimal&) { r.world.Destroy(r.game->gunObj.Get()); }},
        SlowMotionExit{"TargetGoneWithTheScene",
                       [](WeaponRange& r, RangeAnimal& deer) { r.world.Destroy(&deer.GetObject()); }},
        SlowMotionExit{"PoolClosedByKey",
                       [](WeaponRange&, RangeAnimal&) {
                         // Ends the flight from the pool's side, by key, without calling the
                         // bullet's script.
                         core::GameObjectPool::Instance()->CloseGameObjectWithKey("Bullet_Prefab");
                       }}),
    [](const testing::TestParamInfo<SlowMotionExit>& info) { return std::string(info.param.name); });

// The expected damage is the number of pellet positions times the power: 6 positions at power 10
// would cost the deer 60 health but the player one bullet.
TEST_F(WeaponRange, EveryShotgunPelletCarriesTheAimHitSoKPelletsDealKTimesPowerAtOnceForOneBullet) {
  RangeAnimal* deer = PlaceAnimal(20);
  ASSERT_NE(Arm(kShotGun01), nullptr);
  const int pellets = static_cast<int>(weapon->shotGunBulletPosList.size());
  // With a single pellet the test could not tell K hits from one.
  ASSERT_GT(pellets, 1);
  const int bullets = game->BulletNumber();
  Shoot(kFullAim);
  Run(pellets * kFrame);
  EXPECT_EQ(deer->CurrentHp(), kHealth - pellets * Power(kShotGun01));
  EXPECT_EQ(game->BulletNumber(), bullets - 1);
  EXPECT_FLOAT_EQ(engine::time::Scale(), 1);
}

TEST_F(WeaponRange, AnSmgBurstLaunchesItsRoundsForOneBullet) {
  RangeAnimal* deer = PlaceAnimal(20);
  ASSERT_NE(Arm(kSMG01), nullptr);
  ASSERT_GT(weapon->autoFireNum, 1);
  const int bullets = game->BulletNumber();
  // Must exist before Shoot, since the rounds are counted from the "Shoot" entries it captures.
  engine::log::Capture log;
  Shoot(kFullAim);
  Run(1);
  EXPECT_EQ(log.Count("Shoot"), weapon->autoFireNum);
  // Every round hits; the kick may lift the later ones to the head (twice Power).
  EXPECT_LE(deer->CurrentHp(), kHealth - weapon->autoFireNum * Power(kSMG01));
  EXPECT_EQ(game->BulletNumber(), bullets - 1);
  EXPECT_FALSE(weapon->isAutoFireing);
}

// Exact equality also rules out the body being hit by the same bullet, which would make it three
// times the power.
TEST_F(WeaponRange, AHeadShotDealsTwicePowerOnce) {
  RangeAnimal* deer = PlaceAnimal(15, /*head=*/true);
  ASSERT_NE(Arm(kPistol01), nullptr);
  Shoot(kFullAim);
  Run(0.1f);
  EXPECT_EQ(deer->CurrentHp(), kHealth - 2 * Power(kPistol01));
}

TEST_F(WeaponRange, AShotAtARockReturnsTheBulletAtOnceAndRaisesDustAtTheAimPoint) {
  PlaceRock(30);
  ASSERT_NE(Arm(kSR01), nullptr);
  Shoot(kFullAim);
  // No frame is run between the shot and this check, so the bullet must be back by the time Shoot
  // returns.
  EXPECT_EQ(ActiveBullets(), 0);
  EXPECT_FLOAT_EQ(engine::time::Scale(), 1);
  engine::SceneObject* dust = world.Find("ShowModelLight")->Child(0);
  EXPECT_TRUE(dust->ActiveSelf());
  EXPECT_NEAR(engine::Vector3::Distance(dust->GetTransform().Position(), weapon->hit.point), 0, 0.05f);
}

TEST_F(WeaponRange, AShotAtTheSkyLeavesTheBulletOutUntilItsLifetimeEndsAtNormalSpeed) {
  ASSERT_NE(Arm(kSR01), nullptr);
  // Tilts the view 30 degrees up, so the aim line meets nothing. It has to follow Arm, which
  // provides the weapon and its camera.
  weapon->gunCamera->GetTransform().SetLocalEulerAngles({-30, 0, 0});
  Shoot(kFullAim);
  EXPECT_EQ(ActiveBullets(), 1);
  EXPECT_FLOAT_EQ(engine::time::Scale(), 1);
  // The two runs bracket the lifetime: the bullet is still out after 0.9 s and gone by 1.1 s.
  Run(0.9f);
  EXPECT_EQ(ActiveBullets(), 1);
  Run(0.2f);
  EXPECT_EQ(ActiveBullets(), 0);
}

TEST_F(WeaponRange, LiftingBeforeTheAimHasPlayedThroughReversesTheScopeWithNoShot) {
  PlaceRock(30);
  ASSERT_NE(Arm(kSR01), nullptr);
  const int bullets = game->BulletNumber();
  Shoot(0.1f);
  EXPECT_EQ(game->BulletNumber(), bullets);
  EXPECT_TRUE(weapon->animator->GetCurrentAnimatorStateInfo(0).IsName("Back"));
  // Bullets() includes inactive ones, so an empty list means none was ever created, not merely
  // that none is flying.
  EXPECT_TRUE(Bullets().empty());
}

TEST_F(WeaponRange, WithNoBulletsLeftALiftOnlyDropsTheScope) {
  PlaceRock(30);
  ASSERT_NE(Arm(kSR01), nullptr);
  game->SetBulletNumber(0);
  Shoot(kFullAim);
  Run(0.1f);
  EXPECT_EQ(game->BulletNumber(), 0);
  EXPECT_TRUE(Bullets().empty());
  EXPECT_FALSE(weapon->isAiming);
  EXPECT_FALSE(weapon->SRCamera->GetObject().ActiveSelf());
}

TEST_F(WeaponRange, HoldingTheFingerRaisesTheScopeAndHidesTheArmsAndGun) {
  ASSERT_NE(Arm(kSR01), nullptr);
  // Press without Release keeps the finger down, so the raised state can be inspected before any
  // shot.
  Press();
  Run(kFullAim);
  EXPECT_TRUE(weapon->isAiming);
  EXPECT_TRUE(weapon->SRCamera->GetObject().ActiveSelf());
  EXPECT_TRUE(weapon->_canvas->GetObject().ActiveSelf());
  EXPECT_FALSE(weapon->gunCamera->DrawsLayer(shooting::kArmsLayer));
  EXPECT_FALSE(weapon->gunCamera->DrawsLayer(shooting::kGunLayer));
}

// The camera whose picture the player sees: the last one drawn to the screen.
const engine::render::Camera* Picture() {
  // Later matches replace earlier ones, so the list's order decides. Cameras that draw to a
  // texture or have an empty mask are passed over; null means nothing reaches the screen.
  const engine::render::Camera* top = nullptr;
  for (const engine::render::Camera* camera : engine::render::Camera::AllCameras())
    if (!camera->targetTexture && camera->cullingMask != 0) top = camera;
  return top;
}

// How far from the middle of the picture a point 1 m beside the aim line at 100 m shows.
float PixelsOffTheCrossHairOfAPointAHundredMetresOut() {
  const engine::render::Camera* picture = Picture();
  // Zero makes the caller's check of the lowered view fail when there is no picture at all.
  if (!picture) return 0;
  const engine::Transform& eye = picture->GetTransform();
  // Right() has length 1, which gives the 1 m sideways step.
  const engine::Vector3 point = eye.Position() + eye.Forward() * 100 + eye.Right();
  // On a picture 1280 wide the middle is 640, so a point shown at x = 652 gives 12 pixels.
  return std::fabs(picture->WorldToScreenPoint(point).x - picture->PixelWidth() * 0.5f);
}

class ScopeTest : public WeaponRange, public testing::WithParamInterface<int> {};

TEST_P(ScopeTest, EveryRiflesScopeMagnifiesTheViewFromItsFirstFrameAndOnEveryRaise) {
  ASSERT_NE(Arm(GetParam()), nullptr);
  const float lowered = PixelsOffTheCrossHairOfAPointAHundredMetresOut();
  ASSERT_GT(lowered, 0);
  // The second raise catches zoom or camera state that the first lowering failed to restore.
  for (int raise = 0; raise < 2; ++raise) {
    Press();
    world.Step(kFrame);
    ASSERT_EQ(Picture(), weapon->SRCamera.Get());
    // Checked after one frame and again after the full aim: a point 12 pixels off when lowered
    // must show more than 36 pixels off both times.
    EXPECT_GT(PixelsOffTheCrossHairOfAPointAHundredMetresOut(), 3 * lowered) << "raise " << raise;
    Run(kFullAim);
    EXPECT_GT(PixelsOffTheCrossHairOfAPointAHundredMetresOut(), 3 * lowered) << "raise " << raise;
    game->SetBulletNumber(0);  // the lift only drops the scope
    Release();
    // Gives the scope time to drop, so the next raise starts from the lowered view.
    Run(1);
    ASSERT_NE(Picture(), weapon->SRCamera.Get());
  }
}

INSTANTIATE_TEST_SUITE_P(SR01ToSR05, ScopeTest, testing::Values(0, 1, 2, 3, 4));

TEST_F(WeaponRange, TheAnimalUnderTheCrossHairShowsItsNameAndDescriptionOnTheHud) {
  RangeAnimal* deer = PlaceAnimal(30);
  ASSERT_NE(Arm(kSR01), nullptr);
  world.Step(kFrame);
  const std::string info = deer->GetInfo();
  // The info text splits at its first line break: the name before it, the description after it.
  EXPECT_EQ(hud->Texr_Bullet->text(), info.substr(0, info.find('\n')));
  EXPECT_EQ(hud->target_describe_txt->text(), info.substr(info.find('\n') + 1));
  EXPECT_TRUE(deer->bloodUI->Shown());
  // The cast makes both sides pointers to the same interface, which may sit at another address
  // than the animal itself.
  EXPECT_EQ(game->targetEnemyInfo.Get(), static_cast<hunt::IShowEnemyInfo*>(deer));
}

class KindIconTest : public WeaponRange, public testing::WithParamInterface<int> {};

TEST_P(KindIconTest, TheNamePlateShowsTheIconOfTheKindUnderTheCrossHair) {
  RangeAnimal* animal = PlaceAnimal(30);
  // The kind must be set before the frame in which the HUD reads the animal under the cross-hair.
  animal->_id = GetParam();
  ASSERT_NE(Arm(kSR01), nullptr);
  world.Step(kFrame);
  const data::MyEnemyData& kind = *data::MyData::GetEnemyDataByID(GetParam());
  ASSERT_TRUE(hud->target_describe_icon->Enabled());
  ASSERT_TRUE(hud->target_describe_icon->sprite);
  EXPECT_EQ(hud->target_describe_icon->sprite->name, "Sprites/Kinds/" + kind.name + "_tex");
}

INSTANTIATE_TEST_SUITE_P(RabbitDeerAndBear, KindIconTest, testing::Values(0, 3, 15));

TEST(KindIcons, EveryKindOfTheTableHasAnIconOfItsOwnName) {
  // One known sprite stands for the whole generated set; if it is absent the test is skipped, not
  // failed.
  if (!engine::resources::Find("Sprites/coin", {".png"}))
    GTEST_SKIP() << "the generated sprites are not built";
  data::MyData::InitMyData();
  std::set<std::string> names;
  for (int id = 0; id <= data::MyData::EnemyMaxID(); ++id) {
    const data::MyEnemyData* kind = data::MyData::GetEnemyDataByID(id);
    // Ids may have gaps, so a missing row is passed over.
    if (!kind) continue;
    const std::string path = data::KindIconPath(*kind);
    // insert reports false for a path already in the set, which is how two kinds sharing an icon
    // are found.
    EXPECT_TRUE(names.insert(path).second) << kind->name << ": " << path;
    EXPECT_TRUE(engine::resources::Find(path, {".png"})) << kind->name << ": " << path;
  }
  EXPECT_EQ(names.size(), 32u);
}

struct Alarm {
  int attackRatio;
  int flees, charges;
};

class AlarmTest : public WeaponRange, public testing::WithParamInterface<Alarm> {};

TEST_P(AlarmTest, AnAnimalWithinTheRadiusChargesFromAttackRatioFiftyAndFleesBelow) {
  PlaceAnimal(15);
  RangeAnimal* neighbour = PlaceAnimal(15, false, 4);  // within ShotGun01's 20 units
  // Set before the shot, because the reaction is checked right after Shoot. The two cases sit on
  // either side of the limit: 49 flees, 50 charges.
  neighbour->_atkHp = GetParam().attackRatio;
  ASSERT_NE(Arm(kPistol01), nullptr);
  Shoot(kFullAim);
  EXPECT_EQ(neighbour->flees, GetParam().flees);
  EXPECT_EQ(neighbour->charges, GetParam().charges);
}

INSTANTIATE_TEST_SUITE_P(ByAttackRatio, AlarmTest, testing::Values(Alarm{49, 1, 0}, Alarm{50, 0, 1}));

TEST_F(WeaponRange, SteadyFireAfterAWarmUpCreatesNoNewBullets) {
  PlaceRock(30);
  ASSERT_NE(Arm(kSR01), nullptr);
  // Keeps the thirteen shots from running out of bullets, which would leave the count steady for
  // the wrong reason.
  game->InfinitiAmmo = true;
  for (int shot = 0; shot < 3; ++shot) Shoot(kFullAim), Run(1.5f);
  // Counts active and pooled bullets alike, so any bullet created during the next ten shots raises
  // it. The 1.5 s between shots lets each one return first.
  const size_t warm = Bullets().size();
  for (int shot = 0; shot < 10; ++shot) Shoot(kFullAim), Run(1.5f);
  EXPECT_EQ(Bullets().size(), warm);
}

}  // namespace
}  // namespace shooting_test
