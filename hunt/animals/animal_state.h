#pragma once
// AnimalState: where an animal's behaviour stands, shared by ground animals, birds and fish.
// The numbers are part of the game's vocabulary (logs, saved diagnostics): keep them.

namespace hunt {

enum class AnimalState : int {
  wander = 0,
  flee = 1,
  runtoattack = 2,
  attacking = 3,
  die = 4,
  still = 5,
  run = 6,
  attacked = 7,
};

// "wander", "flee", ... for log lines.
const char* ToString(AnimalState state);

}  // namespace hunt
