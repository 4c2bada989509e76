/*
 * Keeps a bounded queue of events in memory and mirrors each change to a journal file. Loading
 * replays the journal: Keep adds an event, and DropThrough applies a removal line. Afterwards Add
 * appends lines, and Compact rewrites the file from the queue. Two rules carry the design: events_
 * is in ascending order of seq, and nextSeq_ is above every number taken in, so removals only
 * touch the front and repeats are easy to spot. deadLines_ tells when a rewrite is worthwhile.
 */
#include "sdk/platform/attribution_outbox.h"

#include <algorithm>
#include <optional>
#include <string_view>
#include <system_error>

#include "engine/core/log.h"
#include "engine/platform/atomic_file.h"
#include "engine/platform/leftover_files.h"

namespace Quarto::platform {

using engine::platform::Json;

namespace {

constexpr std::size_t kMaxOutboxBytes = std::size_t{32} << 20;
constexpr const char* kRemovedThrough = "removed_through";
// Far beyond any count of events a game makes; a larger number is damage, and the next number
// after it would wrap around to 0.
constexpr uint64_t kMaxSeq = uint64_t{1} << 62;
// Lines skipped at a load are logged one by one up to this many, then counted.
constexpr size_t kSkippedLinesLogged = 5;

// Only seq and token are required. A bad optional part does not cost the event: parameters
// [["a","1"],["b",2]] load as the first pair alone, since 2 is not a text.
std::optional<OutboxEvent> FromJson(const Json& item) {
  if (!item.is_object()) return std::nullopt;
  OutboxEvent event;
  auto seq = item.find("seq");
  auto token = item.find("token");
  if (seq == item.end() || !seq->is_number_unsigned() || seq->get<uint64_t>() > kMaxSeq ||
      token == item.end() || !token->is_string())
    return std::nullopt;
  event.seq = seq->get<uint64_t>();
  event.token = token->get<std::string>();
  if (auto at = item.find("created_at"); at != item.end() && at->is_number_integer())
    event.createdAt = at->get<int64_t>();
  if (auto params = item.find("callback_params"); params != item.end() && params->is_array())
    for (const Json& pair : *params)
      if (pair.is_array() && pair.size() == 2 && pair[0].is_string() && pair[1].is_string())
        event.callbackParameters.emplace_back(pair[0].get<std::string>(), pair[1].get<std::string>());
  return event;
}

// The seq of a removal line, or nothing when item is none.
std::optional<uint64_t> RemovedThrough(const Json& item) {
  if (!item.is_object()) return std::nullopt;
  auto removed = item.find(kRemovedThrough);
  if (removed == item.end() || !removed->is_number_unsigned() || removed->get<uint64_t>() > kMaxSeq)
    return std::nullopt;
  return removed->get<uint64_t>();
}

std::string RemovalLine(uint64_t seq) { return engine::platform::json::Dump(Json{{kRemovedThrough, seq}}); }

bool Present(const std::filesystem::path& file) {
  std::error_code ec;
  // A dangling link counts as present here, because the link itself is examined and not its
  // target.
  return std::filesystem::symlink_status(file, ec).type() != std::filesystem::file_type::not_found;
}

// The file's text, or nothing when it is missing; a file that cannot be read is set aside.
std::optional<std::string> ReadOrSetAside(const std::filesystem::path& file) {
  if (!Present(file)) return std::nullopt;
  auto text = engine::platform::ReadFile(file, kMaxOutboxBytes);
  if (text) return std::move(*text);
  auto aside = engine::platform::SetAside(file);
  engine::log::Error("attribution: outbox unreadable (" + text.Message() + "; " +
                     (aside ? "set aside as " + aside->filename().string() : aside.Message()) + ")");
  return std::nullopt;
}

}  // namespace

// At least 1, because Add takes the front event once the size reaches the limit; with 0 it would
// do so on an empty queue.
AttributionOutbox::AttributionOutbox(const std::filesystem::path& folder, size_t limit)
    : limit_(std::max<size_t>(limit, 1)) {
  std::error_code ec;
  std::filesystem::create_directories(folder, ec);
  Load(folder);
}

Json AttributionOutbox::ToJson(const OutboxEvent& event) {
  // Starts as an array, so an event without parameters is written with [] and not null.
  Json params = Json::array();
  for (const auto& [key, value] : event.callbackParameters) params.push_back(Json::array({key, value}));
  return Json{{"seq", event.seq},
              {"token", event.token},
              {"created_at", event.createdAt},
              {"callback_params", params}};
}

void AttributionOutbox::Load(const std::filesystem::path& folder) {
  const std::filesystem::path olderForm = folder / "outbox.json";
  const std::filesystem::path journalFile = folder / "outbox.journal";
  const bool hadOlderForm = Present(olderForm);
  // Read before the journal, so that a kill between the rewrite and the removal of the older file
  // does no harm. If both hold 1 to 3, the older file raises nextSeq_ to 4 and Keep skips the
  // journal's copies.
  if (hadOlderForm) LoadOlderForm(olderForm);
  if (std::optional<std::string> text = ReadOrSetAside(journalFile)) LoadJournal(*text);
  journal_ = std::make_unique<engine::platform::JournalFile>(journalFile);
  // One dead line is enough for a rewrite here, so appending starts from a file of live events
  // only.
  if (deadLines_ > 0 || hadOlderForm) Compact();
  if (hadOlderForm) {
    // The older file goes only once its events are in the journal on disk.
    journal_->Flush();
    std::error_code ec;
    std::filesystem::remove(olderForm, ec);
  }
}

void AttributionOutbox::LoadJournal(const std::string& text) {
  size_t skipped = 0;
  // A kill in the middle of an append cuts the last line short; other lines that are no events
  // are damage. The compaction drops them all.
  auto skip = [&](std::string_view line) {
    // Blank lines count as dead but bring no warning. Eight damaged lines give five warnings and
    // then "3 more".
    ++deadLines_;
    if (line.empty() || ++skipped > kSkippedLinesLogged) return;
    engine::log::Warning("attribution: outbox line skipped (" + std::string(line.substr(0, 80)) + ")");
  };
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find('\n', start);
    const bool complete = end != std::string::npos;
    std::string_view line(text.data() + start, (complete ? end : text.size()) - start);
    start = complete ? end + 1 : text.size();
    auto item = engine::platform::json::Parse(line);
    // Counted even when the line parses and its event is kept: the count makes Load rewrite the
    // file, which gives that event its newline.
    if (!complete) ++deadLines_;  // the next append must not run on from it
    std::optional<uint64_t> removed = item ? RemovedThrough(*item) : std::nullopt;
    std::optional<OutboxEvent> event;
    if (removed) {
      DropThrough(*removed);
      // Once applied, a removal line has no further use.
      ++deadLines_;
    } else if (item && (event = FromJson(*item))) {
      Keep(std::move(*event));
    } else {
      skip(line);
    }
  }
  if (skipped > kSkippedLinesLogged)
    engine::log::Warning("attribution: " + std::to_string(skipped - kSkippedLinesLogged) +
                         " more outbox lines skipped");
}

void AttributionOutbox::LoadOlderForm(const std::filesystem::path& file) {
  std::optional<std::string> text = ReadOrSetAside(file);
  if (!text) return;
  auto doc = engine::platform::json::Parse(*text);
  if (!doc || !doc->is_array()) {
    auto aside = engine::platform::SetAside(file);
    engine::log::Error("attribution: outbox unreadable (" +
                       (doc ? std::string("not a list") : doc.Message()) + "; " +
                       (aside ? "set aside as " + aside->filename().string() : aside.Message()) + ")");
    return;
  }
  for (const Json& item : *doc)
    if (auto event = FromJson(item)) Keep(std::move(*event));
}

// An event read back; one the outbox already had (or that a later line removed) is skipped.
void AttributionOutbox::Keep(OutboxEvent event) {
  if (event.seq < nextSeq_) return;
  // Gaps are fine: after 7, an event numbered 10 is kept and the next number becomes 11.
  nextSeq_ = event.seq + 1;
  events_.push_back(std::move(event));
  if (events_.size() <= limit_) return;
  // Happens when the limit is lower than the number of events stored; the oldest go, and the count
  // makes Load write the shorter list.
  events_.pop_front();
  ++deadLines_;
}

void AttributionOutbox::DropThrough(uint64_t seq) {
  while (!events_.empty() && events_.front().seq <= seq) events_.pop_front();
  // Raised even if nothing was dropped. After a removal through 9 the next event gets 10 or more;
  // a lower number would be skipped by Keep at the next load.
  nextSeq_ = std::max(nextSeq_, seq + 1);
}

void AttributionOutbox::Compact() {
  std::string text;
  for (const OutboxEvent& e : events_) {
    text += engine::platform::json::Dump(ToJson(e));
    text += '\n';
  }
  // Rewrite takes the whole text with its newlines, whereas Append is given single lines without
  // one. An empty queue leaves an empty journal, and numbering then starts at 1 again in the next
  // run.
  journal_->Rewrite(std::move(text));
  deadLines_ = 0;
}

void AttributionOutbox::Add(std::string token,
                            std::vector<std::pair<std::string, std::string>> callbackParameters,
                            int64_t createdAt) {
  if (events_.size() >= limit_) {
    if (!fullWarned_)
      engine::log::Warning("attribution: outbox full (" + std::to_string(limit_) +
                           " events), the oldest are dropped from now on");
    fullWarned_ = true;
    const uint64_t dropped = events_.front().seq;
    events_.pop_front();
    // Written before the new event's line, so a replay makes the same room first and does not
    // exceed the limit.
    journal_->Append(RemovalLine(dropped));
    ++deadLines_;
  }
  events_.push_back(OutboxEvent{nextSeq_++, std::move(token), std::move(callbackParameters), createdAt});
  journal_->Append(engine::platform::json::Dump(ToJson(events_.back())));
  // Each drop adds two lines, a removal and the new event, but counts once. With a limit of 1000,
  // a journal of 1000 events grows to 3000 lines before it shrinks back to 1000.
  if (deadLines_ >= limit_) Compact();
}

// Returns copies; the events stay queued until RemoveThrough. Asking for 50 with 20 waiting gives
// 20.
std::vector<OutboxEvent> AttributionOutbox::Oldest(size_t count) const {
  size_t n = std::min(count, events_.size());
  return {events_.begin(), events_.begin() + static_cast<std::ptrdiff_t>(n)};
}

void AttributionOutbox::RemoveThrough(uint64_t seq) {
  // Nothing left to remove, for instance when a full outbox has already dropped the whole batch,
  // so the rewrite is spared.
  if (events_.empty() || events_.front().seq > seq) return;
  DropThrough(seq);
  Compact();
}

}  // namespace Quarto::platform
