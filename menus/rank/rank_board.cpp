/*
 * Converts between board rows, star totals and places in 64-bit integer arithmetic, with one
 * rounding helper shared by both directions so that they settle halves alike.
 */
#include "menus/rank/rank_board.h"

namespace menus::rank_board {
namespace {

// numerator / denominator (both >= 0, denominator > 0), rounded halves to even.
int64_t RoundedQuotient(int64_t numerator, int64_t denominator) {
  const int64_t whole = numerator / denominator;
  // Comparing twice the remainder with the denominator detects a half exactly: 5 / 2 has whole 2,
  // which is even, and stays 2, while 7 / 2 has whole 3 and becomes 4.
  const int64_t twiceRest = 2 * (numerator % denominator);
  if (twiceRest > denominator || (twiceRest == denominator && whole % 2 != 0)) return whole + 1;
  return whole;
}

}  // namespace

int StarsOfRow(int64_t index, int totalRank) {
  if (totalRank <= 0 || index < 0) return 0;
  return static_cast<int>(RoundedQuotient(kStarsForFirstPlace * index, totalRank));
}

int PlaceOfStars(int stars, int totalRank) {
  // Negative stars count as 0, which gives the last place. With 100 places, 7500 stars climb 50
  // and give place 50.
  const int64_t climbed = RoundedQuotient(static_cast<int64_t>(stars < 0 ? 0 : stars) * totalRank, kStarsForFirstPlace);
  const int64_t place = totalRank - climbed;
  return place <= 0 ? 1 : static_cast<int>(place);
}

float RowOffset(int place) {
  // The results for places 1 to 4 are 700, 630, 560 and 480; for place 1 that is 80 x 4 + 380. The
  // default case does not use this value.
  const float above = static_cast<float>(80 * (5 - place));
  switch (place) {
    case 1:
      return above + 380;
    case 2:
      return above + 390;
    case 3:
    case 4:
      return above + 400;
    default:
      return 400;
  }
}

}  // namespace menus::rank_board
