/*
 * Passes id and parameters unchanged to LOG on the SDK instance.
 */
#include "eventlog/tracking_forward.h"

#include "core/standins/sdk.h"

namespace eventlog {

void TrackThroughSdk(const std::string& id, const EventParameters& parameters) {
  Quarto::SDK::Instance()->LOG(id, parameters);
}

}  // namespace eventlog
