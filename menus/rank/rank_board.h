#pragma once
// The leaderboard's arithmetic: the board has totalRank places; row i (0 at the top) stands
// for place totalRank - i with 15000 x i / totalRank stars, and a player with S stars in all
// stages holds place totalRank - S x totalRank / 15000 (1 at best: 15,000 stars reach the
// top). Both round to the nearest whole number, halves to the even one, computed exactly (no
// floating-point error decides a half).

#include <cstdint>

namespace menus::rank_board {

inline constexpr int kStarsForFirstPlace = 15000;

// The stars shown on row index of a board of totalRank places.
int StarsOfRow(int64_t index, int totalRank);
// The place of a player with stars.
int PlaceOfStars(int stars, int totalRank);
// How far below the board's top the player's own row stands for place: 400 from place 5 on,
// and higher places lower down, where the board cannot scroll any further (700 for place 1).
float RowOffset(int place);

}  // namespace menus::rank_board
