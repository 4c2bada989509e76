#pragma once
// The signals that end the game the way the window's close button does: the frame loop stops
// after the current frame and the quit event runs, so the save is written.
//   SIGINT   Ctrl+C in the terminal
//   SIGTERM  a session ending, `kill`
//   SIGHUP   the terminal the game was started from closing
// SIGPIPE is ignored: a log pipe whose reader went away (`hunter | tee` with tee gone) must not
// kill the game before it saves; the failed write is simply lost.

namespace engine::runtime {

// Installs the handlers for the rest of the process; they call RequestQuit (runner.h).
void InstallQuitSignals();

}  // namespace engine::runtime
