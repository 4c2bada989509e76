/*
 * Starts the attribution client in the constructor, then turns what it knows into tokens sent and
 * callbacks answered. GetID and GetAttribution first use what the client already holds; when that
 * is missing they leave a one-second poll running as a routine on the root behaviour. Those polls
 * and the GAID hand-off carry a weak copy of alive_, which expires with this object, so they can
 * tell that it is gone before they use its members.
 */
#include "sdk/tracking/q_adjust_tacking_impl.h"

#include "engine/core/log.h"
#include "engine/platform/app_info.h"
#include "engine/platform/dispatch_queue.h"
#include "sdk/platform/attribution_client.h"
#include "sdk/platform/build_kind.h"
#include "sdk/root/q_helper.h"
#include "sdk/root/q_sdk_behaviour.h"

namespace Quarto {

namespace {
constexpr int kAuthorised = 3;
}

QAdjustTackingImpl::QAdjustTackingImpl(const ConfigAdjust& adjust, QSDKBehaviour& root)
    : _events(adjust.events.value_or(EventTokenTable())),
      _mSDK(&root),
      client_(platform::AttributionClient::Current()) {
  platform::AttributionConfig config;
  config.appToken = adjust.AppID;
  config.environment = platform::IsDevelopmentBuild() ? platform::AttributionEnvironment::Sandbox
                                                      : platform::AttributionEnvironment::Production;
  config.verbose = true;
  config.logHandler = [](std::string_view message) { engine::log::Info(message); };
  config.attributionChanged = [] { engine::log::Info("AttributionChangedCallback"); };
  client_.Start(std::move(config));
}

void QAdjustTackingImpl::TrackEvent(const std::string& id) { TrackEvent(id, {}); }

void QAdjustTackingImpl::TrackEvent(const std::string& id, const TrackParams& list) {
  // The name is only a lookup key: the client is given the token stored under it, never the name
  // itself.
  auto it = _events.find(id);
  if (it == _events.end()) {
    engine::log::Error("TrackEvent 错误的key:" + id);
    return;
  }
  client_.TrackEvent(it->second, list);
}

// False covers both an unknown network and a missing callback, so true means that the callback has
// been called; GetAttribution's poll uses that as its end condition.
bool QAdjustTackingImpl::TryEmitAttribution() {
  std::optional<std::string> network = client_.AttributionNetwork();
  if (!network || !attrCallfunc) return false;
  engine::log::Info("Attribution:" + *network);
  attrCallfunc(QAttributionData{*network});
  return true;
}

void QAdjustTackingImpl::GetAttribution(std::function<void(const QAttributionData&)> callfunc) {
  // Stored before the first try, because TryEmitAttribution reads the callback from this member.
  attrCallfunc = std::move(callfunc);
  if (TryEmitAttribution() || !_mSDK) return;
  std::weak_ptr<bool> alive = alive_;
  _mSDK->StartRoutine(
      QHelper::WaitUntil([this, alive] { return !alive.expired() && TryEmitAttribution(); }, 1));
}

void QAdjustTackingImpl::GetID(std::function<void(const QFatId&)> callfunc) {
  QFatId ids;
  std::weak_ptr<bool> alive = alive_;
  std::string adid = client_.Adid();
  if (adid.empty()) {
    if (_mSDK)
      _mSDK->StartRoutine(QHelper::WaitUntil(
          [this, alive, callfunc] {
            // Returning true ends the poll once the object is gone, before client_ is read through
            // this.
            if (alive.expired()) return true;
            std::string id = client_.Adid();
            if (id.empty()) return false;
            callfunc(QFatId().UpdateId(QIdEnum::USERID, id));
            return true;
          },
          1));
  } else {
    ids.UpdateId(QIdEnum::USERID, adid);
  }
  if (engine::platform::app::IsIPhone()) {
    if (client_.AppTrackingAuthorizationStatus() == kAuthorised) ids.UpdateId(QIdEnum::IDFA, client_.Idfa());
  } else {
    // The desktop build takes the Android road: its configuration is the Android one.
    ids.UpdateId(QIdEnum::ANDROIDID, engine::platform::app::DeviceId());
    client_.GetGoogleAdId([alive, callfunc](std::string gaid) {
      // The alive test sits inside the queued task, not ahead of it, because the object may go
      // away between the id's arrival and the task's turn on the main thread.
      engine::platform::DispatchQueue::Main().Enqueue([alive, callfunc, gaid] {
        if (!alive.expired()) callfunc(QFatId().UpdateId(QIdEnum::GAID, gaid));
      });
    });
  }
  // Later ids come in fresh sets holding just that id, so the receiver has to merge them:
  // ANDROIDID may come now and USERID alone a few polls later.
  callfunc(ids);
}

void QAdjustTackingImpl::RequestIdfa(std::function<void(std::optional<std::string>)> callfunc) {
  client_.RequestTrackingAuthorization([this, callfunc](int status) {
    if (callfunc) callfunc(status == kAuthorised ? std::optional<std::string>(client_.Idfa()) : std::nullopt);
  });
}

}  // namespace Quarto
