#pragma once
// QAdjustTackingImpl: the tracking back end on the attribution client
// (sdk/platform/attribution_client.h), which is also the layer's attribution source.
//
// Events are sent by the token that the configuration's event table gives their name; a name
// without a token is logged ("TrackEvent 错误的key:" + name) and dropped. The client runs in
// the sandbox environment in a development build, in production otherwise.
//
// Ids: GetID answers at once with what the client knows; the client's own id (USERID) follows
// from a one-second poll when it is not known yet, and the store advertising id (GAID) arrives
// on a worker thread and is handed to the main thread through the main dispatch queue.

#include <functional>
#include <memory>

#include "engine/core/object.h"
#include "sdk/config/config_sections.h"
#include "sdk/tracking/q_tracking_impl.h"

namespace Quarto {

class QSDKBehaviour;
namespace platform {
class AttributionClient;
}

class QAdjustTackingImpl : public QTrackingImpl, public QAttributionImpl {
 public:
  // Starts the client of the current world with the section's app token.
  QAdjustTackingImpl(const ConfigAdjust& adjust, QSDKBehaviour& root);

  void TrackEvent(const std::string& id) override;
  void TrackEvent(const std::string& id, const TrackParams& list) override;
  QAttributionImpl* GetAttribution() override { return this; }

  void GetID(std::function<void(const QFatId&)> callfunc) override;
  void GetAttribution(std::function<void(const QAttributionData&)> callfunc) override;
  void RequestIdfa(std::function<void(std::optional<std::string>)> callfunc) override;

 private:
  bool TryEmitAttribution();

  EventTokenTable _events;
  std::function<void(const QAttributionData&)> attrCallfunc;
  engine::Ref<QSDKBehaviour> _mSDK;
  platform::AttributionClient& client_;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace Quarto
