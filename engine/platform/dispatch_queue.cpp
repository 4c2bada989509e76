/*
 * A mutex-guarded task list that any thread may append to and that Drain takes whole, running the
 * tasks outside the lock.
 */
#include "engine/platform/dispatch_queue.h"

#include <exception>

#include "engine/core/log.h"

namespace engine::platform {

DispatchQueue& DispatchQueue::Main() {
  static DispatchQueue queue;
  return queue;
}

void DispatchQueue::Enqueue(Task task) {
  if (!task) return;
  std::lock_guard lock(mutex_);
  tasks_.push_back(std::move(task));
}

int DispatchQueue::Drain() {
  std::vector<Task> batch;
  {
    std::lock_guard lock(mutex_);
    // Swapping under the lock and running after it lets a task call Enqueue itself; the mutex is
    // not recursive, so holding it would deadlock.
    batch.swap(tasks_);
  }
  for (Task& task : batch) {
    try {
      task();
    } catch (const std::exception& e) {
      log::Error(std::string("dispatch: task failed (") + e.what() + ")");
    } catch (...) {
      log::Error("dispatch: task failed (unknown exception)");
    }
  }
  return static_cast<int>(batch.size());
}

size_t DispatchQueue::Pending() const {
  std::lock_guard lock(mutex_);
  return tasks_.size();
}

}  // namespace engine::platform
