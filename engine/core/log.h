#pragma once
// The engine's log: three levels, a global switch, and sinks that see every line.
//
// Lines go to standard error ("[info] ...", "[warning] ...", "[error] ..."), unless the
// switch is off. Sinks (the in-game log viewer, tests that capture lines) receive every
// line whose level passes the switch. Thread-safe: worker threads may log.
// Convention for messages: "module: what (value)".

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine::log {

enum class Level { Info, Warning, Error };

void Info(std::string_view message);
void Warning(std::string_view message);
void Error(std::string_view message);
void Write(Level level, std::string_view message);

// The global switch; when off, nothing is written or passed to sinks.
void SetEnabled(bool enabled);
bool Enabled();
// Whether lines also go to standard error (on by default; tests may turn it off).
void SetEchoToStderr(bool echo);

using Sink = std::function<void(Level, std::string_view)>;
// Returns an id for RemoveSink. Sinks are called on the logging thread, under the log's lock:
// a sink must not log.
int AddSink(Sink sink);
// The same, but the sink is first handed the lines kept since the program started (the latest
// kHistoryLines of them, oldest first), so a log viewer made late still shows the start-up; no
// line is missed or handed twice.
constexpr int kHistoryLines = 1000;
int AddSinkWithHistory(Sink sink);
void RemoveSink(int id);

const char* LevelName(Level level);

// Collects lines while alive; for tests and for code that must report what was logged.
class Capture {
 public:
  Capture();
  ~Capture();
  Capture(const Capture&) = delete;
  Capture& operator=(const Capture&) = delete;

  struct Line {
    Level level;
    std::string text;
  };
  std::vector<Line> Lines() const;
  // Whether any line contains the fragment (at any level, or at the given level).
  bool Contains(std::string_view fragment) const;
  bool Contains(Level level, std::string_view fragment) const;
  int Count(std::string_view fragment) const;
  void Clear();

 private:
  int id_;
  struct State;
  std::shared_ptr<State> state_;
};

}  // namespace engine::log
