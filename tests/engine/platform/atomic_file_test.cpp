/*
 * Checks that a file is replaced as a whole or not at all, and that reading refuses what is not a
 * plain file of bounded size. The write tests compare both the content and the number of directory
 * entries, since a leftover temporary file would show only in the count. FileSizeLimit makes a
 * write fail partway without needing a full disk.
 */
#include "engine/platform/atomic_file.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <csignal>

#include "support/temp_dir.h"

using namespace engine::platform;
using testing_support::TempDir;

namespace {

// Limits the size of files this process may write, as a full disk would.
class FileSizeLimit {
 public:
  // Going over the limit raises SIGXFSZ, which ends the process by default; ignored, it lets the
  // write fail with an error instead. Only the soft limit is lowered, because an unprivileged
  // process could not raise the hard limit again.
  explicit FileSizeLimit(rlim_t bytes) {
    previousSignal_ = std::signal(SIGXFSZ, SIG_IGN);
    ::getrlimit(RLIMIT_FSIZE, &previous_);
    rlimit limited = previous_;
    limited.rlim_cur = bytes;
    ::setrlimit(RLIMIT_FSIZE, &limited);
  }
  // The limit goes back before the signal handler, so no write can meet the low limit with the
  // default action in force.
  ~FileSizeLimit() {
    ::setrlimit(RLIMIT_FSIZE, &previous_);
    std::signal(SIGXFSZ, previousSignal_);
  }

 private:
  rlimit previous_{};
  void (*previousSignal_)(int);
};

size_t FileCount(const std::filesystem::path& dir) {
  return static_cast<size_t>(std::distance(std::filesystem::directory_iterator(dir), {}));
}

}  // namespace

TEST(AtomicFile, WriteReplacesTheContentAndReadGetsItBack) {
  TempDir dir;
  auto file = dir / "Save";
  ASSERT_TRUE(WriteFileAtomically(file, "first, longer content").Ok());
  // The length is given because the text holds a zero byte: 6 + 1 + 5 = 12 bytes, where a plain C
  // string would end after 6. It is also shorter than the first content, so leftover bytes would
  // show.
  ASSERT_TRUE(WriteFileAtomically(file, std::string("second\0bytes", 12)).Ok());
  EXPECT_EQ(ReadFile(file).Value(), std::string("second\0bytes", 12));
  EXPECT_EQ(FileCount(dir.Path()), 1u) << "no temporary file is left";
}

TEST(AtomicFile, FailedWriteLeavesTheOldFileAndNoTemporaryFile) {
  TempDir dir;
  auto file = dir.Write("Save", "the old save");
  Status written = Success();
  {
    // 4096 bytes against a limit of 64. The block ends the limit before the checks below, whose
    // own output may go to a file.
    FileSizeLimit limit(64);
    written = WriteFileAtomically(file, std::string(4096, 'n'));
  }
  ASSERT_FALSE(written.Ok());
  EXPECT_NE(written.Message().find("cannot write"), std::string::npos) << written.Message();
  EXPECT_NE(written.Message().find(file.string()), std::string::npos) << written.Message();
  EXPECT_EQ(ReadFile(file).Value(), "the old save");
  EXPECT_EQ(FileCount(dir.Path()), 1u);
}

TEST(AtomicFile, MissingFolderIsAnError) {
  TempDir dir;
  Status written = WriteFileAtomically(dir / "no-such-folder" / "Save", "x");
  EXPECT_FALSE(written.Ok());
  EXPECT_FALSE(ReadFile(dir / "absent").Ok());
  EXPECT_FALSE(ReadFile(dir.Path()).Ok()) << "a directory is not an empty file";
}

TEST(AtomicFile, OnlyARegularFileWithinTheCapIsRead) {
  TempDir dir;
  auto fifo = dir / "fifo";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  auto piped = ReadFile(fifo);  // returns at once: nothing waits for a writer
  ASSERT_FALSE(piped.Ok());
  EXPECT_NE(piped.Message().find("not a regular file"), std::string::npos) << piped.Message();
  // One byte over the cap is refused, while a cap equal to the size, 1001 below, still reads the
  // file.
  auto file = dir.Write("big", std::string(1001, 'x'));
  auto big = ReadFile(file, 1000);
  ASSERT_FALSE(big.Ok());
  EXPECT_NE(big.Message().find("larger than 1000 bytes"), std::string::npos) << big.Message();
  EXPECT_EQ(ReadFile(file, 1001).Value().size(), 1001u);
  EXPECT_FALSE(ReadFile("/dev/zero").Ok()) << "a device is not read for ever";
}
