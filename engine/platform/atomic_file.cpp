/*
 * Reads and writes whole files through POSIX calls and turns a failed call into an Error with the
 * step, the path and the system's reason. Writing runs in a fixed order: temporary file, data,
 * flush, close, rename, then a sync of the directory. Reading opens first and then examines the
 * open descriptor, which Descriptor closes on every return.
 */
#include "engine/platform/atomic_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstring>

namespace engine::platform {

namespace {

Error SystemError(std::string_view what, const std::filesystem::path& path, int error) {
  return Error{std::string(what) + " (" + path.string() + "): " + std::strerror(error)};
}

bool WriteAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    ssize_t n = ::write(fd, bytes.data(), bytes.size());
    // A signal arrived before anything was written, so the same bytes are tried again.
    if (n < 0 && errno == EINTR) continue;
    // A write of 0 bytes sets no errno; EIO gives the caller a reason to report.
    if (n == 0) errno = EIO;
    if (n <= 0) return false;
    // write may take fewer bytes than asked; the next round sends the rest.
    bytes.remove_prefix(static_cast<size_t>(n));
  }
  return true;
}

struct Descriptor {
  explicit Descriptor(int fd) : fd(fd) {}
  ~Descriptor() {
    if (fd >= 0) ::close(fd);
  }
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  int fd;
};

// The rename is only durable once the directory entry itself reaches the disk.
void SyncDirectory(const std::filesystem::path& dir) {
  // A bare file name has an empty parent path, which means the current directory.
  int fd = ::open(dir.empty() ? "." : dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

}  // namespace

Status WriteFileAtomically(const std::filesystem::path& path, std::string_view bytes) {
  std::filesystem::path dir = path.parent_path();
  // Placed in the target's own directory because rename cannot cross file systems. mkostemp fills
  // in the X's inside this string, so temp then holds the real name.
  std::string temp = (dir / ("." + path.filename().string() + ".tmp-XXXXXX")).string();
  int fd = ::mkostemp(temp.data(), O_CLOEXEC);
  if (fd < 0) return SystemError("cannot create temporary file", temp, errno);

  auto fail = [&](std::string_view what) {
    // Saved first, since close and unlink may overwrite errno.
    int error = errno;
    ::close(fd);
    ::unlink(temp.c_str());
    return SystemError(what, path, error);
  };
  if (!WriteAll(fd, bytes)) return fail("cannot write");
  // The data must be on the disk before the rename, or a crash could leave the target's name on an
  // incomplete file.
  if (::fsync(fd) != 0) return fail("cannot flush");
  if (::close(fd) != 0) {
    int error = errno;
    ::unlink(temp.c_str());
    return SystemError("cannot close", path, error);
  }
  if (::rename(temp.c_str(), path.c_str()) != 0) {
    int error = errno;
    ::unlink(temp.c_str());
    return SystemError("cannot replace", path, error);
  }
  SyncDirectory(dir);
  return Success();
}

Result<std::string> ReadFile(const std::filesystem::path& path, std::size_t maxBytes) {
  // O_NONBLOCK: opening a FIFO for reading would otherwise wait for a writer.
  Descriptor file(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
  if (file.fd < 0) return SystemError("cannot open", path, errno);
  struct stat info {};
  if (::fstat(file.fd, &info) != 0) return SystemError("cannot read", path, errno);
  if (!S_ISREG(info.st_mode)) return Error{"cannot read (" + path.string() + "): not a regular file"};
  const Error tooLarge{"cannot read (" + path.string() + "): larger than " + std::to_string(maxBytes) +
                       " bytes"};
  if (static_cast<std::uintmax_t>(info.st_size) > maxBytes) return tooLarge;
  std::string content;
  content.reserve(static_cast<std::size_t>(info.st_size));
  char buffer[64 * 1024];
  for (;;) {
    ssize_t n = ::read(file.fd, buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return SystemError("cannot read", path, errno);
    if (n == 0) return content;
    // The file may grow while it is read.
    if (content.size() + static_cast<std::size_t>(n) > maxBytes) return tooLarge;
    content.append(buffer, static_cast<std::size_t>(n));
  }
}

}  // namespace engine::platform
