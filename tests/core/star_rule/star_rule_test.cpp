/*
 * Tests the star arithmetic: a score and goal become a progress ratio, which is turned into stars
 * by one rule during play and another on success. The two differ only at the 40, 60 and 80 percent
 * thresholds, which are exclusive during play and inclusive at the end. Goal marks express the
 * same percentages as whole scores.
 */
#include "core/star_rule.h"

#include <gtest/gtest.h>

namespace star_rule = core::star_rule;

TEST(StarRule, GoalMarksAreFortySixtyAndEightyPercentRoundedToNearest) {
  struct Case {
    int goal;
    // For a goal of 7 the exact marks are 2.8, 4.2 and 5.6, which round to 3, 4 and 6; a goal of 1
    // gives 0.4, 0.6 and 0.8, so 0, 1 and 1.
    std::array<int, 3> marks;
  } cases[] = {
      {250, {100, 150, 200}}, {7, {3, 4, 6}}, {15, {6, 9, 12}}, {10, {4, 6, 8}},
      {1, {0, 1, 1}},         {3, {1, 2, 2}}, {0, {0, 0, 0}},   {1000003, {400001, 600002, 800002}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(star_rule::GoalMarks(c.goal), c.marks) << c.goal;
    for (int i = 0; i < 3; ++i)
      EXPECT_EQ(star_rule::GoalMark(c.goal, i), c.marks[i]) << c.goal << " mark " << i;
  }
}

TEST(StarRule, DuringAStageAStarNeedsTheBarStrictlyAboveItsThreshold) {
  struct Case {
    float fill;
    int stars;
  } cases[] = {{0, 0},    {0.4f, 0},    {0.4001f, 1}, {0.6f, 1}, {0.6001f, 2},
               {0.8f, 2}, {0.8001f, 3}, {1, 3},       {1.7f, 3}, {-0.2f, 0}};
  for (const Case& c : cases) EXPECT_EQ(star_rule::StarsForBarFill(c.fill), c.stars) << c.fill;
  EXPECT_EQ(star_rule::StarsForBarFill(star_rule::Progress(40, 100)), 0);  // exactly 40 % of the goal
  EXPECT_EQ(star_rule::StarsForBarFill(star_rule::Progress(41, 100)), 1);
}

// 4 of 10 and 2 of 5 both land exactly on 40 percent and earn a star here, where the bar rule
// would give none.
TEST(StarRule, OnSuccessTheThresholdsAreInclusive) {
  struct Case {
    int score, goal, stars;
  } cases[] = {
      {0, 10, 0},   {3, 10, 0},   {4, 10, 1},  {5, 10, 1},   {6, 10, 2},   {7, 10, 2},
      {8, 10, 3},   {10, 10, 3},  {25, 10, 3}, {40, 100, 1}, {59, 100, 1}, {60, 100, 2},
      {79, 100, 2}, {80, 100, 3}, {2, 5, 1},   {3, 5, 2},    {4, 5, 3},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(star_rule::StarsOnSuccess(star_rule::Progress(c.score, c.goal)), c.stars)
        << c.score << "/" << c.goal;
  }
}

// Sweeps every score from zero to twice the goal, for goals 1 to 400: the recorded stars never
// fall below those shown during play, and three shown means three recorded.
TEST(StarRule, AWonStageAlwaysSavesThreeStars) {
  for (int goal = 1; goal <= 400; ++goal) {
    for (int score = 0; score <= 2 * goal; ++score) {
      float p = star_rule::Progress(score, goal);
      int during = star_rule::StarsForBarFill(p);
      int recorded = star_rule::StarsOnSuccess(p);
      ASSERT_GE(recorded, during) << score << "/" << goal;
      if (during == 3) {
        ASSERT_EQ(recorded, 3) << score << "/" << goal;
      }
    }
  }
}

// Integer division would make 1/3 zero. Progress is not capped at 1, and a zero or negative goal
// yields 0 instead of dividing.
TEST(StarRule, ProgressIsAFloatDivisionAndZeroWithoutAPositiveGoal) {
  EXPECT_FLOAT_EQ(star_rule::Progress(1, 3), 1.0f / 3.0f);
  EXPECT_FLOAT_EQ(star_rule::Progress(30, 20), 1.5f);
  EXPECT_EQ(star_rule::Progress(5, 0), 0.0f);
  EXPECT_EQ(star_rule::Progress(0, 0), 0.0f);
  EXPECT_EQ(star_rule::Progress(5, -10), 0.0f);
  EXPECT_EQ(star_rule::StarsOnSuccess(star_rule::Progress(5, 0)), 0);
}
