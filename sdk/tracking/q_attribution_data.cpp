/*
 * Converts the attribution to and from the one-member JSON object in which it is stored.
 */
#include "sdk/tracking/q_attribution_data.h"

#include "engine/core/log.h"
#include "engine/platform/json.h"

namespace Quarto {

std::string QAttributionData::ToJson() const {
  engine::platform::Json doc = engine::platform::Json::object();
  doc["network"] = network;
  return engine::platform::json::Dump(doc);
}

std::optional<QAttributionData> QAttributionData::FromJson(std::string_view json) {
  auto doc = engine::platform::json::Parse(json);
  if (!doc || !doc->is_object()) {
    engine::log::Error("QAttributionData: stored attribution unreadable (" + std::string(json) + ")");
    return std::nullopt;
  }
  QAttributionData data;
  // A missing or non-string member still yields a value: {} gives an attribution with an empty
  // network, while [] gives nullopt.
  if (auto it = doc->find("network"); it != doc->end() && it->is_string())
    data.network = it->get<std::string>();
  return data;
}

}  // namespace Quarto
