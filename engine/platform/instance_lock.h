#pragma once
// InstanceLock: one running game per data folder. Two games writing one save would each write
// their own state over the other's, and the last to quit would win; so the first takes an
// advisory lock (flock) on "instance.lock" in the data folder and holds it while it runs. A
// second start on the same folder finds it taken (and hands over its link, deep_link_source.h);
// a start on another data folder runs beside it. The kernel drops the lock when the process
// ends, however it ends, so a crash never leaves a stale lock.
//
//   platform::InstanceLock lock(platform::paths::DataDir());
//   if (lock.State() == platform::InstanceLock::Taken) ... another game runs here

#include <filesystem>
#include <string>

namespace engine::platform {

class InstanceLock {
 public:
  enum LockState {
    Held,         // this process holds the lock until the object goes
    Taken,        // another process holds it
    Unavailable,  // the lock file cannot be made (a read-only folder): run, but unguarded
  };

  // Tries at once, without waiting.
  explicit InstanceLock(const std::filesystem::path& dataDir);
  ~InstanceLock();
  InstanceLock(const InstanceLock&) = delete;
  InstanceLock& operator=(const InstanceLock&) = delete;

  LockState State() const { return state_; }
  // Why the lock is Unavailable; empty otherwise.
  const std::string& Problem() const { return problem_; }

  static std::filesystem::path LockFile(const std::filesystem::path& dataDir);

 private:
  int fd_ = -1;
  LockState state_ = Unavailable;
  std::string problem_;
};

}  // namespace engine::platform
