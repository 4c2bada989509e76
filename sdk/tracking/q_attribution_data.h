#pragma once
// The install's attribution, stored as {"network": "..."} under "PLAYERPREFS_ATTR".

#include <optional>
#include <string>
#include <string_view>

namespace Quarto {

struct QAttributionData {
  std::string network;

  std::string ToJson() const;
  // Nullopt (and a log line) when the text is not such an object.
  static std::optional<QAttributionData> FromJson(std::string_view json);
};

}  // namespace Quarto
