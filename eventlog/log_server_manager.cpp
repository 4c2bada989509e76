/*
 * Posts the start-up event and keeps a saved list of online intervals that is posted from time to
 * time. Awake sets the address, and Start loads the record and sends the event. Update and the
 * pause callback then lead to OnlineTimeLogEnd, which advances the current interval, lets
 * CheckSendLog post the list when due, and saves; the focus callback opens new intervals. They
 * share _online_data, whose online_time_log_index picks the interval being advanced.
 */
#include "eventlog/log_server_manager.h"

#include "data/save/save_data.h"
#include "data/save/save_manager.h"
#include "engine/core/log.h"
#include "engine/core/type_registry.h"
#include "engine/math/mathf.h"
#include "engine/net/http_client.h"
#include "engine/platform/app_info.h"
#include "engine/platform/build_settings.h"
#include "engine/platform/datetime.h"
#include "engine/time/time.h"
#include "eventlog/analytics_records.h"

namespace eventlog {

namespace {

constexpr std::int64_t kMaxAnswerBytes = 4096;
constexpr long kPostTimeoutMs = 30000;

}  // namespace

void LogServerManager::Awake() {
  core::LogServerManager::Awake();
  isPause = false;
  isFocus = false;
  const auto& settings = engine::platform::BuildSettings::Default();
  const std::string base = settings.GetString("analytics.url");
  // An unset base must leave url empty, not "event/", because Post takes an empty url to mean that
  // nothing can be sent.
  url = base.empty() ? "" : base + "event/";
  App_name = settings.GetString("app.display_name");
}

void LogServerManager::Start() {
  PhoneUid_Field = "adid";
  PhoneUid = engine::platform::app::DeviceId();
  Version = std::string(engine::platform::app::Version());
  // The record is loaded before the flag is set: the interval methods do nothing until then, so an
  // empty working copy cannot overwrite the saved one.
  _online_data = data::SaveData::Instance().OnlineTimeLog;
  is_init_online_time_log = true;
  LogEnterFirst();
}

void LogServerManager::LogEnterFirst() {
  EventName = "启动游戏";
  PostEvent();
  AdjustEvent("open");
}

// ---- posts ----

bool LogServerManager::Post(const std::string& address, std::string body, bool logStatus) {
  // Tests url, not address: with no base the online-time address would still be "online_time/",
  // which is not empty.
  if (url.empty()) {
    if (!noAddressLogged_)
      engine::log::Info("eventlog: no server address (analytics.url), analytics posts are not sent");
    noAddressLogged_ = true;
    return false;
  }
  engine::net::HttpRequest request;
  request.method = engine::net::HttpMethod::Post;
  request.url = address;
  request.headers["Content-Type"] = "application/json";
  request.body = std::move(body);
  // Only the status is looked at: a server that answers without end holds neither memory nor
  // the request for long.
  request.maxResponseBytes = kMaxAnswerBytes;
  request.totalTimeoutMs = kPostTimeoutMs;
  // The callback captures only logStatus, by value, so an answer may arrive after this component
  // is gone. The true returned below means handed to the client, not delivered.
  engine::net::HttpClient::Instance().Start(std::move(request),
                                            [logStatus](const engine::net::HttpResponse& r) {
                                              if (logStatus)
                                                engine::log::Info("Status Code: " + std::to_string(r.status));
                                            });
  return true;
}

void LogServerManager::PostEvent() {
  // Filled by position, so the order must match NeedSend's members; two swapped strings would
  // still compile.
  NeedSend event{EventName,   PhoneUid,       PhoneUid_Field,
                 App_name,    Phone_Platform, EventValue,
                 EventIncome, Version,        engine::platform::DateTime::UnixSecondsNow()};
  Post(url, EventBody(event), true);
  EventValue = 0;
  EventIncome = 0;
}

void LogServerManager::PostOnlineTimeLog(std::int64_t now) {
  OnlineTimeLog log{
      _online_data.time_log_list, App_name, Phone_Platform, PhoneUid, PhoneUid_Field, Version, now};
  std::string body = OnlineTimeBody(log);
  engine::log::Error("[PostOnlineTimeLog] : " + body);
  Post(url + "online_time/", std::move(body), false);
  EventValue = 0;
  EventIncome = 0;
}

// ---- online-time log ----

void LogServerManager::SaveRecord() {
  data::SaveData::Instance().OnlineTimeLog = _online_data;
  data::SaveManager::Save();
}

void LogServerManager::OnlineTimeLogStart() {
  if (!is_init_online_time_log) return;
  const int now = static_cast<int>(engine::platform::DateTime::UnixSecondsNow());
  engine::platform::Json entry = engine::platform::Json::object();
  entry[ONLINE_TIME_LOG_START_KEY] = now;
  entry[ONLINE_TIME_LOG_END_KEY] = now;
  // The first interval of a list restarts the 600-second wait, and index -1 becomes 0 below. With
  // three intervals and index 2, the new one is the fourth and gets index 3.
  if (_online_data.time_log_list.empty()) {
    _online_data.OnlineTimeLogSendTime = now;
    _online_data.online_time_log_index = -1;
  }
  _online_data.time_log_list.push_back(std::move(entry));
  _log_time = 0;
  // Saturates so that a damaged index at the top of the int range cannot overflow;
  // OnlineTimeLogEnd then rejects it as out of range.
  _online_data.online_time_log_index = engine::mathf::SaturatingAdd(_online_data.online_time_log_index, 1);
  SaveRecord();
}

void LogServerManager::OnlineTimeLogEnd() {
  if (!is_init_online_time_log) return;
  auto& list = _online_data.time_log_list;
  const int index = _online_data.online_time_log_index;
  if (list.empty()) {
    engine::log::Info("OnlineTimeLogEnd _online_data is null ！");
    return;
  }
  // A negative index is as damaged as one past the end.
  if (index < 0 || index >= static_cast<int>(list.size())) {
    engine::log::Error("OnlineTimeLogEnd error time_log_list.Count : " + std::to_string(list.size()) +
                       " online_time_log_index " + std::to_string(index));
    return;
  }
  list[static_cast<std::size_t>(index)][ONLINE_TIME_LOG_END_KEY] =
      static_cast<int>(engine::platform::DateTime::UnixSecondsNow());
  // Follows the update of the end time, so a list posted now includes the latest value.
  CheckSendLog();
  SaveRecord();
}

void LogServerManager::CheckSendLog() {
  const int now = static_cast<int>(engine::platform::DateTime::UnixSecondsNow());
  // In 64 bits: a damaged record's send time must not overflow the difference.
  if (std::int64_t{now} - _online_data.OnlineTimeLogSendTime < ONLINE_TIME_LOG_PER_LOG) return;
  _online_data.OnlineTimeLogSendTime = now;
  PostOnlineTimeLog(now);
  engine::log::Warning("SendUrlPostOnlineTimeLog : " + std::to_string(now));
  // Must come before OnlineTimeLogStart, which resets the index only when the list is empty.
  _online_data.time_log_list.clear();
  OnlineTimeLogStart();
}

void LogServerManager::Update() {
  _log_time += engine::time::Delta();
  if (_log_time > ONLINE_TIME_LOG_PER_LOG_TIME) {
    // Starts again from zero, not from the remainder, so updates are slightly more than 60 seconds
    // apart.
    _log_time = 0;
    OnlineTimeLogEnd();
  }
}

// Leaving, with both flags false: focus lost does nothing, then pause closes the interval and sets
// isPause. Returning: pause sets isFocus, then focus gained opens an interval and clears both
// flags.
void LogServerManager::OnApplicationPause(bool) {
  if (!isPause) {
    OnlineTimeLogEnd();
    isPause = true;
  } else {
    isFocus = true;
  }
}

void LogServerManager::OnApplicationFocus(bool) {
  if (isFocus) {
    OnlineTimeLogStart();
    isPause = false;
    isFocus = false;
  } else if (isPause) {
    isFocus = true;
  }
}

ENGINE_REGISTER_COMPONENT(LogServerManager);

}  // namespace eventlog
