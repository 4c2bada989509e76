#pragma once
// Every file the game writes, each as a StateWriter (kill_loop.h): how the game writes a newer
// state of it, and how the next start reads it back. The files live in the persistent data
// directory (and the cache folder) in force when the writer runs.

#include <vector>

#include "reliability/kill_loop.h"

namespace reliability {

// The save and its backup, the stored settings, the cross-promotion record, the attribution
// outbox and state, the device id, a navigation mesh in the cache and a recorded run.
std::vector<StateWriter> GameStateWriters();

}  // namespace reliability
