/*
 * Times one child's writes, then forks and kills a child per round and compares the files with
 * what that child reported. Run() calls MeasureWrites() first, which also leaves the first states
 * on the disk, and draws each kill's delay from the times it returns. KillChild() waits for the
 * set-up report, sleeps, kills, reaps and drains the pipe. After the fork, parent and child share
 * only the pipe and the files, so the state number Run() carries from round to round comes from
 * reading the files back.
 */
#include "reliability/kill_loop.h"

#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <optional>
#include <random>

#include "engine/core/log.h"

namespace reliability {

namespace {

using Clock = std::chrono::steady_clock;

// A child that reports nothing for this long is stuck (or every write of it fails).
constexpr int kReportTimeoutMs = 20000;

// Reads one report; false at the end of the pipe (the child is gone) or after the time-out.
bool ReadReport(int fd, int32_t& value, int timeoutMs = kReportTimeoutMs) {
  char* out = reinterpret_cast<char*>(&value);
  size_t got = 0;
  // A read may bring only part of the value, so the loop goes on from got until all four bytes are
  // in; the time-out applies to each wait, not to the whole report.
  while (got < sizeof value) {
    pollfd wait{fd, POLLIN, 0};
    if (::poll(&wait, 1, timeoutMs) != 1) return false;
    ssize_t n = ::read(fd, out + got, sizeof value - got);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    got += static_cast<size_t>(n);
  }
  return true;
}

// Four bytes are below PIPE_BUF, so a report enters the pipe whole or not at all, and a kill
// cannot leave half of one.
void Report(int fd, int32_t value) { (void)!::write(fd, &value, sizeof value); }

// The child's whole life: it writes for ever, and reports being set up (0) and every completed
// write.
[[noreturn]] void ChildMain(const StateWriter& writer, int from, int fd) {
  ::signal(SIGPIPE, SIG_IGN);
  // A full disk makes every write fail with a logged line; the parent only wants the states.
  engine::log::SetEchoToStderr(false);
  writer.writeForever(from, [fd](int k) { Report(fd, k); });
  ::_exit(99);  // writeForever must not return
}

std::string Describe(int status) {
  if (WIFSIGNALED(status)) return "killed by signal " + std::to_string(WTERMSIG(status));
  return "exited with " + std::to_string(WEXITSTATUS(status));
}

}  // namespace

int KillsFromEnvironment(int fallback) {
  const char* text = std::getenv("HUNTER_KILLS");
  const int kills = text ? std::atoi(text) : 0;
  return kills > 0 ? kills : fallback;
}

KillLoop::KillLoop(StateWriter writer, KillLoopOptions options)
    : writer_(std::move(writer)), options_(std::move(options)) {}

KillLoop::Round KillLoop::KillChild(int from, int delayMicros) {
  Round round;
  int pipeEnds[2];
  if (::pipe(pipeEnds) != 0) return round;
  const pid_t child = ::fork();
  if (child == 0) {
    ::close(pipeEnds[0]);
    ChildMain(writer_, from, pipeEnds[1]);
  }
  ::close(pipeEnds[1]);
  int32_t value = 0;
  const bool alive = child > 0 && ReadReport(pipeEnds[0], value);  // set up
  if (alive && delayMicros > 0) ::usleep(static_cast<useconds_t>(delayMicros));
  // The guard matters after a failed fork: kill(-1, SIGKILL) would signal every process this user
  // may signal.
  if (child > 0) ::kill(child, SIGKILL);
  int status = 0;
  // Reaping comes before the draining, so no report can arrive after the last one read. The
  // time-out of 0 is then enough: what is left is already in the pipe, followed by its end.
  if (child > 0) ::waitpid(child, &status, 0);
  while (ReadReport(pipeEnds[0], value, 0)) round.lastReported = value, ++round.reports;
  ::close(pipeEnds[0]);
  // SIGKILL does not change the status of a child that has already ended, so any other status
  // means it ended by itself.
  round.died = child <= 0 || !WIFSIGNALED(status) || WTERMSIG(status) != SIGKILL;
  round.death = child <= 0 ? "fork failed" : Describe(status);
  return round;
}

std::optional<KillLoop::Timing> KillLoop::MeasureWrites() {
  constexpr int kWrites = 5;
  int pipeEnds[2];
  if (::pipe(pipeEnds) != 0) return std::nullopt;
  const pid_t child = ::fork();
  if (child == 0) {
    ::close(pipeEnds[0]);
    ChildMain(writer_, 1, pipeEnds[1]);
  }
  ::close(pipeEnds[1]);
  auto micros = [](Clock::duration d) {
    return std::max<int>(1,
                         static_cast<int>(std::chrono::duration_cast<std::chrono::microseconds>(d).count()));
  };
  int32_t value = 0;
  bool alive = child > 0 && ReadReport(pipeEnds[0], value);
  const Clock::time_point ready = Clock::now();
  alive = alive && ReadReport(pipeEnds[0], value);
  const Clock::time_point first = Clock::now();
  // If the first write takes 900 µs and the next five 2000 µs together, the result is {900, 400},
  // and Run() draws delays from 0 to 1700 µs.
  for (int i = 0; alive && i < kWrites; ++i) alive = ReadReport(pipeEnds[0], value);
  const Clock::time_point end = Clock::now();
  if (child > 0) ::kill(child, SIGKILL), ::waitpid(child, nullptr, 0);
  ::close(pipeEnds[0]);
  if (!alive) return std::nullopt;
  return Timing{micros(first - ready), micros(end - first) / kWrites};
}

KillLoop::Outcome KillLoop::Run() {
  Outcome outcome;
  const std::optional<Timing> timing = MeasureWrites();
  if (!timing) {
    outcome.failure = "a first child completed no writes";
    return outcome;
  }
  engine::platform::Result<int> first = writer_.read(0);
  if (!first) {
    outcome.failure = "the files do not read after the first writes (" + first.Message() + ")";
    return outcome;
  }
  int last = *first;
  std::mt19937 random(options_.seed);
  // Kills land anywhere in the child's first write (slower: its memory is still shared with the
  // parent's) and the two after it.
  std::uniform_int_distribution<int> delay(0, timing->firstWriteMicros + 2 * timing->writeMicros);
  for (int kill = 0; kill < options_.kills; ++kill) {
    if (options_.beforeChild) options_.beforeChild(kill);
    const Round round = KillChild(last + 1, delay(random));
    const std::string where = "kill " + std::to_string(kill + 1) + ": ";
    if (round.died) {
      outcome.failure = where + "the writing child died on its own (" + round.death + ")";
      return outcome;
    }
    outcome.writesCompleted += round.reports;
    // A child killed before its first report leaves lastReported at 0; the state read in the round
    // before is then still the lower bound.
    const int completed = std::max(last, round.lastReported);
    engine::platform::Result<int> state = writer_.read(completed);
    if (!state) {
      outcome.failure = where + "the files do not read (" + state.Message() + ")";
      return outcome;
    }
    // With write 12 reported, 12 and 13 both pass, since the kill may fall between write 13 and
    // its report. If 13 is found, the next child starts at 14.
    if (*state < completed || *state > completed + 1) {
      outcome.failure = where + "the files hold state " + std::to_string(*state) + " after write " +
                        std::to_string(completed) + " completed";
      return outcome;
    }
    last = *state;
    outcome.lastState = last;
    ++outcome.killsSurvived;
  }
  return outcome;
}

}  // namespace reliability
