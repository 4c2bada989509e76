/*
 * Turns each record into a JSON object wrapped under the one key that names its kind, "event" or
 * "onlinedata", and returns it as text ready to post.
 */
#include "eventlog/analytics_records.h"

namespace eventlog {

using engine::platform::Json;

std::string EventBody(const NeedSend& event) {
  Json inner = Json::object();
  inner["name"] = event.name;
  inner["uid"] = event.uid;
  inner["uid_field"] = event.uid_field;
  inner["app_name"] = event.app_name;
  inner["phone_platform"] = event.phone_platform;
  inner["value"] = event.value;
  inner["income"] = event.income;
  inner["version"] = event.version;
  inner["created"] = event.created;
  Json body = Json::object();
  body["event"] = std::move(inner);
  return engine::platform::json::Dump(body);
}

// Members follow the order of OnlineTimeLog, which differs from EventBody's: here the app name and
// platform come before the uid. The interval list is copied, so the caller's log stays intact.
std::string OnlineTimeBody(const OnlineTimeLog& log) {
  Json inner = Json::object();
  inner["times"] = Json(log.times);
  inner["app_name"] = log.app_name;
  inner["phone_platform"] = log.phone_platform;
  inner["uid"] = log.uid;
  inner["uid_field"] = log.uid_field;
  inner["version"] = log.version;
  inner["created"] = log.created;
  Json body = Json::object();
  body["onlinedata"] = std::move(inner);
  return engine::platform::json::Dump(body);
}

}  // namespace eventlog
