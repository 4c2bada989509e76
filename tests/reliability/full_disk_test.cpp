// What a full disk does to the files the game appends to, beyond the kill loop's random cases.
#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "reliability/small_disk.h"
#include "sdk/platform/attribution_outbox.h"

namespace reliability {
namespace {

using Outbox = Quarto::platform::AttributionOutbox;

TEST(FullDisk, AnEventAppendedAfterTheDiskFilledMidLineIsKept) {
  auto mounted = SmallDisk::Mount(std::size_t{256} << 10);
  if (!mounted) GTEST_SKIP() << mounted.Message();
  SmallDisk& disk = **mounted;
  engine::log::SetEchoToStderr(false);
  Outbox outbox(disk.Folder(), 1000);
  // The journal's first page is nearly full and no other page is free: the next event (a line
  // of about 370 bytes) is cut short.
  const std::string padding(300, 'p');
  auto journalBytes = [&] { return std::filesystem::file_size(disk.Folder() / "outbox.journal"); };
  outbox.Add("filler", {{"pad", padding}}, 1);
  ASSERT_TRUE(outbox.Flush());
  while (journalBytes() + 400 < 4096) {
    outbox.Add("filler", {{"pad", padding}}, 1);
    ASSERT_TRUE(outbox.Flush());
  }
  disk.LeaveFree(0);
  outbox.Add("cut", {{"pad", padding}}, 2);
  EXPECT_FALSE(outbox.Flush()) << "the disk is full";
  disk.LeaveFree(64 << 10);
  outbox.Add("kept", {}, 3);
  EXPECT_TRUE(outbox.Flush());

  Outbox next(disk.Folder(), 1000);
  ASSERT_GT(next.Size(), 0u);
  EXPECT_EQ(next.Oldest(next.Size()).back().token, "kept");
  engine::log::SetEchoToStderr(true);
}

}  // namespace
}  // namespace reliability
