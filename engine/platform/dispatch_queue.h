#pragma once
// Hands work from other threads to the main thread: a worker enqueues, the frame loop drains.
//
// Tasks run in the order they were queued, on the thread that calls Drain. A task queued while
// a drain runs (also by a task) waits for the next drain, so one drain always ends. A task that
// throws is logged as "dispatch: task failed (what)" and the others still run.

#include <functional>
#include <mutex>
#include <vector>

namespace engine::platform {

class DispatchQueue {
 public:
  using Task = std::function<void()>;

  // The queue the frame loop drains once per frame.
  static DispatchQueue& Main();

  // Any thread.
  void Enqueue(Task task);
  // Runs everything queued before the call; returns how many tasks ran.
  int Drain();
  size_t Pending() const;

 private:
  mutable std::mutex mutex_;
  std::vector<Task> tasks_;
};

}  // namespace engine::platform
