#pragma once
// SaveData: the player's whole saved state, one object for the run.
//
// SaveData::Instance() reads the save file on first use (IOHelper::GetData: a missing or damaged
// save is replaced by its backup or the defaults; a save in another key is left alone, the run
// plays on the defaults with saving off and the player is told, SaveNotices) and keeps the
// object; the screens change it in place and SaveManager::Save writes it back whole. GetDefaultSaveData()
// makes the first-start state and makes it the instance.
//
// The fields are the saved keys, in the order they are written (see save_json.h). Money,
// PlayerName, Country and NowRank are observable: their setters raise PropertyChanged with the
// property's name when, and only when, the value changes.
// Main thread only.

#include <string>
#include <string_view>
#include <vector>

#include "core/property_changed.h"
#include "data/save/p_list.h"
#include "data/save/save_records.h"

namespace data {

// The date-time texts of a new save: the smallest date, and the daily gift's start.
inline constexpr std::string_view kMinDateTime = "0001-01-01T00:00:00";
inline constexpr std::string_view kDailyGiftStart = "2020-01-01T00:00:00";
// What the fish tank's fields may hold: oxygen 0 ... 240, each charge meter 0 ... 400, and at
// most kTankMaxPets pets (a player gains one per 20 catches: more only comes from damage).
inline constexpr int kTankMaxOxygen = 240;
inline constexpr int kTankMeterFull = 400;
inline constexpr int kTankMaxPets = 500;

class SaveData {
 public:
  // ---- public fields, in saved order ----
  int showEvaluatenum = 0;
  std::vector<int> list_TrophyGet_levelid;
  std::vector<bool> list_TrophyGet_bool;
  std::vector<int> list_LevelStarCount_levelid;
  std::vector<int> list_LevelStarCount_count;
  std::vector<SaveFishData> fishlist;
  bool lasttimeend = false;
  // Date-times are kept as the round-trip text they were saved with ("2024-05-01T10:20:30",
  // or with a seven-digit fraction and an offset from earlier builds), so a load and a save
  // never change them; the screens that compute with them parse the text.
  std::string lastendtimedate{kMinDateTime};
  std::string lastchange{kMinDateTime};
  int nowOxygen = 0;
  int killfish = 0;
  int getfishid = 0;
  int oxygen_frequency = 400;
  int food1_frequency = 400;
  int food2_frequency = 400;
  int AllowUserConsent = 0;
  OnlineTimeLogdata OnlineTimeLog;
  std::vector<int> list_trophytime_id;
  std::vector<int> list_trophytime_time;
  int nowSelectWeapon = 0;
  int lastTotalStar = 0;
  std::string gotDailyFreeGift{kDailyGiftStart};
  bool GetFirstPurchaseGift = false;
  bool MuteBgm = false;
  bool MuteEffect = false;
  float BgmVolume = 1;
  float EffectVolume = 1;
  float SensitivityVolume = 1;
  int ResolutionVolume = 0;
  int language = 10;  // engine system-language code; 10 is English

  // ---- properties, saved after the fields ----
  int Money() const { return money_; }
  void SetMoney(int value) { Change(money_, value, "Money"); }
  const std::string& PlayerName() const { return playerName_; }
  void SetPlayerName(std::string value) { Change(playerName_, std::move(value), "PlayerName"); }
  int Country() const { return country_; }
  void SetCountry(int value) { Change(country_, value, "Country"); }
  int NowRank() const { return nowRank_; }
  void SetNowRank(int value) { Change(nowRank_, value, "NowRank"); }
  int RemoveAds = 0;
  std::string DeepLinkUri;
  // The owned weapon ids.
  PList<int>& List_WeaponGot() { return weaponGot_; }
  const PList<int>& List_WeaponGot() const { return weaponGot_; }
  bool RatedGame = false;
  int CompleteLevel = 0;  // highest stage won; the next stage is this + 1
  int totalRank = 0;      // players shown on the leaderboard

  void SetCompleteLevel(int levelid) { CompleteLevel = levelid; }

  // Subscribers get the SaveData as sender and "Money", "PlayerName", "Country" or "NowRank".
  core::PropertyChangedEvent PropertyChanged;

  // ---- the one instance ----
  // careful: the first call reads the save file, so set the data directory before it.
  static SaveData& Instance();
  // A new save's state, which also becomes the instance: money 3000, language 10, the player
  // "Player" + a six-digit number n from 150000 to 199999, NowRank n + 5 and totalRank n + 10.
  static SaveData& GetDefaultSaveData();
  // Makes data the instance (tests, and the loader).
  static SaveData& Adopt(SaveData data);
  // Forgets the instance, so the next Instance() reads the file again (tests only; the game
  // never reloads).
  static void ForgetInstance();
  static bool HasInstance();

  // Copies carry the values, never the subscribers (PropertyChanged and PList listeners).

 private:
  template <class V>
  void Change(V& field, V value, std::string_view name) {
    if (field == value) return;
    field = std::move(value);
    PropertyChanged.Raise(this, name);
  }

  int money_ = 3000;
  std::string playerName_;
  int country_ = 0;
  int nowRank_ = 0;
  PList<int> weaponGot_;
};

}  // namespace data
