#pragma once
// The seed of a run's random generator (the animals' choices), chosen so that every run can be
// repeated and no two plain launches play alike:
//   --seed S         S (decimal);
//   --replay FILE    the seed the recording was made with, when it kept one;
//   otherwise        one taken from the clock, logged as "random: seed S (from the clock)".
//
//   const uint32_t seed = runtime::SeedRun(options);   // seeds the generator
//   input.StartRecording(file, seed);                  // a recording keeps it for its replay

#include <cstdint>

#include "engine/runtime/command_line.h"

namespace engine::runtime {

// Seeds the global generator (engine/math/random.h) and returns the seed used.
uint32_t SeedRun(const CommandLine& options);

}  // namespace engine::runtime
