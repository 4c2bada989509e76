#pragma once
// The attribution client's outbox: tracked events waiting to be posted, kept in a file so that
// they survive a restart. Bounded: when full, the oldest event is dropped, with a log line.
// Each event carries a sequence number, so a batch that was posted can be removed even if
// newer events arrived (or old ones were dropped) while it was in flight. Main thread only.

#include <cstdint>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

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
  // Reads the file (missing: empty; unreadable: logged, empty). limit: most events kept.
  AttributionOutbox(std::filesystem::path file, size_t limit);

  // Appends and writes the file; drops the oldest first when full.
  void Add(std::string token, std::vector<std::pair<std::string, std::string>> callbackParameters,
           int64_t createdAt);
  // The oldest events, at most count.
  std::vector<OutboxEvent> Oldest(size_t count) const;
  // Removes every event up to and including seq, and writes the file.
  void RemoveThrough(uint64_t seq);

  size_t Size() const { return events_.size(); }
  size_t Limit() const { return limit_; }
  const std::filesystem::path& File() const { return file_; }

  static engine::platform::Json ToJson(const OutboxEvent& event);

 private:
  void Load();
  void Write() const;

  std::filesystem::path file_;
  size_t limit_;
  std::vector<OutboxEvent> events_;
  uint64_t nextSeq_ = 1;
};

}  // namespace Quarto::platform
