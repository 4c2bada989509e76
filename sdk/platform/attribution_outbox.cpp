#include "sdk/platform/attribution_outbox.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/platform/atomic_file.h"

namespace Quarto::platform {

using engine::platform::Json;

namespace {
std::optional<OutboxEvent> FromJson(const Json& item) {
  if (!item.is_object()) return std::nullopt;
  OutboxEvent event;
  auto seq = item.find("seq");
  auto token = item.find("token");
  if (seq == item.end() || !seq->is_number_unsigned() || token == item.end() || !token->is_string())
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
}  // namespace

AttributionOutbox::AttributionOutbox(std::filesystem::path file, size_t limit)
    : file_(std::move(file)), limit_(std::max<size_t>(limit, 1)) {
  Load();
}

Json AttributionOutbox::ToJson(const OutboxEvent& event) {
  Json params = Json::array();
  for (const auto& [key, value] : event.callbackParameters) params.push_back(Json::array({key, value}));
  return Json{{"seq", event.seq},
              {"token", event.token},
              {"created_at", event.createdAt},
              {"callback_params", params}};
}

void AttributionOutbox::Load() {
  if (!std::filesystem::exists(file_)) return;
  auto text = engine::platform::ReadFile(file_);
  auto doc = text ? engine::platform::json::Parse(*text)
                  : engine::platform::Result<Json>(engine::platform::Error{text.Message()});
  if (!doc || !doc->is_array()) {
    engine::log::Error("attribution: outbox unreadable, starting empty (" + file_.string() + ")");
    return;
  }
  for (const Json& item : *doc)
    if (auto event = FromJson(item)) events_.push_back(std::move(*event));
  while (events_.size() > limit_) events_.erase(events_.begin());
  for (const OutboxEvent& e : events_) nextSeq_ = std::max(nextSeq_, e.seq + 1);
}

void AttributionOutbox::Write() const {
  Json doc = Json::array();
  for (const OutboxEvent& e : events_) doc.push_back(ToJson(e));
  std::error_code ec;
  std::filesystem::create_directories(file_.parent_path(), ec);
  auto status = engine::platform::WriteFileAtomically(file_, engine::platform::json::Dump(doc));
  if (!status) engine::log::Error("attribution: outbox not written (" + status.Message() + ")");
}

void AttributionOutbox::Add(std::string token,
                            std::vector<std::pair<std::string, std::string>> callbackParameters,
                            int64_t createdAt) {
  if (events_.size() >= limit_) {
    engine::log::Error("attribution: outbox full, oldest event dropped (" + events_.front().token + ")");
    events_.erase(events_.begin());
  }
  events_.push_back(OutboxEvent{nextSeq_++, std::move(token), std::move(callbackParameters), createdAt});
  Write();
}

std::vector<OutboxEvent> AttributionOutbox::Oldest(size_t count) const {
  size_t n = std::min(count, events_.size());
  return {events_.begin(), events_.begin() + static_cast<std::ptrdiff_t>(n)};
}

void AttributionOutbox::RemoveThrough(uint64_t seq) {
  auto end =
      std::find_if(events_.begin(), events_.end(), [seq](const OutboxEvent& e) { return e.seq > seq; });
  if (end == events_.begin()) return;
  events_.erase(events_.begin(), end);
  Write();
}

}  // namespace Quarto::platform
