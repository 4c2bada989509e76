#pragma once
// The two faces of a tracking back end: sending named events, and reporting the device's ids
// and the install's attribution. Parameters are ordered (key, value) text pairs.

#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "sdk/tracking/q_attribution_data.h"
#include "sdk/tracking/q_fat_id.h"

namespace Quarto {

using TrackParams = std::vector<std::pair<std::string, std::string>>;

class QAttributionImpl {
 public:
  virtual ~QAttributionImpl() = default;
  // Calls back at once with the ids known now, and later once per id that arrives.
  virtual void GetID(std::function<void(const QFatId&)> callfunc) = 0;
  // Calls back once the install's attribution is known.
  virtual void GetAttribution(std::function<void(const QAttributionData&)> callfunc) = 0;
  // The advertising id once tracking is authorised, else nullopt.
  virtual void RequestIdfa(std::function<void(std::optional<std::string>)> callfunc) = 0;
};

class QTrackingImpl {
 public:
  virtual ~QTrackingImpl() = default;
  virtual void TrackEvent(const std::string& id) = 0;
  virtual void TrackEvent(const std::string& id, const TrackParams& list) = 0;
  // The back end's attribution face, or null when it has none. Not owned.
  virtual QAttributionImpl* GetAttribution() = 0;
};

}  // namespace Quarto
