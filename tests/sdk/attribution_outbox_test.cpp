// The outbox's file across runs: a journal appended as events come and compacted when they are
// delivered, today's older form read once, cut lines skipped, and its size bounded.
#include "sdk/platform/attribution_outbox.h"

#include <gtest/gtest.h>

#include <fstream>

#include "engine/core/log.h"
#include "engine/platform/atomic_file.h"
#include "engine/platform/json.h"
#include "support/temp_dir.h"

namespace {

using Outbox = Quarto::platform::AttributionOutbox;
using Quarto::platform::OutboxEvent;
namespace fs = std::filesystem;

// Opening a second Outbox on the same folder stands for the next start of the game. The inner
// blocks in the tests end the first one before that.
class OutboxFile : public ::testing::Test {
 protected:
  OutboxFile() { engine::log::SetEchoToStderr(false); }
  fs::path Journal() const { return dir_ / "outbox.journal"; }
  std::vector<std::string> Tokens(const Outbox& outbox) const {
    std::vector<std::string> tokens;
    // Asking for Size() events returns the whole outbox, oldest first.
    for (const OutboxEvent& e : outbox.Oldest(outbox.Size())) tokens.push_back(e.token);
    return tokens;
  }
  size_t JournalLines() const {
    std::ifstream in(Journal());
    size_t lines = 0;
    // Also counts a last line that has no line break.
    for (std::string line; std::getline(in, line);) ++lines;
    return lines;
  }
  // The older form: one JSON array of events.
  void WriteOlderForm(size_t count) const {
    // Numbers and tokens both start at 1, so event n has the token "t" followed by n. The events
    // go through Outbox::ToJson, so their fields match what the outbox itself writes.
    std::string text = "[";
    for (size_t i = 1; i <= count; ++i) {
      OutboxEvent e{i, "t" + std::to_string(i), {{"id", "RV"}}, 1700000000};
      text += (i > 1 ? "," : "") + engine::platform::json::Dump(Outbox::ToJson(e));
    }
    ASSERT_TRUE(engine::platform::WriteFileAtomically(dir_ / "outbox.json", text + "]").Ok());
  }

  testing_support::TempDir dir_;
};

TEST_F(OutboxFile, EventsAndDeliveriesSurviveARestart) {
  {
    Outbox outbox(dir_.Path(), 100);
    for (const char* token : {"a", "b", "c"}) outbox.Add(token, {{"id", token}}, 1);
    // Deliveries are removed by sequence number, up to and including the one given.
    outbox.RemoveThrough(outbox.Oldest(1)[0].seq);  // "a" was delivered
    outbox.Add("d", {}, 2);
  }
  Outbox next(dir_.Path(), 100);
  EXPECT_EQ(Tokens(next), (std::vector<std::string>{"b", "c", "d"}));
  EXPECT_EQ(next.Oldest(1)[0].callbackParameters,
            (std::vector<std::pair<std::string, std::string>>{{"id", "b"}}));
  next.Add("e", {}, 3);
  // Oldest(10) returns the four events there are: index 2 is "d", loaded from the file, and back()
  // is "e", added in this run.
  EXPECT_GT(next.Oldest(10).back().seq, next.Oldest(10)[2].seq) << "sequence numbers go on from the file's";
}

TEST_F(OutboxFile, TodaysOlderFormIsReadOnceAndFoldedIntoTheJournal) {
  WriteOlderForm(3);
  {
    Outbox outbox(dir_.Path(), 100);
    EXPECT_EQ(Tokens(outbox), (std::vector<std::string>{"t1", "t2", "t3"}));
    EXPECT_FALSE(fs::exists(dir_ / "outbox.json"));
  }
  // The older file is gone by now, so these events can only come from the journal.
  Outbox next(dir_.Path(), 100);
  EXPECT_EQ(Tokens(next), (std::vector<std::string>{"t1", "t2", "t3"}));
}

TEST_F(OutboxFile, ALineCutShortByAKillIsSkippedAndTheRestLoads) {
  {
    Outbox outbox(dir_.Path(), 100);
    outbox.Add("a", {}, 1);
    outbox.Add("b", {}, 1);
  }
  std::ofstream(Journal(), std::ios::app) << R"({"seq":3,"token":"c","crea)";  // no line break
  engine::log::Capture log;
  {
    Outbox outbox(dir_.Path(), 100);
    EXPECT_EQ(Tokens(outbox), (std::vector<std::string>{"a", "b"}));
    EXPECT_TRUE(log.Contains(engine::log::Level::Warning, "attribution: outbox line skipped"));
    outbox.Add("d", {}, 1);  // never glued to the cut line
  }
  // If "d" had been appended directly to the cut text, the two would form one unreadable line and
  // "d" would be missing here.
  Outbox next(dir_.Path(), 100);
  EXPECT_EQ(Tokens(next), (std::vector<std::string>{"a", "b", "d"}));
}

// Lines of JSON that are no events: damage, not a kill's cut line. A sequence number at the top
// of the range would make the next one wrap around to 0 and be taken for one already seen.
TEST_F(OutboxFile, LinesThatAreNoEventsAreSkippedWithAWarningAndSequenceNumbersNeverWrap) {
  {
    Outbox outbox(dir_.Path(), 100);
    outbox.Add("a", {}, 1);
  }
  // Four bad lines: a number given as text, an event and a removal at the top of the range (2^64 -
  // 1), and a list. Obeying the removal would have deleted "a" as well.
  std::ofstream(Journal(), std::ios::app) << R"({"seq":"two","token":"b"})"
                                          << "\n"
                                          << R"({"seq":18446744073709551615,"token":"c"})"
                                          << "\n"
                                          << R"({"removed_through":18446744073709551615})"
                                          << "\n[]\n";
  engine::log::Capture log;
  {
    Outbox outbox(dir_.Path(), 100);
    EXPECT_EQ(Tokens(outbox), (std::vector<std::string>{"a"}));
    EXPECT_EQ(log.Count("attribution: outbox line skipped"), 4);
    outbox.Add("d", {}, 2);
  }
  // That "d" loads again shows its number was not taken for one already seen.
  Outbox next(dir_.Path(), 100);
  EXPECT_EQ(Tokens(next), (std::vector<std::string>{"a", "d"}));
}

TEST_F(OutboxFile, AHugeOlderOutboxLoadsOnlyItsNewestEventsUpToTheLimit) {
  WriteOlderForm(20000);
  Outbox outbox(dir_.Path(), 1000);
  ASSERT_EQ(outbox.Size(), 1000u);
  // Of 20000 events the first 19000 are left out, so the oldest one kept is number 19001.
  EXPECT_EQ(outbox.Oldest(1)[0].token, "t19001");
  // The file is about to be read through a separate stream, so pending writes have to reach it
  // first.
  outbox.Flush();
  EXPECT_EQ(JournalLines(), 1000u);
}

TEST_F(OutboxFile, TheJournalStaysBoundedWhileAFullOutboxDropsItsOldest) {
  Outbox outbox(dir_.Path(), 5);
  for (int i = 0; i < 100; ++i) outbox.Add("t" + std::to_string(i), {}, 1);
  outbox.Flush();
  // The bound is three times the limit of 5; a journal that was never compacted would have at
  // least one line for each of the 100 events.
  EXPECT_LE(JournalLines(), 15u);
  // The first outbox is still open here, so this reads what Flush() wrote, without help from a
  // destructor.
  Outbox next(dir_.Path(), 5);
  EXPECT_EQ(Tokens(next), (std::vector<std::string>{"t95", "t96", "t97", "t98", "t99"}));
}

TEST_F(OutboxFile, AnUnreadableOutboxIsSetAsideAndTheOutboxStartsEmpty) {
  // A folder in the journal's place cannot be read as a file, and the older form below is valid
  // JSON but an object instead of a list. Each is set aside on its own, hence the count of 2.
  fs::create_directory(Journal());  // not a file
  ASSERT_TRUE(engine::platform::WriteFileAtomically(dir_ / "outbox.json", R"({"not": "a list"})").Ok());
  engine::log::Capture log;
  Outbox outbox(dir_.Path(), 10);
  EXPECT_EQ(outbox.Size(), 0u);
  outbox.Add("a", {}, 1);
  outbox.Flush();
  int aside = 0;
  for (const auto& entry : fs::directory_iterator(dir_.Path()))
    aside += entry.path().filename().string().find(".damaged-") != std::string::npos;
  EXPECT_EQ(aside, 2);
  // With the obstacle moved away a fresh journal could be written, and the new event is read back
  // from it.
  EXPECT_EQ(Outbox(dir_.Path(), 10).Size(), 1u);
}

}  // namespace
