#pragma once
// fish_state: how a bird or fish is moving (BirdBase::staten). Only swim, moveToPlayer,
// moveOutPlayer and die are ever entered; the numbers are the game's own.

namespace hunt {

enum class fish_state : int {
  swim = 0,
  run = 1,
  moveToPlayer = 2,
  moveOutPlayer = 3,
  hitPlayer = 4,
  die = 5,
};

}  // namespace hunt
