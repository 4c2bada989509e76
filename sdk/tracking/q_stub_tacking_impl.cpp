/*
 * Answers each request inside the call itself, with fixed values or a log line, so callers get
 * their callbacks before the method returns.
 */
#include "sdk/tracking/q_stub_tacking_impl.h"

#include "engine/core/log.h"

namespace Quarto {

void QStubTackingImpl::TrackEvent(const std::string& id) { engine::log::Info("TrackEvent:" + id); }

void QStubTackingImpl::TrackEvent(const std::string& id, const TrackParams& list) {
  std::string pairs;
  // The test on pairs picks the separator: the first pair opens with "(", later ones with ", (".
  // An empty list leaves just the id and two spaces.
  for (const auto& [key, value] : list) pairs += (pairs.empty() ? "(" : ", (") + key + ", " + value + ")";
  engine::log::Info("TrackEvent:" + id + "  " + pairs);
}

void QStubTackingImpl::GetID(std::function<void(const QFatId&)> callfunc) {
  QFatId ids;
  ids.UpdateId(QIdEnum::USERID, "stub");
  if (callfunc) callfunc(ids);
}

void QStubTackingImpl::GetAttribution(std::function<void(const QAttributionData&)> callfunc) {
  if (callfunc) callfunc(QAttributionData{"Organic"});
}

// Answers as if tracking were authorised, so callers take the path that has an id.
void QStubTackingImpl::RequestIdfa(std::function<void(std::optional<std::string>)> callfunc) {
  if (callfunc) callfunc(std::string("stub"));
}

}  // namespace Quarto
