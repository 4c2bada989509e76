#pragma once
// QSDKBehaviour: the root of the SDK layer, a component on an object of the first scene kept
// across scene loads. Init creates and wires the layer's managers in a fixed order:
//
//   ad manager (created, not started) -> tracking -> attribution -> keep across scenes ->
//   tips overlay -> tracking back end started -> deferred start -> "open" tracked
//
// Deferred start: the ad manager starts once, with the attribution client's id as the user id
// at the first id report that carries one, or without one after a 10-second fallback (game
// time). The debug menu opens at an id report from a test device.
//
// The root owns its managers; they live for the run. It runs the layer's timed routines, so it
// must stay active.

#include <memory>

#include "core/views/sdk_base.h"
#include "engine/core/component.h"
#include "sdk/root/q_sdk_builder.h"

namespace Quarto {

class QFatId;

// It derives from the game's door (core/views/sdk_base.h) and leaves the door's calls to the
// game's facade, Quarto::SDK (sdk/root/sdk.h), so that SDKBase::Instance() reaches it.
class QSDKBehaviour : public SDKBase {
 public:
  static constexpr float kAdStartFallbackSeconds = 10;

  QSDKBehaviour();
  ~QSDKBehaviour() override;

  std::unique_ptr<QTrackingMgrEx> EventMgr;
  std::unique_ptr<QAttributionMgr> AttrMgr;
  std::unique_ptr<QAdMgrEx> ADMgr;

  virtual void Init(QSdkBuilder builder);
  void OnApplicationPause(bool pause) override;

 private:
  void DeferredStart();
  engine::Routine AdStartFallback();
  void OnDeviceIds(const QFatId& device);
};

}  // namespace Quarto
