/*
 * Answers with the pinned value if there is one, else with the engine's; value_or evaluates its
 * argument first, so the engine is asked on every call, even while pinned.
 */
#include "sdk/platform/build_kind.h"

#include "engine/platform/app_info.h"

namespace Quarto::platform {

namespace {
std::optional<bool>& Override() {
  static std::optional<bool> pinned;
  return pinned;
}
}  // namespace

bool IsDevelopmentBuild() { return Override().value_or(engine::platform::app::IsDevelopmentBuild()); }

void OverrideDevelopmentBuild(std::optional<bool> development) { Override() = development; }

}  // namespace Quarto::platform
