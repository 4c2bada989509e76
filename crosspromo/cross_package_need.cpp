/*
 * Converts one promoted game to and from its JSON object. Reading starts from a default struct and
 * fills it through ReadText() and ReadInt(), which return true for a member that is absent or null
 * and leave the default in place. The first member of a wrong type ends the conversion, so a
 * caller gets a complete struct or an error.
 */
#include "crosspromo/cross_package_need.h"

namespace crosspromo {

using engine::platform::Error;
using engine::platform::Json;

namespace {

// Reads member `name` into out when present; false when it has the wrong type.
bool ReadText(const Json& json, const char* name, std::string& out) {
  auto it = json.find(name);
  if (it == json.end() || it->is_null()) return true;
  if (!it->is_string()) return false;
  out = it->get<std::string>();
  return true;
}

bool ReadInt(const Json& json, const char* name, int& out) {
  auto it = json.find(name);
  if (it == json.end() || it->is_null()) return true;
  // A number written with a fraction, such as 1.0, is held as floating point by the parser and is
  // refused here, just like the text "1".
  if (!it->is_number_integer()) return false;
  out = it->get<int>();
  return true;
}

}  // namespace

Json ToJson(const CrossPackageNeed& need) {
  Json json = Json::object();
  json["package_name"] = need.package_name;
  json["platform"] = need.platform;
  json["status"] = need.status;
  json["game_name"] = need.game_name;
  json["desc"] = need.desc;
  json["game_download_url"] = need.game_download_url;
  json["gif_download_url"] = need.gif_download_url;
  json["download_url"] = need.download_url;
  json["adjust_name"] = need.adjust_name;
  return json;
}

engine::platform::Result<CrossPackageNeed> PackageNeedFromJson(const Json& json) {
  if (!json.is_object())
    return Error{"a promoted game is not an object (" + std::string(json.type_name()) + ")"};
  CrossPackageNeed need;
  // Pairs each JSON name with the field it fills. A new text member needs a row here and a line in
  // ToJson(), or it is lost when the record is written and read again.
  const std::pair<const char*, std::string*> texts[] = {
      {"package_name", &need.package_name},
      {"platform", &need.platform},
      {"game_name", &need.game_name},
      {"desc", &need.desc},
      {"game_download_url", &need.game_download_url},
      {"gif_download_url", &need.gif_download_url},
      {"download_url", &need.download_url},
      {"adjust_name", &need.adjust_name},
  };
  for (const auto& [name, field] : texts) {
    if (!ReadText(json, name, *field)) return Error{std::string("member is not a text (") + name + ")"};
  }
  if (!ReadInt(json, "status", need.status)) return Error{"member is not a whole number (status)"};
  return need;
}

}  // namespace crosspromo
