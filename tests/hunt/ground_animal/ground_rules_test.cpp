#include "hunt/ground/ground_rules.h"

#include <gtest/gtest.h>

namespace hunt::ground_rules {
namespace {

TEST(Sector, EdgesTurnOnceIntoTheCircleAndCountAsInside) {
  const Sector s = SectorAround(10, 40);
  EXPECT_FLOAT_EQ(s.E, 330);
  EXPECT_FLOAT_EQ(s.R, 50);
  struct Case {
    float bearing;
    bool outside;
  } cases[] = {{0, false},     {60, true},    {330, false}, {50, false},
               {329.9f, true}, {50.1f, true}, {180, true},  {359, false}};
  for (const Case& c : cases) EXPECT_EQ(IsOutside(s, c.bearing), c.outside) << "bearing " << c.bearing;

  const Sector plain = SectorAround(100, 40);  // not crossing north
  EXPECT_FLOAT_EQ(plain.E, 60);
  EXPECT_FLOAT_EQ(plain.R, 140);
  EXPECT_FALSE(IsOutside(plain, 60));
  EXPECT_FALSE(IsOutside(plain, 100));
  EXPECT_TRUE(IsOutside(plain, 59));
  EXPECT_TRUE(IsOutside(plain, 0));

  const Sector west = SectorAround(340, 40);
  EXPECT_FLOAT_EQ(west.E, 300);
  EXPECT_FLOAT_EQ(west.R, 20);
  EXPECT_FALSE(IsOutside(west, 10));
  EXPECT_TRUE(IsOutside(west, 21));
}

TEST(CourseToRing, TheRatioIsZeroOnTheRingAndFullHalfItsWidthOff) {
  struct Case {
    float distance;
    Dir dir;
    float ratio;
  } cases[] = {
      {30, Dir::get_close, 0},                                // on the ring: keeps its heading
      {40, Dir::get_close, 1},                                // mid + half
      {55, Dir::get_close, 1},                                // farther: still the full clamped turn
      {35, Dir::get_close, 0.5f}, {25, Dir::run_away, 0.5f},  // inside the ring: away from the hunter
      {10, Dir::run_away, 1},
  };
  for (const Case& c : cases) {
    RingCourse course = CourseToRing(c.distance, 20, 40);
    EXPECT_EQ(course.dir, c.dir) << c.distance;
    EXPECT_FLOAT_EQ(course.ratio, c.ratio) << c.distance;
  }
}

TEST(FleeDestination, StopsAtTheLastWholeTwoUnitStepInside) {
  const GroundRect ground{0, 0, 50, 50};
  // 3 units inside the +x edge, fleeing along +x: one step of 2 fits, the second leaves.
  engine::Vector3 d = FleeDestination({47, 1, 0}, {1, 0}, ground);
  EXPECT_FLOAT_EQ(d.x, 49);
  EXPECT_FLOAT_EQ(d.z, 0);
  EXPECT_FLOAT_EQ(d.y, 1);
  // From the centre along -z: 25 steps reach the edge exactly, which is still inside.
  d = FleeDestination({0, 0, 0}, {0, -1}, ground);
  EXPECT_FLOAT_EQ(d.z, -50);
  // Already outside: it stays where it is.
  d = FleeDestination({60, 0, 0}, {1, 0}, ground);
  EXPECT_FLOAT_EQ(d.x, 60);
}

TEST(ReactionAfterHit, FollowsTheZonesOfBothOrderings) {
  struct Case {
    int atkHp, fleeHp, health;
    AnimalState expected;
  } cases[] = {
      // attack below flee: charge when badly hurt, flee when hurt, run when barely scratched
      {20, 60, 70, AnimalState::run},
      {20, 60, 60, AnimalState::run},
      {20, 60, 40, AnimalState::flee},
      {20, 60, 20, AnimalState::runtoattack},
      {20, 60, 5, AnimalState::runtoattack},
      // attack above flee: flee when badly hurt, charge in the middle
      {80, 30, 25, AnimalState::flee},
      {80, 30, 30, AnimalState::flee},
      {80, 30, 50, AnimalState::runtoattack},
      {80, 30, 80, AnimalState::run},
      {80, 30, 90, AnimalState::run},
      // equal percentages behave as attack >= flee
      {50, 50, 40, AnimalState::flee},
      {50, 50, 60, AnimalState::run},
  };
  for (const Case& c : cases)
    EXPECT_EQ(ReactionAfterHit(c.health, 100, c.atkHp, c.fleeHp), c.expected)
        << "atk " << c.atkHp << " flee " << c.fleeHp << " health " << c.health;
}

TEST(ReactionToNearbyShot, AnUnhurtAnimalRunsAFewStepsRatherThanFleeing) {
  struct Case {
    int atkHp, fleeHp, health;
    AnimalState expected;
  } cases[] = {
      {20, 60, 100, AnimalState::run}, {20, 60, 40, AnimalState::flee}, {20, 60, 20, AnimalState::run},
      {80, 30, 100, AnimalState::run}, {80, 30, 30, AnimalState::flee}, {80, 30, 31, AnimalState::run},
      {0, 90, 100, AnimalState::run},  {0, 90, 50, AnimalState::flee},
  };
  for (const Case& c : cases)
    EXPECT_EQ(ReactionToNearbyShot(c.health, 100, c.atkHp, c.fleeHp), c.expected)
        << "atk " << c.atkHp << " flee " << c.fleeHp << " health " << c.health;
}

}  // namespace
}  // namespace hunt::ground_rules
