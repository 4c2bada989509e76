#pragma once
// QAttributionMgr: the device's merged id set and the install's attribution, kept across runs
// in the stored settings "PLAYERPREFS_DEVICEID" (QFatId::ToJson) and "PLAYERPREFS_ATTR".
//
// Every id report is merged into DeviceId; the stored set is rewritten only when the merge
// changed something, and the device-id listener hears the whole merged set on every report.
// A listener registered later hears the current state at once. Main thread only.

#include <functional>
#include <memory>
#include <optional>

#include "sdk/tracking/q_attribution_data.h"
#include "sdk/tracking/q_fat_id.h"
#include "sdk/tracking/q_tracking_impl.h"

namespace Quarto {

class QAttributionMgr {
 public:
  static constexpr const char* PLAYERPREFS_DEVICEID = "PLAYERPREFS_DEVICEID";
  static constexpr const char* PLAYERPREFS_ATTR = "PLAYERPREFS_ATTR";

  QFatId DeviceId;
  std::optional<QAttributionData> AttrData;

  virtual ~QAttributionMgr() = default;

  // Loads the stored ids and attribution and asks impl for fresh ones. [opt] impl: not owned,
  // must outlive this manager.
  virtual void Init(QAttributionImpl* impl);

  // The single listener of each kind (a later one replaces the earlier).
  void OnDeviceIdChange(std::function<void(const QFatId&)> listener);
  void OnAttributionChange(std::function<void(const QAttributionData&)> listener);

 private:
  void tryEmitDeviceId(const QFatId* id);
  void tryEmitAttribution(const QAttributionData* attr);

  QAttributionImpl* mAttrImpl = nullptr;
  std::function<void(const QFatId&)> _DeviceIdCallfunc;
  std::function<void(const QAttributionData&)> _AttributionCallfunc;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace Quarto
