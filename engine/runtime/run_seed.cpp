/*
 * Picks one seed from three sources in order of priority, --seed, the --replay recording, then the
 * clock, and hands it to the global generator. Both options are read as game options, so the
 * grammar given to Parse must declare them.
 */
#include "engine/runtime/run_seed.h"

#include <chrono>
#include <cstdlib>
#include <string>

#include "engine/core/log.h"
#include "engine/input/input_script.h"
#include "engine/math/random.h"

namespace engine::runtime {
namespace {

uint32_t ClockSeed() {
  const auto now = std::chrono::system_clock::now().time_since_epoch();
  const auto ticks = static_cast<uint64_t>(std::chrono::duration_cast<std::chrono::nanoseconds>(now).count());
  // Folds the upper half into the lower so that both affect the seed: 0x0000000200000005 gives 5 ^
  // 2 = 7.
  return static_cast<uint32_t>(ticks ^ (ticks >> 32));
}

std::optional<uint32_t> RecordedSeed(const CommandLine& options) {
  std::optional<std::string> replay = options.Option("--replay");
  if (!replay) return std::nullopt;
  std::optional<input::InputScript> script = input::InputScript::Load(*replay);
  // Empty when the recording cannot be loaded or holds no seed; SeedRun then falls back to the
  // clock.
  return script ? script->seed : std::nullopt;
}

}  // namespace

uint32_t SeedRun(const CommandLine& options) {
  uint32_t seed = 0;
  if (std::optional<std::string> given = options.Option("--seed")) {
    seed = static_cast<uint32_t>(std::strtoul(given->c_str(), nullptr, 10));
  } else if (std::optional<uint32_t> recorded = RecordedSeed(options)) {
    seed = *recorded;
    log::Info("random: seed " + std::to_string(seed) + " (the recording's)");
  } else {
    seed = ClockSeed();
    log::Info("random: seed " + std::to_string(seed) + " (from the clock; --seed " + std::to_string(seed) +
              " plays this run again)");
  }
  random::Seed(seed);
  return seed;
}

}  // namespace engine::runtime
