/*
 * Turns a SaveData into a JSON object and lays a JSON object back over a SaveData, member by
 * member. Reading goes through Reader, which looks up a key and picks the Read overload for the
 * target's C++ type; records and lists call Read again for their parts. A member that does not fit
 * adds one line to problems and the rest are still read. The key texts of both directions must
 * match, since a key that differs is read as missing.
 */
#include "data/save/save_json.h"

#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>

namespace data {
namespace {

using engine::platform::Json;

// Reads one member into out when it has the right type; records a problem otherwise.
class Reader {
 public:
  Reader(const Json& doc, std::vector<std::string>& problems) : doc_(doc), problems_(problems) {}

  // A missing or null member is no problem: out keeps what it held, so a fresh SaveData keeps its
  // default. A member that does not fit adds a line such as "Money: not a whole number".
  template <class V>
  void operator()(const char* key, V& out) {
    auto it = doc_.find(key);
    if (it == doc_.end() || it->is_null()) return;
    if (!Read(*it, out)) problems_.push_back(std::string(key) + ": " + Expected<V>());
  }
  // For values that are changed through a setter. After a missing or bad member the setter gets
  // the current value again, and SaveData's setters raise nothing for an equal value.
  template <class V>
  void Property(const char* key, V current, const std::function<void(V)>& set) {
    V value = current;
    (*this)(key, value);
    set(value);
  }

 private:
  static bool Read(const Json& j, int& out) {
    constexpr double kMin = std::numeric_limits<int>::min(), kMax = std::numeric_limits<int>::max();
    // Unsigned comes first because is_number_integer is true for unsigned numbers too, and a value
    // above the int64 range must be compared unconverted. 3000000000 is over 2147483647 and is
    // refused.
    if (j.is_number_unsigned()) {
      if (j.get<uint64_t>() > static_cast<uint64_t>(kMax)) return false;
    } else if (j.is_number_integer()) {
      const int64_t v = j.get<int64_t>();
      if (v < kMin || v > kMax) return false;
    } else if (j.is_number_float()) {
      const double d = j.get<double>();
      // The range is checked before the cast, which is undefined for a double that int cannot
      // hold; the negated test also refuses NaN. 5.0 gives 5, 5.5 is refused.
      if (!(d >= kMin && d <= kMax) || d != std::floor(d)) return false;  // earlier builds wrote 5.0
      out = static_cast<int>(d);
      return true;
    } else {
      return false;
    }
    out = j.get<int>();
    return true;
  }
  // Whole numbers count as well, so 1 reads like 1.0. 1e39 is finite as a double but beyond float,
  // and is refused.
  static bool Read(const Json& j, float& out) {
    if (!j.is_number()) return false;
    const double d = j.get<double>();
    if (!std::isfinite(d) || std::fabs(d) > std::numeric_limits<float>::max()) return false;
    out = static_cast<float>(d);
    return true;
  }
  static bool Read(const Json& j, bool& out) {
    if (!j.is_boolean()) return false;
    out = j.get<bool>();
    return true;
  }
  static bool Read(const Json& j, std::string& out) {
    if (!j.is_string()) return false;
    out = j.get<std::string>();
    return true;
  }
  static bool Read(const Json& j, SaveFishData& out) {
    if (!j.is_object()) return false;
    // Only whether a member failed matters here: the texts are dropped and the caller reports the
    // outer key. One fish with a bad member thus refuses the whole fishlist as a single problem.
    std::vector<std::string> ignored;
    Reader r(j, ignored);
    r("id", out.id);
    r("fishid", out.fishid);
    r("hunger", out.hunger);
    r("isdie", out.isdie);
    return ignored.empty();
  }
  // Fills out directly, so when one member is bad the others still take their new values, although
  // the record is reported.
  static bool Read(const Json& j, OnlineTimeLogdata& out) {
    if (!j.is_object()) return false;
    std::vector<std::string> ignored;
    Reader r(j, ignored);
    r("OnlineTimeLogSendTime", out.OnlineTimeLogSendTime);
    r("online_time_log_index", out.online_time_log_index);
    r("time_log_list", out.time_log_list);
    return ignored.empty();
  }
  // Each value must be stored as an integer: 5.0 is refused here, unlike for an int member. An
  // empty object passes.
  static bool Read(const Json& j, Json& out) {
    if (!j.is_object()) return false;
    for (const auto& [name, value] : j.items())
      if (!value.is_number_integer()) return false;
    out = j;
    return true;
  }
  // All or nothing: elements gather in items and replace out only once the last one has read, so
  // [1, 2, "x"] leaves an int list as it was. A null element is refused, unlike a null member.
  template <class E>
  static bool Read(const Json& j, std::vector<E>& out) {
    if (!j.is_array()) return false;
    std::vector<E> items;
    for (const Json& element : j) {
      E item{};
      if (!Read(element, item)) return false;
      items.push_back(std::move(item));
    }
    out = std::move(items);
    return true;
  }
  static bool Read(const Json& j, std::vector<bool>& out) {
    if (!j.is_array()) return false;
    std::vector<bool> items;
    for (const Json& element : j) {
      if (!element.is_boolean()) return false;
      items.push_back(element.get<bool>());
    }
    out = std::move(items);
    return true;
  }

  template <class V>
  static std::string Expected() {
    if constexpr (std::is_same_v<V, int>)
      return "not a whole number";
    else if constexpr (std::is_same_v<V, float>)
      return "not a number";
    else if constexpr (std::is_same_v<V, bool>)
      return "not true or false";
    else if constexpr (std::is_same_v<V, std::string>)
      return "not a text";
    else if constexpr (std::is_same_v<V, OnlineTimeLogdata> || std::is_same_v<V, SaveFishData>)
      return "not a record";
    else
      return "not a list of the right kind";
  }

  const Json& doc_;
  std::vector<std::string>& problems_;
};

Json FishToJson(const SaveFishData& f) {
  Json j = Json::object();
  j["id"] = f.id;
  j["fishid"] = f.fishid;
  j["hunger"] = f.hunger;
  j["isdie"] = f.isdie;
  return j;
}

Json OnlineToJson(const OnlineTimeLogdata& log) {
  Json j = Json::object();
  j["OnlineTimeLogSendTime"] = log.OnlineTimeLogSendTime;
  j["online_time_log_index"] = log.online_time_log_index;
  // Starts as an array so that an empty list is written as [] and not as null.
  j["time_log_list"] = Json::array();
  for (const Json& entry : log.time_log_list) j["time_log_list"].push_back(entry);
  return j;
}

}  // namespace

Json SaveDataToJson(const SaveData& s) {
  Json j = Json::object();
  j["showEvaluatenum"] = s.showEvaluatenum;
  j["list_TrophyGet_levelid"] = s.list_TrophyGet_levelid;
  j["list_TrophyGet_bool"] = s.list_TrophyGet_bool;
  j["list_LevelStarCount_levelid"] = s.list_LevelStarCount_levelid;
  j["list_LevelStarCount_count"] = s.list_LevelStarCount_count;
  j["fishlist"] = Json::array();
  for (const SaveFishData& f : s.fishlist) j["fishlist"].push_back(FishToJson(f));
  j["lasttimeend"] = s.lasttimeend;
  j["lastendtimedate"] = s.lastendtimedate;
  j["lastchange"] = s.lastchange;
  j["nowOxygen"] = s.nowOxygen;
  j["killfish"] = s.killfish;
  j["getfishid"] = s.getfishid;
  j["oxygen_frequency"] = s.oxygen_frequency;
  j["food1_frequency"] = s.food1_frequency;
  j["food2_frequency"] = s.food2_frequency;
  j["AllowUserConsent"] = s.AllowUserConsent;
  j["OnlineTimeLog"] = OnlineToJson(s.OnlineTimeLog);
  j["list_trophytime_id"] = s.list_trophytime_id;
  j["list_trophytime_time"] = s.list_trophytime_time;
  j["nowSelectWeapon"] = s.nowSelectWeapon;
  j["lastTotalStar"] = s.lastTotalStar;
  j["gotDailyFreeGift"] = s.gotDailyFreeGift;
  j["GetFirstPurchaseGift"] = s.GetFirstPurchaseGift;
  j["MuteBgm"] = s.MuteBgm;
  j["MuteEffect"] = s.MuteEffect;
  // A float widens to double without loss, so 0.8 is written as about 0.8000000119 and casts back
  // to the very same float.
  j["BgmVolume"] = s.BgmVolume;
  j["EffectVolume"] = s.EffectVolume;
  j["SensitivityVolume"] = s.SensitivityVolume;
  j["ResolutionVolume"] = s.ResolutionVolume;
  j["language"] = s.language;
  j["Money"] = s.Money();
  j["PlayerName"] = s.PlayerName();
  j["Country"] = s.Country();
  j["NowRank"] = s.NowRank();
  j["RemoveAds"] = s.RemoveAds;
  j["DeepLinkUri"] = s.DeepLinkUri;
  j["List_WeaponGot"] = s.List_WeaponGot().Items();
  j["RatedGame"] = s.RatedGame;
  j["CompleteLevel"] = s.CompleteLevel;
  j["totalRank"] = s.totalRank;
  return j;
}

// Each list of a pair is judged alone: if list_TrophyGet_bool is refused its ids are still read,
// so a pair can differ in length afterwards.
void SaveDataFromJson(const Json& doc, SaveData& s, std::vector<std::string>& problems) {
  Reader r(doc, problems);
  r("showEvaluatenum", s.showEvaluatenum);
  r("list_TrophyGet_levelid", s.list_TrophyGet_levelid);
  r("list_TrophyGet_bool", s.list_TrophyGet_bool);
  r("list_LevelStarCount_levelid", s.list_LevelStarCount_levelid);
  r("list_LevelStarCount_count", s.list_LevelStarCount_count);
  r("fishlist", s.fishlist);
  r("lasttimeend", s.lasttimeend);
  r("lastendtimedate", s.lastendtimedate);
  r("lastchange", s.lastchange);
  r("nowOxygen", s.nowOxygen);
  r("killfish", s.killfish);
  r("getfishid", s.getfishid);
  r("oxygen_frequency", s.oxygen_frequency);
  r("food1_frequency", s.food1_frequency);
  r("food2_frequency", s.food2_frequency);
  r("AllowUserConsent", s.AllowUserConsent);
  r("OnlineTimeLog", s.OnlineTimeLog);
  r("list_trophytime_id", s.list_trophytime_id);
  r("list_trophytime_time", s.list_trophytime_time);
  r("nowSelectWeapon", s.nowSelectWeapon);
  r("lastTotalStar", s.lastTotalStar);
  r("gotDailyFreeGift", s.gotDailyFreeGift);
  r("GetFirstPurchaseGift", s.GetFirstPurchaseGift);
  r("MuteBgm", s.MuteBgm);
  r("MuteEffect", s.MuteEffect);
  r("BgmVolume", s.BgmVolume);
  r("EffectVolume", s.EffectVolume);
  r("SensitivityVolume", s.SensitivityVolume);
  r("ResolutionVolume", s.ResolutionVolume);
  r("language", s.language);
  r.Property<int>("Money", s.Money(), [&](int v) { s.SetMoney(v); });
  r.Property<std::string>("PlayerName", s.PlayerName(),
                          [&](std::string v) { s.SetPlayerName(std::move(v)); });
  r.Property<int>("Country", s.Country(), [&](int v) { s.SetCountry(v); });
  r.Property<int>("NowRank", s.NowRank(), [&](int v) { s.SetNowRank(v); });
  r("RemoveAds", s.RemoveAds);
  r("DeepLinkUri", s.DeepLinkUri);
  // Reader has no overload for PList, so a plain vector is read and put back; after a missing or
  // bad member that is the old content again.
  std::vector<int> owned = s.List_WeaponGot().Items();
  r("List_WeaponGot", owned);
  s.List_WeaponGot().Assign(std::move(owned));
  r("RatedGame", s.RatedGame);
  r("CompleteLevel", s.CompleteLevel);
  r("totalRank", s.totalRank);
}

}  // namespace data
