/*
 * Maps an animal's state to a constant string, so callers may keep the pointer and must not free
 * it.
 */
#include "hunt/animals/animal_state.h"

namespace hunt {

const char* ToString(AnimalState state) {
  switch (state) {
    case AnimalState::wander:
      return "wander";
    case AnimalState::flee:
      return "flee";
    case AnimalState::runtoattack:
      return "runtoattack";
    case AnimalState::attacking:
      return "attacking";
    case AnimalState::die:
      return "die";
    case AnimalState::still:
      return "still";
    case AnimalState::run:
      return "run";
    case AnimalState::attacked:
      return "attacked";
  }
  // Reached only by a number outside the enumerators, such as 9 cast to AnimalState.
  return "unknown";
}

}  // namespace hunt
