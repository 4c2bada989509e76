#pragma once
// The attribution client's outbox: tracked events waiting to be posted, kept in a file so that
// they survive a restart. Each event carries a sequence number, so a batch that was posted can
// be removed even if newer events arrived (or old ones were dropped) while it was in flight.
// Main thread only; the file is written by a thread of its own (engine/platform/journal_file.h),
// so tracking an event never waits for the disk.
//
// The file, "outbox.journal" in the folder given, is a journal: one JSON object per line, either
// an event (ToJson) or {"removed_through": seq}, which drops every event up to seq. Events are
// appended as they come; a delivered batch compacts the journal to the events still waiting, and
// so do the removals of a full outbox once they outnumber the limit. Loading reads it line by
// line in linear time and skips a last line cut short by a kill, and every line that is no event
// (with a warning each, the first five of a load; a sequence number past 2^62 is damage too). An outbox of
// today's older form, "outbox.json" (a JSON array of events), is read once and folded into the journal.
//
// Bounded: at most `limit` events; when full, the oldest is dropped, with one warning per run.
// A file that is not a regular file, holds more than 32 MiB, or is not of either form, is set
// aside (engine/platform/leftover_files.h) with a line and the outbox starts empty.

#include <cstdint>
#include <deque>
#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/platform/journal_file.h"
#include "engine/platform/json.h"

namespace Quarto::platform {

struct OutboxEvent {
  uint64_t seq = 0;
  std::string token;
  std::vector<std::pair<std::string, std::string>> callbackParameters;
  int64_t createdAt = 0;  // Unix seconds
};

class AttributionOutbox {
 public:
  // Reads the outbox in folder (missing: empty). limit: most events kept.
  AttributionOutbox(const std::filesystem::path& folder, size_t limit);

  // Appends; drops the oldest first when full.
  void Add(std::string token, std::vector<std::pair<std::string, std::string>> callbackParameters,
           int64_t createdAt);
  // The oldest events, at most count.
  std::vector<OutboxEvent> Oldest(size_t count) const;
  // Removes every event up to and including seq, and compacts the journal.
  void RemoveThrough(uint64_t seq);

  size_t Size() const { return events_.size(); }
  size_t Limit() const { return limit_; }
  const std::filesystem::path& File() const { return journal_->File(); }
  // Waits until the journal on disk holds every change made so far (tests); false when some
  // of them could not be written since the previous Flush (a full disk).
  bool Flush() { return journal_->Flush(); }

  static engine::platform::Json ToJson(const OutboxEvent& event);

 private:
  void Load(const std::filesystem::path& folder);
  void LoadJournal(const std::string& text);
  void LoadOlderForm(const std::filesystem::path& file);
  void Keep(OutboxEvent event);
  void DropThrough(uint64_t seq);
  void Compact();

  size_t limit_;
  std::deque<OutboxEvent> events_;
  uint64_t nextSeq_ = 1;
  size_t deadLines_ = 0;  // removal lines in the journal since it was last compacted
  bool fullWarned_ = false;
  std::unique_ptr<engine::platform::JournalFile> journal_;
};

}  // namespace Quarto::platform
