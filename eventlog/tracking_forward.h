#pragma once
// Where the game's tracked events go: the SDK facade's LOG (SDK.Instance.LOG), which hands them
// to the attribution tracking layer, where the configuration's token table decides which are
// sent. Kept behind this one function so that the event log client does not depend on how the
// facade is found.

#include <string>
#include <utility>
#include <vector>

namespace eventlog {

using EventParameters = std::vector<std::pair<std::string, std::string>>;

// Main thread.
void TrackThroughSdk(const std::string& id, const EventParameters& parameters);

}  // namespace eventlog
