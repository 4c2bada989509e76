/*
 * Passes each line through Write, which echoes it, keeps it in a bounded history and hands it to
 * the sinks, all under the registry's one mutex. Adding and removing sinks takes the same mutex,
 * so the sink list can't change during a delivery. Capture is a sink that stores lines in a state
 * of its own, under a second mutex.
 */
#include "engine/core/log.h"

#include <atomic>
#include <cstdio>
#include <deque>
#include <map>
#include <memory>
#include <mutex>

namespace engine::log {

namespace {

struct Registry {
  std::mutex mutex;
  std::map<int, Sink> sinks;
  int nextId = 1;
  std::deque<std::pair<Level, std::string>> history;
};

Registry& registry() {
  // Built on first use, so code running during static initialisation can log already.
  static Registry r;
  return r;
}

std::atomic<bool> gEnabled{true};
std::atomic<bool> gEcho{true};

}  // namespace

const char* LevelName(Level level) {
  switch (level) {
    case Level::Info: return "info";
    case Level::Warning: return "warning";
    case Level::Error: return "error";
  }
  return "?";
}

void Write(Level level, std::string_view message) {
  // Lines dropped here miss the history too, so a later AddSinkWithHistory can't replay them.
  if (!gEnabled.load(std::memory_order_relaxed)) return;
  Registry& r = registry();
  std::lock_guard lock(r.mutex);
  if (gEcho.load(std::memory_order_relaxed)) {
    // The precision bounds the print, since a string_view need not end in a null character.
    std::fprintf(stderr, "[%s] %.*s\n", LevelName(level), static_cast<int>(message.size()), message.data());
  }
  r.history.emplace_back(level, std::string(message));
  // Each call adds one line, so dropping one is enough to hold the limit.
  if (r.history.size() > static_cast<size_t>(kHistoryLines)) r.history.pop_front();
  for (auto& [id, sink] : r.sinks) sink(level, message);
}

void Info(std::string_view message) { Write(Level::Info, message); }
void Warning(std::string_view message) { Write(Level::Warning, message); }
void Error(std::string_view message) { Write(Level::Error, message); }

void SetEnabled(bool enabled) { gEnabled = enabled; }
bool Enabled() { return gEnabled; }
void SetEchoToStderr(bool echo) { gEcho = echo; }

int AddSink(Sink sink) {
  Registry& r = registry();
  std::lock_guard lock(r.mutex);
  int id = r.nextId++;
  r.sinks.emplace(id, std::move(sink));
  return id;
}

int AddSinkWithHistory(Sink sink) {
  Registry& r = registry();
  std::lock_guard lock(r.mutex);
  // Replay and registration share one lock: no other thread's line can fall between them.
  for (const auto& [level, text] : r.history) sink(level, text);
  int id = r.nextId++;
  r.sinks.emplace(id, std::move(sink));
  return id;
}

void RemoveSink(int id) {
  Registry& r = registry();
  std::lock_guard lock(r.mutex);
  r.sinks.erase(id);
}

struct Capture::State {
  mutable std::mutex mutex;
  std::vector<Line> lines;
};

Capture::Capture() : state_(std::make_shared<State>()) {
  // The sink holds its own share of the state and does not refer to the Capture itself.
  auto state = state_;
  id_ = AddSink([state](Level level, std::string_view text) {
    std::lock_guard lock(state->mutex);
    state->lines.push_back({level, std::string(text)});
  });
}

// Waits for the log's mutex, so no delivery to this sink is still running afterwards.
Capture::~Capture() { RemoveSink(id_); }

std::vector<Capture::Line> Capture::Lines() const {
  std::lock_guard lock(state_->mutex);
  return state_->lines;
}

bool Capture::Contains(std::string_view fragment) const { return Count(fragment) > 0; }

bool Capture::Contains(Level level, std::string_view fragment) const {
  std::lock_guard lock(state_->mutex);
  for (const Line& l : state_->lines)
    if (l.level == level && l.text.find(fragment) != std::string::npos) return true;
  return false;
}

// Counts lines, not occurrences: a line holding the fragment twice adds one.
int Capture::Count(std::string_view fragment) const {
  std::lock_guard lock(state_->mutex);
  int n = 0;
  for (const Line& l : state_->lines)
    if (l.text.find(fragment) != std::string::npos) ++n;
  return n;
}

void Capture::Clear() {
  std::lock_guard lock(state_->mutex);
  state_->lines.clear();
}

}  // namespace engine::log
