#pragma once
// Runs timed routines for one world. The world calls the Resume* functions at their places
// in the frame (see world.h) after setting the clock with BeginPhase.
//
// Routines belong to a host (a behaviour): StopAll(host) ends every routine of a host, as
// deactivation and destruction do. A routine runs with its host as the running owner
// (guarded_call.h), so what it starts is tied to the host.

#include <coroutine>
#include <cstdint>
#include <functional>
#include <deque>
#include <map>
#include <unordered_map>
#include <vector>

#include "engine/time/routine.h"

namespace engine {

class Object;

enum class WaitKind : uint8_t { None, GameTime, RealTime, EndOfFrame, FixedStep, NextFrame, Until };

struct RoutineEntry {
  class RoutineScheduler* scheduler = nullptr;
  std::coroutine_handle<> root;
  std::coroutine_handle<> leaf;  // the innermost routine, the one to resume
  const Object* host = nullptr;
  uint32_t generation = 0;
  uint32_t slot = 0;
  bool alive = false;
  bool running = false;
  WaitKind wait = WaitKind::None;
  double until = 0;
  uint64_t registeredFrame = 0;
  std::function<bool()> condition;
};

class RoutineScheduler {
 public:
  RoutineScheduler() = default;
  ~RoutineScheduler();
  RoutineScheduler(const RoutineScheduler&) = delete;
  RoutineScheduler& operator=(const RoutineScheduler&) = delete;

  // Starts the routine and runs it until its first wait.
  RoutineHandle Start(Routine routine, const Object* host);
  void Stop(RoutineHandle handle);
  void StopAll(const Object* host);
  bool IsRunning(RoutineHandle handle) const;
  size_t Count() const { return liveCount_; }

  // The clock that new waits measure from; set by the world before each phase.
  void BeginPhase(uint64_t frame, double gameTime, double realTime);
  // Resumes routines waiting one frame, for game or real seconds that have passed, or for a
  // condition that now holds. Waits registered in this frame wait for a later one.
  void ResumeFrameWaits();
  void ResumeEndOfFrame();
  void ResumeFixedStep();

  // Called by the awaitables.
  void Suspend(RoutineEntry& entry, WaitKind kind, double seconds, std::function<bool()> condition = {});

 private:
  struct Timed {
    double until;
    uint64_t id;
  };
  // Timed waits in buckets of kBucketSeconds: with many routines a frame touches only the
  // buckets that came due, which is far cheaper than a heap of every wait.
  using TimedQueue = std::map<int64_t, std::vector<Timed>>;
  static constexpr double kBucketSeconds = 0.01;
  static void Push(TimedQueue& queue, Timed t);

  RoutineEntry* Lookup(uint64_t id);
  const RoutineEntry* Lookup(uint64_t id) const;
  static uint64_t IdOf(const RoutineEntry& e) { return (uint64_t(e.slot) << 32) | e.generation; }
  void Resume(RoutineEntry& entry);
  void Finish(RoutineEntry& entry);
  void ResumeList(std::vector<uint64_t>& list, WaitKind kind);
  void ResumeAll(std::vector<uint64_t>& list, WaitKind kind);
  void ResumeTimed(TimedQueue& queue, WaitKind kind, double now);

  std::deque<RoutineEntry> entries_;  // deque: entries never move, promises point at them
  std::vector<uint32_t> freeSlots_;
  std::unordered_map<const Object*, std::vector<uint64_t>> byHost_;
  TimedQueue gameTimed_, realTimed_;
  std::vector<uint64_t> nextFrame_, endOfFrame_, fixedStep_, until_;
  size_t liveCount_ = 0;
  uint64_t frame_ = 0;
  double gameTime_ = 0, realTime_ = 0;
};

}  // namespace engine
