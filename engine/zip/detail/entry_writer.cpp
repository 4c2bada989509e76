/*
 * Unpacks a single entry: its folders first, then for a file its bytes, read through libzip and
 * written in a loop. Any failure returns at once, and the owning wrappers close the entry and the
 * descriptor. A partly written file is left in place, and the budget is charged only when the
 * whole file succeeded.
 */
#include "engine/zip/detail/entry_writer.h"

#include <fcntl.h>
#include <unistd.h>
#include <zip.h>

#include <array>
#include <cerrno>
#include <cstring>
#include <memory>
#include <system_error>

namespace engine::zip::detail {

namespace {

constexpr size_t kBufferBytes = 64 * 1024;

struct FileCloser {
  void operator()(zip_file_t* file) const { zip_fclose(file); }
};

class OutputFile {
 public:
  explicit OutputFile(const std::filesystem::path& path)
      // O_EXCL: a second entry of the same name, or anything already there, is an error.
      : fd_(open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644)) {}
  ~OutputFile() {
    if (fd_ >= 0) close(fd_);
  }
  bool IsOpen() const { return fd_ >= 0; }
  // write may take fewer bytes than asked, so the loop goes on with the rest; an interrupted call
  // is simply repeated.
  bool WriteAll(const char* data, size_t size) {
    while (size > 0) {
      ssize_t written = write(fd_, data, size);
      if (written < 0 && errno == EINTR) continue;
      if (written <= 0) return false;
      data += written;
      size -= static_cast<size_t>(written);
    }
    return true;
  }
  // Some write errors appear only on closing, so the result is reported. fd_ is cleared first,
  // which keeps the destructor from closing the descriptor again.
  bool Close() {
    int fd = fd_;
    fd_ = -1;
    return close(fd) == 0;
  }

 private:
  int fd_;
};

ZipExtractResult Fail(ZipError error, const ZipEntry& entry, std::string reason) {
  return {error, entry.name, std::move(reason)};
}

}  // namespace

ZipExtractResult WriteEntry(::zip* archive, std::uint64_t index, const ZipEntry& entry,
                            const std::filesystem::path& root, std::uint64_t& budget) {
  std::filesystem::path path = root / entry.name;
  std::error_code ec;
  // Folders that already exist are no error, so entries may share parents and a folder's own entry
  // may come after its files.
  std::filesystem::create_directories(entry.isDirectory ? path : path.parent_path(), ec);
  if (ec) return Fail(ZipError::WriteFailed, entry, ec.message());
  if (entry.isDirectory) return {};

  std::unique_ptr<zip_file_t, FileCloser> in(zip_fopen_index(archive, index, 0));
  if (!in) return Fail(ZipError::ReadFailed, entry, zip_strerror(archive));
  OutputFile out(path);
  if (!out.IsOpen()) return Fail(ZipError::WriteFailed, entry, std::strerror(errno));

  // A declared size of 500 with a budget of 300 allows 300 bytes.
  std::uint64_t allowed = std::min(entry.size, budget);
  std::uint64_t written = 0;
  std::array<char, kBufferBytes> buffer;
  while (true) {
    zip_int64_t got = zip_fread(in.get(), buffer.data(), buffer.size());
    if (got < 0) return Fail(ZipError::ReadFailed, entry, zip_file_strerror(in.get()));
    if (got == 0) break;
    written += static_cast<std::uint64_t>(got);
    // The real count is checked before the block is written, so the file on disk never grows past
    // the allowed size.
    if (written > allowed) return Fail(ZipError::TooLarge, entry, "more data than declared");
    if (!out.WriteAll(buffer.data(), static_cast<size_t>(got))) {
      return Fail(ZipError::WriteFailed, entry, std::strerror(errno));
    }
  }
  if (!out.Close()) return Fail(ZipError::WriteFailed, entry, std::strerror(errno));
  // written is at most allowed, which is at most budget, so this cannot wrap below zero.
  budget -= written;
  return {};
}

}  // namespace engine::zip::detail
