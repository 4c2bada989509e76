#pragma once
// The frame loop of the executable: steps the world, drains the main-thread dispatch queue,
// paces frames, and ends the run on a frame count, a time limit or a quit request.
//
// Headless, every frame lasts exactly the given frame time (a virtual clock), as fast as the
// machine allows unless paced to the wall clock. Interactively the measured frame time is
// clamped to 0.1 s (the world caps physics at 5 steps per frame).

#include <functional>

#include "engine/core/world.h"
#include "engine/runtime/command_line.h"

namespace engine::runtime {

// Set by SIGINT, SIGTERM and SIGHUP (quit_signals.h) and by the window's close button: the loop
// ends after this frame.
void RequestQuit();
bool QuitRequested();

class Runner {
 public:
  explicit Runner(World& world) : world_(world) {}
  // Runs until the options end it; delivers the quit event at the end. Returns the exit code.
  int Run(const CommandLine& options);
  // Called before every frame (input polling, window events).
  void SetBeforeFrame(std::function<void()> hook) { beforeFrame_ = std::move(hook); }

 private:
  World& world_;
  std::function<void()> beforeFrame_;
};

}  // namespace engine::runtime
