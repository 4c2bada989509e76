#include "engine/runtime/quit_signals.h"

#include <csignal>

#include "engine/runtime/runner.h"

namespace engine::runtime {

namespace {

void OnQuitSignal(int) { RequestQuit(); }  // only stores an atomic flag: safe in a handler

}  // namespace

void InstallQuitSignals() {
  struct sigaction quit {};
  quit.sa_handler = OnQuitSignal;
  sigemptyset(&quit.sa_mask);
  for (int signal : {SIGINT, SIGTERM, SIGHUP}) sigaction(signal, &quit, nullptr);
  struct sigaction ignore {};
  ignore.sa_handler = SIG_IGN;
  sigemptyset(&ignore.sa_mask);
  sigaction(SIGPIPE, &ignore, nullptr);
}

}  // namespace engine::runtime
