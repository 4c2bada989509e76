/*
 * Opens the lock file and tries flock once, turning the outcome into a state the object keeps
 * until its destructor closes the descriptor.
 */
#include "engine/platform/instance_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace engine::platform {

std::filesystem::path InstanceLock::LockFile(const std::filesystem::path& dataDir) {
  return dataDir / "instance.lock";
}

InstanceLock::InstanceLock(const std::filesystem::path& dataDir) {
  const std::filesystem::path file = LockFile(dataDir);
  // O_CLOEXEC keeps the descriptor out of programs this process executes, which would otherwise go
  // on holding the lock after it ends.
  fd_ = ::open(file.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
  if (fd_ < 0) {
    problem_ = "cannot open " + file.string() + ": " + std::strerror(errno);
    return;
  }
  int result;
  do {
    result = ::flock(fd_, LOCK_EX | LOCK_NB);
  } while (result != 0 && errno == EINTR);
  if (result == 0) {
    state_ = Held;
    return;
  }
  // Kept before close, which may change errno.
  const int error = errno;
  ::close(fd_);
  fd_ = -1;
  if (error == EWOULDBLOCK) {
    state_ = Taken;
  } else {
    problem_ = "cannot lock " + file.string() + ": " + std::strerror(error);
  }
}

InstanceLock::~InstanceLock() {
  if (fd_ >= 0) ::close(fd_);
}

}  // namespace engine::platform
