/*
 * Pins down the conventions of the math code that callers rely on: how halves round, which way
 * angles turn, the range they read back in, and which ends of a random range are included. Each
 * test stands alone, and results of rotations are compared with a tolerance.
 */
#include <gtest/gtest.h>

#include "engine/math/mathf.h"
#include "engine/math/quaternion.h"
#include "engine/math/random.h"

using namespace engine;

// Halves have exact float values, so these are true ties: 1.5 and 2.5 both go to 2.
TEST(Mathf, RoundsHalvesToEven) {
  struct Case { float in; int out; } cases[] = {
      {0.5f, 0}, {1.5f, 2}, {2.5f, 2}, {3.5f, 4}, {-0.5f, 0}, {-1.5f, -2}, {2.4f, 2}, {2.6f, 3}, {2.8f, 3}};
  for (auto c : cases) EXPECT_EQ(mathf::RoundToInt(c.in), c.out) << c.in;
}

TEST(Quaternion, YawTurnsForwardTowardRight) {
  Vector3 v = Quaternion::Euler(0, 90, 0) * Vector3::Forward();
  EXPECT_NEAR(v.x, 1, 1e-5);
  EXPECT_NEAR(v.z, 0, 1e-5);
}

TEST(Quaternion, EulerAnglesReadBackInZeroTo360) {
  Vector3 cases[] = {{10, 20, 30}, {-10, -20, -30}, {80, 200, 350}, {0, 359, 0}, {45, 0, 0}};
  for (Vector3 e : cases) {
    Vector3 back = Quaternion::Euler(e).EulerAngles();
    for (float a : {back.x, back.y, back.z}) {
      EXPECT_GE(a, 0.0f);
      EXPECT_LT(a, 360.0f);
    }
    // Compares the rotations rather than the angles, because different Euler triples can describe
    // the same rotation.
    EXPECT_NEAR(Quaternion::Angle(Quaternion::Euler(back), Quaternion::Euler(e)), 0, 0.05f) << e;
  }
  Vector3 back = Quaternion::Euler(-10, -20, -30).EulerAngles();
  EXPECT_NEAR(back.x, 350, 1e-3);
  EXPECT_NEAR(back.y, 340, 1e-3);
  EXPECT_NEAR(back.z, 330, 1e-3);
}

TEST(Quaternion, LookRotationPointsForwardAlongTarget) {
  // Normalized because the rotated forward vector has length 1 and is compared with dir by
  // distance.
  Vector3 dir = Vector3{3, 1, -2}.Normalized();
  Vector3 f = Quaternion::LookRotation(dir) * Vector3::Forward();
  EXPECT_NEAR(Vector3::Distance(f, dir), 0, 1e-5);
  Vector3 up = Quaternion::LookRotation(dir) * Vector3::Up();
  EXPECT_GT(up.y, 0);
}

TEST(Random, IntegerRangeExcludesTopAndRealRangeIncludesIt) {
  random::Generator g(7);
  bool sawTop = false;
  for (int i = 0; i < 10000; ++i) {
    int v = g.RangeInt(0, 3);
    ASSERT_GE(v, 0);
    ASSERT_LT(v, 3);
    // Shows that 2, the highest value allowed, does occur.
    sawTop |= v == 2;
    float f = g.RangeFloat(1, 2);
    ASSERT_GE(f, 1);
    ASSERT_LE(f, 2);
  }
  EXPECT_TRUE(sawTop);
  random::Generator a(42), b(42);
  for (int i = 0; i < 10; ++i) EXPECT_EQ(a.Next(), b.Next());
}
