/*
 * Runs the world frame by frame until a quit request, the frame limit or the time limit ends the
 * loop. Each frame runs the hook, then the main-thread queue, then the world's step, so the step
 * sees what the first two changed. The quit event follows the loop whichever way it ended.
 */
#include "engine/runtime/runner.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <thread>

#include "engine/core/log.h"
#include "engine/net/http_pump.h"
#include "engine/platform/dispatch_queue.h"
#include "engine/runtime/quit_signals.h"

namespace engine::runtime {

namespace {

std::atomic<bool> gQuit{false};
static_assert(std::atomic<bool>::is_always_lock_free, "the quit signals set it from a handler");

using Clock = std::chrono::steady_clock;

double SecondsSince(Clock::time_point start) {
  return std::chrono::duration<double>(Clock::now() - start).count();
}

}  // namespace

void RequestQuit() { gQuit = true; }
bool QuitRequested() { return gQuit; }

int Runner::Run(const CommandLine& options) {
  InstallQuitSignals();
  const Clock::time_point start = Clock::now();
  Clock::time_point last = start;
  const bool paced = !options.headless || options.realtime;
  world_.GetSystem<net::HttpPump>();
  long frame = 0;
  while (!gQuit) {
    // Checked before the frame, so a limit of 0 runs none but still sends the quit event.
    if (options.frames >= 0 && frame >= options.frames) break;
    if (options.seconds >= 0 && SecondsSince(start) >= options.seconds) break;
    if (beforeFrame_) beforeFrame_();
    platform::DispatchQueue::Main().Drain();
    float dt = options.frameTime;
    if (!options.headless) {
      Clock::time_point now = Clock::now();
      // After a 3 s stall the world advances by 0.1 s instead of jumping ahead.
      dt = std::clamp(static_cast<float>(std::chrono::duration<double>(now - last).count()), 0.0f, 0.1f);
      last = now;
    }
    world_.Step(dt);
    ++frame;
    if (paced) {
      int fps = std::max(1, world_.Time().targetFrameRate);
      // Due times count from the start, not from the previous frame, so sleep errors do not add
      // up. Headless with dt 0.02, frame 100 is due at 2 s; a late frame's due time has passed and
      // it does not sleep.
      Clock::time_point due =
          start + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(
                      static_cast<double>(frame) / (options.headless ? 1.0 / dt : fps)));
      std::this_thread::sleep_until(due);
    }
  }
  world_.SendApplicationQuit();
  log::Info("runner: ran " + std::to_string(frame) + " frames");
  return 0;
}

}  // namespace engine::runtime
