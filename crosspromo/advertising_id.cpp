/*
 * Answers a request for the advertising id from the build settings, through a routine run on the
 * owner.
 */
#include "crosspromo/advertising_id.h"

#include "engine/platform/build_settings.h"
#include "engine/time/routine.h"

namespace crosspromo {

namespace {

AdvertisingIdAnswer DesktopAnswer() {
  std::string id = engine::platform::BuildSettings::Default().GetString("platform.advertising_id");
  if (id.empty()) return {"", false, "not available"};
  return {id, true, ""};
}

engine::Routine Answer(AdvertisingIdCallback callback) {
  // Puts the callback after the request has returned, so the caller does not get its answer in the
  // middle of its own call.
  co_await engine::NextFrame{};
  callback(DesktopAnswer());
}

}  // namespace

bool RequestAdvertisingIdentifierAsync(engine::Behaviour& owner, AdvertisingIdCallback callback) {
  return owner.StartRoutine(Answer(std::move(callback))).Valid();
}

}  // namespace crosspromo
