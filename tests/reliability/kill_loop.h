#pragma once
// The kill loop: a child process writes one of the game's files over and over, each write a
// newer state; the parent kills it with SIGKILL at a random moment, then reads what the disk
// holds, as the next start of the game would.
//
//   KillLoop loop(writer, {.kills = 100, .seed = 7});
//   KillLoop::Outcome outcome = loop.Run();   // stops at the first kill that broke a promise
//
// The promise checked after every kill: the files read, and the state they hold is no older
// than the last write the child saw completed (and no newer than the one it was making).
// The child numbers its writes 1, 2, 3 ... and reports each completed one through a pipe; a
// kill between a write and its report leaves one write more than reported, never less.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "engine/platform/result.h"

namespace reliability {

struct StateWriter {
  const char* name;
  // In the child: loads what it writes and calls completed(0) (kills come after it), then
  // writes states from, from + 1, ... for ever, calling completed(k) once write k has returned
  // success. A write that fails (a full disk) is not reported and the next state is tried.
  // Never returns.
  std::function<void(int from, const std::function<void(int)>& completed)> writeForever;
  // In the parent, after a kill: the state the files hold (as the game reads them), or why
  // they do not read. last: the last completed write (0 before any).
  std::function<engine::platform::Result<int>(int last)> read;
};

struct KillLoopOptions {
  int kills = 100;
  uint32_t seed = 1;
  // Called before each child starts (the full-disk loop sets the free space here).
  std::function<void(int kill)> beforeChild;
};

class KillLoop {
 public:
  KillLoop(StateWriter writer, KillLoopOptions options);

  struct Outcome {
    int killsSurvived = 0;    // kills after which every file read and no state went back
    int writesCompleted = 0;  // by every child together
    int lastState = 0;        // the state the files held after the last kill
    std::string failure;      // the first broken promise; empty when every kill was survived
  };
  Outcome Run();

 private:
  struct Round {
    int lastReported = 0;  // the last completed write the child reported (0: none)
    int reports = 0;       // completed writes it reported
    bool died = false;     // it ended before the kill (a crash, a sanitizer's report)
    std::string death;     // how it ended
  };
  // Starts a child writing from state from, waits until it has set up, and kills it
  // delayMicros later.
  Round KillChild(int from, int delayMicros);
  struct Timing {
    int firstWriteMicros;  // from the child's set-up to its first completed write
    int writeMicros;       // each write after it
  };
  // Measured in a first child, which writes the first states.
  std::optional<Timing> MeasureWrites();

  StateWriter writer_;
  KillLoopOptions options_;
};

// The kills each loop makes: HUNTER_KILLS from the environment (the long form sets 1000), or
// fallback.
int KillsFromEnvironment(int fallback);

}  // namespace reliability
