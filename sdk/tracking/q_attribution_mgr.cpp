/*
 * Init restores the stored ids and attribution, then asks the back end for fresh ones; reports and
 * newly registered listeners both go through the two tryEmit methods, which update the state,
 * store it and notify.
 */
#include "sdk/tracking/q_attribution_mgr.h"

#include "engine/platform/app_info.h"
#include "sdk/platform/prefs.h"

namespace Quarto {

void QAttributionMgr::Init(QAttributionImpl* impl) {
  mAttrImpl = impl;
  DeviceId = QFatId();
  auto& prefs = platform::Prefs();
  std::string stored = prefs.GetString(PLAYERPREFS_DEVICEID);
  if (!stored.empty()) DeviceId.UpdateFromJson(stored);
  // Applied after the stored set, so the current device id wins over a saved one, and before
  // GetID, whose immediate answer merges into this set.
  DeviceId.UpdateId(QIdEnum::DEVICEID, engine::platform::app::DeviceId());
  // Reports may arrive after this manager is gone (a later frame, another thread's hand-off).
  std::weak_ptr<bool> alive = alive_;
  if (impl)
    impl->GetID([this, alive](const QFatId& id) {
      if (!alive.expired()) tryEmitDeviceId(&id);
    });
  // Loaded before the back end is asked; the other way round, an immediate fresh report would be
  // overwritten by the older stored one.
  if (prefs.HasKey(PLAYERPREFS_ATTR))
    AttrData = QAttributionData::FromJson(prefs.GetString(PLAYERPREFS_ATTR));
  if (impl)
    impl->GetAttribution([this, alive](const QAttributionData& attr) {
      if (!alive.expired()) tryEmitAttribution(&attr);
    });
}

void QAttributionMgr::OnDeviceIdChange(std::function<void(const QFatId&)> listener) {
  _DeviceIdCallfunc = std::move(listener);
  tryEmitDeviceId(nullptr);
}

void QAttributionMgr::OnAttributionChange(std::function<void(const QAttributionData&)> listener) {
  _AttributionCallfunc = std::move(listener);
  tryEmitAttribution(nullptr);
}

// A null id means that nothing new was reported and the listener just hears the current set.
void QAttributionMgr::tryEmitDeviceId(const QFatId* id) {
  if (id && DeviceId.Merge(*id)) platform::Prefs().SetString(PLAYERPREFS_DEVICEID, DeviceId.ToJson());
  if (_DeviceIdCallfunc) _DeviceIdCallfunc(DeviceId);
}

void QAttributionMgr::tryEmitAttribution(const QAttributionData* attr) {
  if (attr) {
    AttrData = *attr;
    platform::Prefs().SetString(PLAYERPREFS_ATTR, attr->ToJson());
  }
  if (AttrData && _AttributionCallfunc) _AttributionCallfunc(*AttrData);
}

}  // namespace Quarto
