/*
 * Checks the points of a falling trajectory and how they are paired into dashes. Points starts at
 * the given position and adds steps until their summed length reaches maxLength, and DashSegments
 * joins the points two by two, leaving gaps between the pairs. The limits matter most here,
 * because a trajectory that gains no length or has no maximum must still end.
 */
#include "hunt/geometry/parabola_trajectory.h"

#include <gtest/gtest.h>

#include <limits>

using engine::Vector3;
using hunt::DashSegments;
using hunt::ParabolaTrajectory;

TEST(ParabolaTrajectory, StepsForwardAndDropsMoreEachStep) {
  ParabolaTrajectory trajectory;  // gravity 0.13, maxLength 50
  std::vector<Vector3> points = trajectory.Points({1, 10, 0}, {0, 0, 1});
  ASSERT_GE(points.size(), 3u);
  EXPECT_EQ(points[0], (Vector3{1, 10, 0}));
  EXPECT_NEAR(points[1].z, 0.2f, 1e-6f);
  // The drop grows by gravity * 0.1 per step: 0.013 in the first step and 0.026 in the second, so
  // the second point is 0.039 below the start.
  EXPECT_NEAR(points[1].y, 10 - 0.013f, 1e-5f);
  EXPECT_NEAR(points[2].z, 0.4f, 1e-6f);
  EXPECT_NEAR(points[2].y, 10 - 0.013f - 0.026f, 1e-5f);
  for (const Vector3& p : points) EXPECT_EQ(p.x, 1);
}

TEST(ParabolaTrajectory, KeepsTheStepThatReachesTheMaximumLength) {
  for (float gravity : {0.13f, 0.0f, 1.0f}) {
    ParabolaTrajectory trajectory;
    trajectory.gravity = gravity;
    trajectory.maxLength = 49.9f;  // not a whole number of flat steps, so rounding cannot decide
    std::vector<Vector3> points = trajectory.Points({0, 0, 0}, {1, 0, 0});
    float all = 0, allButLast = 0;
    for (size_t i = 1; i < points.size(); ++i) {
      float step = Vector3::Distance(points[i - 1], points[i]);
      all += step;
      if (i + 1 < points.size()) allButLast += step;
    }
    // Together these two conditions fix the end: the last step is the one that reaches the limit,
    // neither one too few nor one too many.
    EXPECT_GE(all, trajectory.maxLength) << gravity;
    EXPECT_LT(allButLast, trajectory.maxLength) << gravity;
  }
  ParabolaTrajectory flat;
  flat.gravity = 0;
  flat.maxLength = 0.9f;
  // Four steps give 0.8, still below 0.9, so a fifth is taken; with the start that makes six
  // points.
  EXPECT_EQ(flat.Points({0, 0, 0}, {0, 0, 1}).size(), 6u);  // five steps of 0.2
}

TEST(ParabolaTrajectory, DegenerateSettingsEndTheTrajectory) {
  ParabolaTrajectory still;
  still.gravity = 0;
  EXPECT_EQ(still.Points({0, 0, 0}, {0, 0, 0}).size(), 1u);  // no step ever has length

  ParabolaTrajectory none;
  none.maxLength = 0;
  EXPECT_EQ(none.Points({0, 0, 0}, {0, 0, 1}).size(), 1u);

  ParabolaTrajectory endless;
  endless.gravity = 0;
  endless.maxLength = std::numeric_limits<float>::infinity();
  // The length never reaches an infinite maximum, so the cap on the number of points is what ends
  // the loop. The start counts towards it.
  EXPECT_EQ(endless.Points({0, 0, 0}, {0, 0, 1}).size(), static_cast<size_t>(ParabolaTrajectory::kMaxPoints));
}

TEST(ParabolaTrajectory, PointsPairIntoDashesAndAnUnpairedLastPointDrawsNothing) {
  std::vector<Vector3> points{{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {3, 0, 0}, {4, 0, 0}};
  std::vector<hunt::DashSegment> dashes = DashSegments(points);
  ASSERT_EQ(dashes.size(), 2u);
  EXPECT_EQ(dashes[0].from, points[0]);
  EXPECT_EQ(dashes[0].to, points[1]);
  EXPECT_EQ(dashes[1].from, points[2]);
  EXPECT_EQ(dashes[1].to, points[3]);
  points.pop_back();
  EXPECT_EQ(DashSegments(points).size(), 2u);
  EXPECT_TRUE(DashSegments({{0, 0, 0}}).empty());
  EXPECT_TRUE(DashSegments({}).empty());
}
