#pragma once
// CrossPackageNeed: one promoted game, as the cross-promotion server lists it and as the
// progress record keeps it. Only package_name, game_name, download_url and gif_download_url
// are used here; the other members are kept as received.

#include <string>

#include "engine/platform/json.h"
#include "engine/platform/result.h"

namespace crosspromo {

struct CrossPackageNeed {
  std::string package_name;  // the promoted app's package identifier
  std::string platform;
  int status = 0;
  std::string game_name;  // names the package files (made safe first, see safe_file_name.h)
  std::string desc;
  std::string game_download_url;
  std::string gif_download_url;  // the animated-image package
  std::string download_url;      // the video package
  std::string adjust_name;

  bool operator==(const CrossPackageNeed&) const = default;
};

// One object with the nine members in the order above.
engine::platform::Json ToJson(const CrossPackageNeed& need);
// Missing or null members stay empty; a member of another type is an error naming it.
engine::platform::Result<CrossPackageNeed> PackageNeedFromJson(const engine::platform::Json& json);

}  // namespace crosspromo
