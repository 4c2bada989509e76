/*
 * Mounts a tmpfs in a private mount namespace and sets its free space by resizing a filler file.
 * Mount() makes the mount point, the data folder and the filler; LeaveFree() measures the free
 * space and moves the filler's size by the difference. fillerBytes_ follows that size, so that
 * UsedBytes() can subtract it.
 */
#include "reliability/small_disk.h"

#include <fcntl.h>
#include <sched.h>
#include <stdlib.h>
#include <sys/mount.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>

namespace reliability {

namespace {

using engine::platform::Error;

// Mounts made from here on stay inside this process (and its children); "/" turns private so
// that not even the tmpfs propagates back to the machine's namespace.
bool PrivateMountNamespace() {
  static const bool made =
      ::unshare(CLONE_NEWNS) == 0 && ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0;
  return made;
}

}  // namespace

engine::platform::Result<std::unique_ptr<SmallDisk>> SmallDisk::Mount(std::size_t bytes) {
  if (!PrivateMountNamespace())
    return Error{std::string("small disk: no mount namespace of our own (") + std::strerror(errno) + ")"};
  std::string pattern = (std::filesystem::temp_directory_path() / "hunter-disk-XXXXXX").string();
  if (!::mkdtemp(pattern.data())) return Error{std::string("small disk: mkdtemp: ") + std::strerror(errno)};
  const std::string options = "size=" + std::to_string(bytes) + ",mode=0700";
  if (::mount("tmpfs", pattern.c_str(), "tmpfs", MS_NOSUID | MS_NODEV, options.c_str()) != 0) {
    // errno is kept here because rmdir may overwrite it.
    const int error = errno;
    ::rmdir(pattern.c_str());
    return Error{std::string("small disk: cannot mount a tmpfs (") + std::strerror(error) + ")"};
  }
  std::filesystem::path folder = std::filesystem::path(pattern) / "data";
  std::filesystem::create_directory(folder);
  std::unique_ptr<SmallDisk> disk(new SmallDisk(pattern, folder));
  disk->filler_ = ::open((disk->mountPoint_ / "filler").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
  // Returning here destroys disk, and its destructor unmounts the tmpfs and removes the mount
  // point.
  if (disk->filler_ < 0) return Error{std::string("small disk: no filler: ") + std::strerror(errno)};
  return disk;
}

SmallDisk::SmallDisk(std::filesystem::path mountPoint, std::filesystem::path folder)
    : mountPoint_(std::move(mountPoint)), folder_(std::move(folder)) {}

SmallDisk::~SmallDisk() {
  if (filler_ >= 0) ::close(filler_);
  ::umount2(mountPoint_.c_str(), MNT_DETACH);
  ::rmdir(mountPoint_.c_str());
}

std::size_t SmallDisk::FreeBytes() const {
  struct statvfs info {};
  if (::statvfs(mountPoint_.c_str(), &info) != 0) return 0;
  return static_cast<std::size_t>(info.f_bavail) * info.f_frsize;
}

bool SmallDisk::MakeReadOnly() {
  // The kernel refuses a read-only remount while a file on the mount is open for writing, so the
  // filler is closed first.
  if (filler_ >= 0) ::close(filler_);
  filler_ = -1;
  return ::mount(nullptr, mountPoint_.c_str(), nullptr, MS_REMOUNT | MS_RDONLY | MS_NOSUID | MS_NODEV,
                 nullptr) == 0;
}

std::size_t SmallDisk::UsedBytes() const {
  struct statvfs info {};
  if (::statvfs(mountPoint_.c_str(), &info) != 0) return 0;
  const std::size_t used = static_cast<std::size_t>(info.f_blocks - info.f_bfree) * info.f_frsize;
  return used - std::min(used, fillerBytes_);
}

void SmallDisk::LeaveFree(std::size_t bytes) {
  const std::size_t page = static_cast<std::size_t>(::sysconf(_SC_PAGESIZE));
  // Rounds up to whole pages: with 4096-byte pages, 5000 becomes 8192, and 0 stays 0.
  bytes = (bytes + page - 1) / page * page;
  const std::size_t free = FreeBytes();
  if (free > bytes) {
    // posix_fallocate takes real pages, where ftruncate would only leave a hole and use no space.
    // The new size is recorded only on success, so fillerBytes_ does not count space that was
    // refused.
    const std::size_t grown = fillerBytes_ + (free - bytes);
    if (::posix_fallocate(filler_, 0, static_cast<off_t>(grown)) == 0) fillerBytes_ = grown;
  } else if (free < bytes) {
    // The filler gives up no more than it has; if the files themselves fill the disk, less than
    // bytes stays free.
    fillerBytes_ -= std::min(fillerBytes_, bytes - free);
    (void)!::ftruncate(filler_, static_cast<off_t>(fillerBytes_));
  }
}

}  // namespace reliability
