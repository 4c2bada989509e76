/*
 * Tests archive extraction against real files: each test writes a small archive, extracts or lists
 * it, then checks both the returned result and what is on disk. The fixture gives every test its
 * own temporary root, with the archive kept outside the folder that holds the target. Listing that
 * folder therefore shows whatever an extraction left behind, whether the target, a staging folder
 * or a stray file. Refused and failed extractions must leave no new target.
 */
#include "engine/zip/zip_archive.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <sstream>
#include <thread>

#include "engine/core/log.h"
#include "test_archive.h"

namespace engine::zip {
namespace {

namespace fs = std::filesystem;
using testing::Directory;
using testing::File;
using testing::Symlink;
using testing::TestEntry;
using testing::WriteArchive;

// Binary mode keeps the bytes as they are. A file that cannot be opened reads as an empty string,
// so comparing with non-empty content also proves the file exists.
std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream out;
  out << in.rdbuf();
  return out.str();
}

// Paths are relative to the folder and sorted, because directory iteration has no fixed order.
// Dot-names are included, which is how a leftover staging folder would show up. The folder itself
// must exist or the iterator throws.
std::vector<std::string> Listing(const fs::path& folder) {
  std::vector<std::string> names;
  for (const auto& item : fs::recursive_directory_iterator(folder)) {
    names.push_back(fs::relative(item.path(), folder).string());
  }
  std::sort(names.begin(), names.end());
  return names;
}

class ZipArchiveTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // TearDown turns the echo back on, since the setting would otherwise carry over into later
    // tests.
    log::SetEchoToStderr(false);
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    // The process id and test name keep test processes running at once out of each other's
    // folders. Removing the root first clears what a crashed run with the same id may have left.
    root_ = fs::temp_directory_path() / ("hunter_zip_" + std::to_string(getpid()) + "_" + info->name());
    fs::remove_all(root_);
    fs::create_directories(root_ / "packages");
    archive_ = root_ / "game.zip";
    // The target's parent is where a stray "../" entry would land and where staging happens.
    target_ = root_ / "packages" / "game";
  }
  void TearDown() override {
    fs::remove_all(root_);
    log::SetEchoToStderr(true);
  }

  fs::path root_, archive_, target_;
};

TEST_F(ZipArchiveTest, ExtractsNestedFilesAndFoldersIntoTheTarget) {
  std::string big(300000, '\0');
  // The values repeat only every 251 bytes, so a lost, repeated or shifted block is likely to
  // show. For example, byte 9 is 279 % 251 = 28.
  for (size_t i = 0; i < big.size(); ++i) big[i] = static_cast<char>(i * 31 % 251);
  ASSERT_TRUE(
      WriteArchive(archive_, {File("readme.txt", "hello"), Directory("video/"), Directory("video/empty/"),
                              File("video/clip.bin", big), File("gif/frames/01.gif", "GIF89a")}));

  ZipExtractResult result = ExtractArchive(archive_, target_);

  ASSERT_TRUE(result.Ok()) << result.entry << ": " << result.reason;
  EXPECT_EQ(ReadFile(target_ / "readme.txt"), "hello");
  // Compared inside EXPECT_TRUE so that a failure does not print 300000 bytes.
  EXPECT_TRUE(ReadFile(target_ / "video/clip.bin") == big);
  EXPECT_EQ(ReadFile(target_ / "gif/frames/01.gif"), "GIF89a") << "folders without entries are created";
  EXPECT_TRUE(fs::is_directory(target_ / "video/empty"));
  EXPECT_EQ(
      Listing(root_ / "packages"),
      (std::vector<std::string>{"game", "game/gif", "game/gif/frames", "game/gif/frames/01.gif",
                                "game/readme.txt", "game/video", "game/video/clip.bin", "game/video/empty"}))
      << "nothing but the target is left beside it";
}

// Opening and listing accept a link entry; it is extraction that refuses it. Entries keep the
// archive's order, and a folder's name keeps its trailing slash.
TEST_F(ZipArchiveTest, ListsEntriesWithSizesAndKinds) {
  ASSERT_TRUE(
      WriteArchive(archive_, {Directory("d/"), File("d/f.txt", "12345"), Symlink("d/link", "/etc/passwd")}));

  std::unique_ptr<ZipArchive> archive = ZipArchive::Open(archive_);
  ASSERT_NE(archive, nullptr);
  const std::vector<ZipEntry>& entries = archive->Entries();

  ASSERT_EQ(entries.size(), 3u);
  EXPECT_EQ(entries[0].name, "d/");
  EXPECT_TRUE(entries[0].isDirectory);
  EXPECT_EQ(entries[1].name, "d/f.txt");
  EXPECT_EQ(entries[1].size, 5u);
  EXPECT_FALSE(entries[1].isDirectory || entries[1].isSymlink);
  EXPECT_TRUE(entries[2].isSymlink);
}

// The paths climb out directly, climb out after entering a folder, or are absolute. Drive letters
// and backslashes are refused as well, although POSIX treats them as ordinary name characters. A
// line break in a name is also refused.
TEST_F(ZipArchiveTest, UnsafeEntriesAreRefusedBeforeAnythingIsWritten) {
  struct Case {
    TestEntry bad;
    ZipError error;
  } cases[] = {
      {File("../evil", "x"), ZipError::UnsafePath},    {File("sub/../../evil", "x"), ZipError::UnsafePath},
      {File("/tmp/evil", "x"), ZipError::UnsafePath},  {File("C:/evil", "x"), ZipError::UnsafePath},
      {File("..\\evil", "x"), ZipError::UnsafePath},   {File("sub\\..\\..\\evil", "x"), ZipError::UnsafePath},
      {File("evil\n.txt", "x"), ZipError::UnsafePath}, {Symlink("evil", "/etc"), ZipError::Symlink},
  };
  for (const Case& c : cases) {
    // Made anew for each case and before the extraction, so the log check below looks for this
    // case's own message.
    log::Capture capture;
    // A harmless entry comes first: it must not be written either.
    ASSERT_TRUE(WriteArchive(archive_, {File("good.txt", "fine"), c.bad})) << c.bad.name;

    ZipExtractResult result = ExtractArchive(archive_, target_);

    EXPECT_EQ(result.error, c.error) << c.bad.name;
    // The result names the offending entry exactly as stored, not the harmless one before it.
    EXPECT_EQ(result.entry, c.bad.name);
    EXPECT_NE(result.reason, "");
    EXPECT_FALSE(fs::exists(target_)) << c.bad.name;
    EXPECT_TRUE(Listing(root_ / "packages").empty()) << c.bad.name;
    EXPECT_FALSE(fs::exists(root_ / "evil")) << c.bad.name;
    EXPECT_TRUE(capture.Contains(log::Level::Error, "zip: refused archive (" + c.bad.name + ": "))
        << c.bad.name;
  }
}

// Folders count as entries too: three files, "4/" and "4/5" make five. A limit of 4 refuses them
// and a limit of exactly 5 lets them through.
TEST_F(ZipArchiveTest, EntryCountIsBoundedByTheLimit) {
  ASSERT_TRUE(WriteArchive(
      archive_, {File("1", "a"), File("2", "b"), File("3", "c"), Directory("4/"), File("4/5", "")}));

  ZipExtractResult refused = ExtractArchive(archive_, target_, {.maxEntries = 4});
  EXPECT_EQ(refused.error, ZipError::TooManyEntries);
  EXPECT_FALSE(fs::exists(target_));

  EXPECT_TRUE(ExtractArchive(archive_, target_, {.maxEntries = 5}).Ok());
}

TEST_F(ZipArchiveTest, TotalUncompressedSizeIsBoundedByTheLimit) {
  // Compresses to almost nothing: the limit is on what would land on disk.
  std::string zeros(1000, '\0');
  ASSERT_TRUE(WriteArchive(archive_, {File("a", zeros), File("b", zeros), File("c", zeros)}));

  // The running total is 1000, 2000, then 3000, so "c" is the entry that passes 2999 and gets
  // named. A total equal to the limit is accepted, as the second extraction shows.
  ZipExtractResult refused = ExtractArchive(archive_, target_, {.maxTotalBytes = 2999});
  EXPECT_EQ(refused.error, ZipError::TooLarge);
  EXPECT_EQ(refused.entry, "c");
  EXPECT_FALSE(fs::exists(target_));
  EXPECT_TRUE(Listing(root_ / "packages").empty());

  EXPECT_TRUE(ExtractArchive(archive_, target_, {.maxTotalBytes = 3000}).Ok());
}

// The archive's structure stays intact and only one content byte changes, so the archive still
// opens and the fault appears when the second entry is read. By then extraction is under way,
// which makes this a test of cleaning up and not of refusing early.
TEST_F(ZipArchiveTest, DamagedDataFailsMidwayAndLeavesNoTarget) {
  std::string marker = "MARKER-" + std::string(2000, 'm');
  ASSERT_TRUE(WriteArchive(archive_,
                           {File("first.txt", "written before the damage"), File("second.bin", marker)},
                           /*store=*/true));
  std::string bytes = ReadFile(archive_);
  // The marker can be found only because the entries are stored uncompressed.
  size_t at = bytes.find(marker);
  ASSERT_NE(at, std::string::npos);
  // Offset 100 falls among the 2000 filler letters, past the 7-character prefix. XOR with a
  // non-zero value is certain to change the byte.
  bytes[at + 100] ^= 0x5A;
  // The temporary stream closes at the end of this statement, so the damaged bytes are on disk
  // before the extraction opens the file.
  std::ofstream(archive_, std::ios::binary | std::ios::trunc) << bytes;

  ZipExtractResult result = ExtractArchive(archive_, target_);

  EXPECT_EQ(result.error, ZipError::ReadFailed);
  EXPECT_EQ(result.entry, "second.bin");
  EXPECT_FALSE(fs::exists(target_));
  EXPECT_TRUE(Listing(root_ / "packages").empty()) << "the staging folder is removed";
}

// An existing target is neither merged into nor replaced: the new file must not appear and the old
// one must stay.
TEST_F(ZipArchiveTest, ExistingTargetIsLeftAsItWas) {
  ASSERT_TRUE(WriteArchive(archive_, {File("new.txt", "new")}));
  fs::create_directories(target_);
  std::ofstream(target_ / "old.txt") << "old";

  ZipExtractResult result = ExtractArchive(archive_, target_);

  EXPECT_EQ(result.error, ZipError::TargetExists);
  EXPECT_EQ(Listing(target_), std::vector<std::string>{"old.txt"});
}

TEST_F(ZipArchiveTest, LeftoversOfAnInterruptedExtractionAreClearedOnTheNextOne) {
  ASSERT_TRUE(WriteArchive(archive_, {File("a.txt", "a")}));
  // The leftover sits beside the target and carries the target's name, while "other" does not. The
  // first must go and the second must survive, so clearing cannot simply empty the parent folder.
  fs::path stale = root_ / "packages" / ".game.unpacking-Xy12Ab";
  fs::create_directories(stale);
  std::ofstream(stale / "half.bin") << "half";
  fs::create_directories(root_ / "packages" / "other");

  ASSERT_TRUE(ExtractArchive(archive_, target_).Ok());

  EXPECT_EQ(Listing(root_ / "packages"), (std::vector<std::string>{"game", "game/a.txt", "other"}));
}

TEST_F(ZipArchiveTest, TargetParentFoldersAreCreated) {
  ASSERT_TRUE(WriteArchive(archive_, {File("a.txt", "a")}));
  // Neither "x" nor "x/y" exists yet, so more than one level has to be created.
  fs::path deep = root_ / "x" / "y" / "game";

  ASSERT_TRUE(ExtractArchive(archive_, deep).Ok());

  EXPECT_EQ(ReadFile(deep / "a.txt"), "a");
}

TEST_F(ZipArchiveTest, FileThatIsNotAnArchiveFailsToOpen) {
  std::ofstream(archive_) << "this is not a zip archive";
  log::Capture capture;

  ZipExtractResult result = ExtractArchive(archive_, target_);

  EXPECT_EQ(result.error, ZipError::OpenFailed);
  EXPECT_NE(result.reason, "");
  EXPECT_FALSE(fs::exists(target_));
  EXPECT_TRUE(capture.Contains(log::Level::Error, "zip: cannot open archive (" + archive_.string() + ": "));
  // A path with no file gives the same error as a file that is not an archive.
  EXPECT_EQ(ExtractArchive(root_ / "missing.zip", target_).error, ZipError::OpenFailed);
}

// Each worker has its own archive and target, but all targets share one parent, so staging and
// clearing of leftovers there must not disturb the other workers.
TEST_F(ZipArchiveTest, WorkerThreadsExtractTheirOwnArchivesAtOnce) {
  constexpr int kWorkers = 4;
  // Sized before the threads start: each worker writes only its own element, and the vector never
  // reallocates under them.
  std::vector<ZipExtractResult> results(kWorkers);
  for (int i = 0; i < kWorkers; ++i) {
    std::vector<TestEntry> entries;
    for (int f = 0; f < 20; ++f)
      entries.push_back(
          File("d" + std::to_string(f % 3) + "/" + std::to_string(f), std::string(5000 + i, 'a' + i)));
    ASSERT_TRUE(WriteArchive(root_ / (std::to_string(i) + ".zip"), entries));
  }
  std::vector<std::thread> workers;
  for (int i = 0; i < kWorkers; ++i) {
    workers.emplace_back([&, i] {
      results[i] =
          ExtractArchive(root_ / (std::to_string(i) + ".zip"), root_ / "packages" / std::to_string(i));
    });
  }
  // Results are read only after every worker has been joined, which also keeps the assertions on
  // the main thread.
  for (std::thread& worker : workers) worker.join();

  for (int i = 0; i < kWorkers; ++i) {
    EXPECT_TRUE(results[i].Ok()) << i << ": " << results[i].reason;
    // File 7 lies in "d1" because 7 % 3 = 1.
    EXPECT_EQ(ReadFile(root_ / "packages" / std::to_string(i) / "d1/7"), std::string(5000 + i, 'a' + i));
  }
}

}  // namespace
}  // namespace engine::zip
