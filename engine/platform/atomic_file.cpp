#include "engine/platform/atomic_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <sstream>

namespace engine::platform {

namespace {

Error SystemError(std::string_view what, const std::filesystem::path& path, int error) {
  return Error{std::string(what) + " (" + path.string() + "): " + std::strerror(error)};
}

bool WriteAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    ssize_t n = ::write(fd, bytes.data(), bytes.size());
    if (n < 0 && errno == EINTR) continue;
    if (n == 0) errno = EIO;
    if (n <= 0) return false;
    bytes.remove_prefix(static_cast<size_t>(n));
  }
  return true;
}

// The rename is only durable once the directory entry itself reaches the disk.
void SyncDirectory(const std::filesystem::path& dir) {
  int fd = ::open(dir.empty() ? "." : dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

}  // namespace

Status WriteFileAtomically(const std::filesystem::path& path, std::string_view bytes) {
  std::filesystem::path dir = path.parent_path();
  std::string temp = (dir / ("." + path.filename().string() + ".tmp-XXXXXX")).string();
  int fd = ::mkostemp(temp.data(), O_CLOEXEC);
  if (fd < 0) return SystemError("cannot create temporary file", temp, errno);

  auto fail = [&](std::string_view what) {
    int error = errno;
    ::close(fd);
    ::unlink(temp.c_str());
    return SystemError(what, path, error);
  };
  if (!WriteAll(fd, bytes)) return fail("cannot write");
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

Result<std::string> ReadFile(const std::filesystem::path& path) {
  std::error_code ec;
  // A stream opens a directory without complaint and reads it as empty.
  if (std::filesystem::is_directory(path, ec)) return SystemError("cannot read", path, EISDIR);
  std::ifstream in(path, std::ios::binary);
  if (!in) return SystemError("cannot open", path, errno);
  std::ostringstream content;
  content << in.rdbuf();
  if (in.bad()) return SystemError("cannot read", path, errno);
  return content.str();
}

}  // namespace engine::platform
