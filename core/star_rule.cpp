/*
 * Turns a score and a goal into progress, star counts and printed marks, with functions that keep
 * no state between calls.
 */
#include "core/star_rule.h"

#include "engine/math/mathf.h"

namespace core::star_rule {

float Progress(int nowScore, int sumAttack) {
  if (sumAttack <= 0) return 0;
  return static_cast<float>(nowScore) / static_cast<float>(sumAttack);
}

int StarsForBarFill(float barFill) {
  int stars = 0;
  for (float threshold : kStarThresholds) {
    // Strict here, inclusive in StarsOnSuccess: a value equal to the 0.6 threshold gives 1 star
    // here and 2 there.
    if (barFill > threshold) ++stars;
  }
  return stars;
}

int StarsOnSuccess(float progress) {
  int stars = 0;
  for (float threshold : kStarThresholds) {
    if (progress >= threshold) ++stars;
  }
  return stars;
}

int GoalMark(int sumAttack, int i) {
  // In double, so that large goals keep their exact marks.
  return static_cast<int>(engine::mathf::RoundHalfEven((0.4 + 0.2 * i) * sumAttack));
}

std::array<int, kStarCount> GoalMarks(int sumAttack) {
  return {GoalMark(sumAttack, 0), GoalMark(sumAttack, 1), GoalMark(sumAttack, 2)};
}

}  // namespace core::star_rule
