#pragma once
// The platform's advertising-identifier request. A phone answers from its advertising service;
// the desktop has none, so the answer comes from the build setting "platform.advertising_id":
// that id with tracking enabled when it is set, else an empty id, tracking disabled and the
// error text "not available". Either way the answer arrives asynchronously, in a later frame,
// on the main thread, as the platform's callback would.

#include <functional>
#include <string>

#include "engine/core/component.h"

namespace crosspromo {

struct AdvertisingIdAnswer {
  std::string advertisingId;
  bool trackingEnabled = false;
  std::string errorMsg;

  bool operator==(const AdvertisingIdAnswer&) const = default;
};

using AdvertisingIdCallback = std::function<void(const AdvertisingIdAnswer&)>;

// The answer is delivered by a routine of owner (so it is dropped if owner goes away first).
// False when owner's object is inactive and cannot run routines.
bool RequestAdvertisingIdentifierAsync(engine::Behaviour& owner, AdvertisingIdCallback callback);

}  // namespace crosspromo
