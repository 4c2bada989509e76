#pragma once
// QTrackingMgr: fans every tracked event out to the tracking back ends, in registration order.
// Init adds the attribution back end (QAdjustTackingImpl); more may be added.
//
// Event parameters are the global ones (OnTrackingGlobalParams) followed by the event's own; a
// key outside the configuration's eventKeyList is logged ("打点内容Key错误" + key) and sent
// anyway. Main thread only.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/object.h"
#include "sdk/tracking/q_tracking_impl.h"

namespace Quarto {

class QSDKBehaviour;

class QTrackingMgr {
 public:
  virtual ~QTrackingMgr() = default;

  virtual void Init(QSDKBehaviour& mono);
  // Pairs put in front of every event's parameters; none by default.
  virtual std::optional<TrackParams> OnTrackingGlobalParams() { return std::nullopt; }

  void AddBackEnd(std::unique_ptr<QTrackingImpl> backEnd);
  // The first back end with an attribution face; null if none. Not owned.
  QAttributionImpl* GetAttribution();

  void TrackEvent(const std::string& id);
  void TrackEvent(const std::string& id, const TrackParams& list);

 protected:
  std::vector<std::unique_ptr<QTrackingImpl>> _trackMgr;
  engine::Ref<QSDKBehaviour> _behaviour;
};

}  // namespace Quarto
