#pragma once
// LogServerManager: the game's logging front, one component in the first scene.
//
// 1. At start it posts one start-up event ("启动游戏") to the analytics server and tracks "open".
// 2. It keeps a log of foreground time in the saved game (SaveData.OnlineTimeLog): intervals of
//    Unix seconds, the current one advanced about once a minute, and the whole list posted when
//    600 s or more have passed since the last post (then the list starts over with one fresh
//    interval). Going to the background closes the current interval, coming back opens a new one.
// 3. The gameplay logging calls (stage start and end, money, items, rewards) are core's
//    (core::LogServerManager, which this derives from): named events of the tracking layer
//    through the SDK facade's LOG.
//
// Posts are JSON ("Content-Type: application/json") to the setting "analytics.url" + "event/"
// and + "event/online_time/"; they are sent and forgotten: a failed post is not repeated. An
// answer is read up to 4 KiB and a post may take 30 s in all, so a hostile or stuck server
// costs neither memory nor a request that never ends. With
// no address nothing is sent and the log says so once. Times come from the engine clock
// (engine/platform/datetime.h, replaceable in tests). Main thread only.

#include <cstdint>
#include <map>
#include <string>

#include "core/standins/log_server_manager.h"
#include "data/save/save_records.h"

namespace eventlog {

class LogServerManager : public core::LogServerManager {
 public:
  // The game reaches the live client as core::LogServerManager::Instance().

  bool isPause = false;
  bool isFocus = false;
  std::map<std::string, std::string> eventdic;  // the shared event-id table (it has no entries)
  std::string url;                              // analytics base address + "event/"; "" when unset
  std::string EventName;
  int EventValue = 0;  // sent with an event post, then reset; nothing else sets them
  int EventIncome = 0;
  std::string PhoneUid = "null";
  std::string PhoneUid_Field;
  std::string App_name;
  std::string Phone_Platform = "android";
  std::string Version;

  static constexpr float ONLINE_TIME_LOG_PER_LOG_TIME = 60.0f;  // seconds between interval updates
  static constexpr float ONLINE_TIME_LOG_PER_LOG = 600.0f;      // seconds between two posts
  static constexpr const char* ONLINE_TIME_LOG_START_KEY = "start";
  static constexpr const char* ONLINE_TIME_LOG_END_KEY = "end";

  data::OnlineTimeLogdata _online_data;  // working copy of the saved record
  bool is_init_online_time_log = false;
  float _log_time = 0;  // game seconds since the current interval was last updated

  void Awake() override;
  void Start() override;
  void Update() override;
  // Both ignore whether the app pauses or resumes: the two flags pair the platform's reports
  // (focus lost, pause; on return pause, focus gained) into one leave and one return.
  void OnApplicationPause(bool paused) override;
  void OnApplicationFocus(bool hasFocus) override;

  // The start-up event and "open".
  void LogEnterFirst();
  // Opens a new interval {start: now, end: now} and saves the record (once loaded).
  void OnlineTimeLogStart();
  // Advances the current interval's end to now, posts the log when due, saves the record.
  void OnlineTimeLogEnd();
  // Posts the log when 600 s or more have passed since the last post, then starts the list over.
  void CheckSendLog();

 private:
  void PostEvent();
  void PostOnlineTimeLog(std::int64_t now);
  // Sends body to address; false (logged once) when no analytics address is set.
  bool Post(const std::string& address, std::string body, bool logStatus);
  void SaveRecord();

  bool noAddressLogged_ = false;
};

}  // namespace eventlog
