#pragma once
// The stage's star rule, shared by the battle HUD, the success screen, the stage list and the
// event log. A stage is scored against its goal (the spawner's sumAttack); three stars mark
// 40 %, 60 % and 80 % of it, and the third star wins the stage.
//
// During a stage a star is earned when the score bar's fill is strictly above its threshold,
// so a score of exactly 40 % earns nothing yet. The success screen recounts from the score
// with inclusive thresholds. Both only ever see a rising score, so the counts agree on a win.

#include <array>

namespace core::star_rule {

inline constexpr int kStarCount = 3;
// Fractions of the goal for stars 1, 2 and 3.
inline constexpr std::array<float, kStarCount> kStarThresholds{0.4f, 0.6f, 0.8f};

// nowScore / sumAttack as a float division. A goal of 0 or less has no progress to show:
// the answer is 0, so such a stage never fills its bar nor wins by score.
float Progress(int nowScore, int sumAttack);

// Stars shown by a bar filled to barFill (0..1, may exceed 1): thresholds strictly below it.
int StarsForBarFill(float barFill);

// Stars recorded on success for progress p: 1 for 0.4 <= p < 0.6, 2 for 0.6 <= p < 0.8,
// 3 for p >= 0.8 (a score above the goal included), otherwise 0.
int StarsOnSuccess(float progress);

// The score printed under star mark i (0, 1, 2): (0.4 + 0.2 i) * sumAttack, rounded to the
// nearest integer with halves to even. A goal of 7 reads 3, 4, 6.
int GoalMark(int sumAttack, int i);
std::array<int, kStarCount> GoalMarks(int sumAttack);

}  // namespace core::star_rule
