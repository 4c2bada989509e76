#pragma once
// A small disk for one test: a tmpfs of a few hundred KiB, mounted in a mount namespace of the
// test process's own (so nothing shows outside it and nothing is left mounted if the test dies),
// with a filler file that leaves as little free space as the test asks for. Writes on it fail
// the way they fail on a full disk: ENOSPC, after part of the bytes when a write does not fit.
//
// Mounting needs the right to (root, or CAP_SYS_ADMIN): Mount() says why when it is refused,
// and the test is skipped with that reason.

#include <cstddef>
#include <filesystem>
#include <memory>

#include "engine/platform/result.h"

namespace reliability {

class SmallDisk {
 public:
  static engine::platform::Result<std::unique_ptr<SmallDisk>> Mount(std::size_t bytes);
  ~SmallDisk();
  SmallDisk(const SmallDisk&) = delete;
  SmallDisk& operator=(const SmallDisk&) = delete;

  // A folder on the disk (the filler lives beside it).
  const std::filesystem::path& Folder() const { return folder_; }
  // Grows or shrinks the filler so that about bytes stay free (whole pages).
  void LeaveFree(std::size_t bytes);
  std::size_t FreeBytes() const;
  // Nothing may be written to it any more, not even by root (a read-only remount); false when
  // refused.
  bool MakeReadOnly();
  // What the files on it take, the filler left out.
  std::size_t UsedBytes() const;

 private:
  SmallDisk(std::filesystem::path mountPoint, std::filesystem::path folder);

  std::filesystem::path mountPoint_;
  std::filesystem::path folder_;
  int filler_ = -1;
  std::size_t fillerBytes_ = 0;
};

}  // namespace reliability
