/*
 * Creates the layer's managers, starts tracking and then attribution, and leaves two paths to
 * start the ad manager: an id report with a user id, or the timed fallback. Both test
 * ADMgr->IsInit, so the later path does nothing once it is set.
 */
#include "sdk/root/q_sdk_behaviour.h"

#include "engine/core/world.h"
#include "sdk/ads/q_ad_mgr_ex.h"
#include "sdk/debug/q_debug.h"
#include "sdk/tracking/q_attribution_mgr.h"
#include "sdk/tracking/q_tracking_mgr_ex.h"

namespace Quarto {

// Defaulted here, where the managers' headers are included: unique_ptr needs their complete types
// to delete them.
QSDKBehaviour::QSDKBehaviour() = default;
QSDKBehaviour::~QSDKBehaviour() = default;

void QSDKBehaviour::Init(QSdkBuilder builder) {
  ADMgr = builder.adMgr ? std::move(builder.adMgr) : std::make_unique<QAdMgrEx>();
  EventMgr = builder.eventMgr ? std::move(builder.eventMgr) : std::make_unique<QTrackingMgrEx>();
  AttrMgr = builder.attrMgr ? std::move(builder.attrMgr) : std::make_unique<QAttributionMgr>();
  engine::World::Current().DontDestroyOnLoad(GetObject().Root());
  QDebug::Init(*this);
  EventMgr->Init(*this);
  DeferredStart();
  EventMgr->TrackOpen();
}

void QSDKBehaviour::DeferredStart() {
  StartRoutine(AdStartFallback());
  // Takes its attribution from the tracking manager, which Init has started just before.
  AttrMgr->Init(EventMgr->GetAttribution());
  AttrMgr->OnDeviceIdChange([this](const QFatId& device) { OnDeviceIds(device); });
  AttrMgr->OnAttributionChange([](const QAttributionData&) {});
}

engine::Routine QSDKBehaviour::AdStartFallback() {
  co_await engine::WaitSeconds{kAdStartFallbackSeconds};
  if (!ADMgr->IsInit) ADMgr->Init(*this, std::nullopt);
}

void QSDKBehaviour::OnDeviceIds(const QFatId& device) {
  if (QDebug::IsTestDevice(device)) QDebug::InitDebugMenu(*this);
  // A report without a user id leaves the ad manager to a later report or the fallback.
  const QId* user = device.GetId(QIdEnum::USERID);
  if (user && !ADMgr->IsInit) ADMgr->Init(*this, user->ID);
}

void QSDKBehaviour::OnApplicationPause(bool pause) {
  // ADMgr is null until Init has run, so an earlier pause is ignored.
  if (ADMgr) ADMgr->OnApplicationPause(pause);
}

}  // namespace Quarto
