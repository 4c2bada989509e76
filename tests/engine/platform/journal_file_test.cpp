/*
 * Checks a journal file by what ends up on disk. Each test queues appends or rewrites on a
 * JournalFile in its own temporary folder, calls Flush, and then compares the file's bytes or the
 * result of the flush. The flush has to come before the read, because queued work is expected in
 * the file only after it.
 */
#include "engine/platform/journal_file.h"

#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/platform/atomic_file.h"
#include "support/temp_dir.h"

namespace {

using engine::platform::JournalFile;
using engine::platform::ReadFile;

TEST(JournalFile, AppendsAndRewritesReachTheFileInTheOrderQueued) {
  testing_support::TempDir dir;
  JournalFile journal(dir / "j");
  journal.Append("a");
  journal.Append("b");
  // A rewrite replaces whatever was queued before it, so the first two appends leave no trace. Its
  // text carries its own newline, while Append adds one: "b\n" followed by "c" gives "b\nc\n".
  journal.Rewrite("b\n");
  journal.Append("c");
  EXPECT_TRUE(journal.Flush());
  EXPECT_EQ(ReadFile(dir / "j").Value(), "b\nc\n");
}

// A kill in the middle of an append (or a full disk) leaves the file ending inside a line.
TEST(JournalFile, AnAppendAfterACutLineStartsALineOfItsOwn) {
  testing_support::TempDir dir;
  dir.Write("j", "{\"whole\":1}\n{\"cut");
  {
    JournalFile journal(dir / "j");
    // The file ends inside a line, so a newline goes in front of this append. Without it the new
    // record would run on from the cut one and both would be unreadable. The second append follows
    // a whole line and gets no extra newline.
    journal.Append("{\"next\":2}");
    journal.Append("{\"then\":3}");
    EXPECT_TRUE(journal.Flush());
  }
  EXPECT_EQ(ReadFile(dir / "j").Value(), "{\"whole\":1}\n{\"cut\n{\"next\":2}\n{\"then\":3}\n");
}

TEST(JournalFile, FlushReportsWorkThatCouldNotBeWritten) {
  engine::log::SetEchoToStderr(false);
  testing_support::TempDir dir;
  // The parent folder does not exist, so the append has nowhere to go and the failure must surface
  // in Flush.
  JournalFile journal(dir / "missing-folder" / "j");
  engine::log::Capture log;
  journal.Append("a");
  EXPECT_FALSE(journal.Flush());
  EXPECT_TRUE(log.Contains(engine::log::Level::Error, "journal: cannot append"));
  EXPECT_TRUE(journal.Flush()) << "nothing has failed since";
  engine::log::SetEchoToStderr(true);
}

}  // namespace
