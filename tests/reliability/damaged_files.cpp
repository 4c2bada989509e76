/*
 * Describes each file and answer of the damage matrix as a DamageTarget: good content, a way to
 * read and perhaps write it through the game's own code, and the outcome expected for each damage.
 * A read boils the result down to a short state text, which the matrix compares with goodState,
 * recoveredState or repairedState. The targets have to be built while the packaged content is
 * still the resource root, because several read their good content and good state from it then;
 * their lambdas run later, under a case's own root, and so hold copies of what they need.
 */
#include "reliability/damaged_files.h"

#include <algorithm>
#include <array>
#include <map>
#include <sstream>

#include "core/game_defines.h"
#include "crosspromo/cross_down_manager.h"
#include "crosspromo/cross_game_defines.h"
#include "crosspromo/cross_io_helper.h"
#include "crosspromo/cross_save_data.h"
#include "data/data_tables.h"
#include "data/enemy_table.h"
#include "data/my_data.h"
#include "data/save/io_helper.h"
#include "data/save/save_json.h"
#include "data/scene_table.h"
#include "data/table_error.h"
#include "data/weapon_table.h"
#include "engine/core/resources.h"
#include "engine/core/world.h"
#include "engine/input/input_script.h"
#include "engine/platform/app_info.h"
#include "engine/platform/atomic_file.h"
#include "engine/platform/build_settings.h"
#include "engine/platform/crypto.h"
#include "engine/platform/json.h"
#include "engine/platform/key_value_store.h"
#include "engine/zip/test_archive.h"
#include "engine/zip/zip_archive.h"
#include "sdk/config/config_manager.h"
#include "sdk/platform/attribution_client.h"
#include "sdk/platform/attribution_outbox.h"
#include "support/temp_dir.h"

namespace reliability {

namespace {

namespace fs = std::filesystem;
using engine::platform::Json;
namespace crypto = engine::platform::crypto;

// These two folders must be the ones the fixture sets as data folder and content root, or the game
// would read elsewhere than the damage was done.
fs::path MatrixDataDir(const fs::path& root) { return root / "data"; }
fs::path MatrixContentDir(const fs::path& root) { return root / "content"; }

// Failures are ignored here; a file that was not written shows up in the state read afterwards.
void WriteMatrixFile(const fs::path& file, std::string_view bytes) {
  std::error_code ec;
  fs::create_directories(file.parent_path(), ec);
  (void)engine::platform::WriteFileAtomically(file, bytes);
}

// A file that cannot be read counts as empty text.
std::string MatrixFileText(const fs::path& file) {
  auto text = engine::platform::ReadFile(file);
  return text ? *text : std::string();
}

// ---- the save ----

data::SaveData GoodSave() {
  data::SaveData save;
  save.CompleteLevel = 7;
  save.SetMoney(4242);
  save.List_WeaponGot().Add(0);
  save.List_WeaponGot().Add(3);
  return save;
}

// Reduces a save to the level, the money and the number of weapons, enough to tell the good save
// from the defaults.
std::string SaveState(const data::SaveData& save) {
  return "level " + std::to_string(save.CompleteLevel) + " money " + std::to_string(save.Money()) +
         " weapons " + std::to_string(save.List_WeaponGot().Count());
}

// Encrypts and encodes with the game's own key, so the good file is one the game itself would
// accept. The encryption result is dereferenced and must therefore have succeeded.
std::string EncryptSave(std::string_view plain) {
  return crypto::Base64Encode(*crypto::Aes256EcbEncrypt(plain, data::IOHelper::SaveKey()));
}

fs::path SaveFile(const fs::path& root) { return MatrixDataDir(root) / "Data" / "Save"; }

// The save is the one target that checks progress on the disk. Its backup holds the same good
// save, which is why recovering from damage ends in the same state as reading an undamaged file.
DamageTarget SaveTarget() {
  DamageTarget t;
  t.name = "the save";
  t.shape = Shape::EncryptedJson;
  t.file = SaveFile;
  t.plain = engine::platform::json::Dump(data::SaveDataToJson(GoodSave()));
  t.encode = EncryptSave;
  // The text is captured by value because t is gone by the time the lambda runs. Only the backup
  // is written here; the damaged file is already in place.
  t.prepare = [plain = t.plain](const fs::path& root) {
    WriteMatrixFile(data::IOHelper::BackupPath(SaveFile(root)), EncryptSave(plain));
  };
  t.read = [](const fs::path& root) {
    // The callback says yes to each number it is asked about, so the result does not depend on a
    // loaded weapon table.
    data::SaveLoad load = data::IOHelper::GetData(SaveFile(root), [](int) { return true; });
    return load.data ? SaveState(*load.data) : std::string("defaults");
  };
  // Loads before it stores, as the game does, so what gets written is the recovered save. Defaults
  // are written only when nothing could be loaded.
  t.write = [](const fs::path& root) {
    data::SaveLoad load = data::IOHelper::GetData(SaveFile(root), [](int) { return true; });
    return data::IOHelper::SetData(SaveFile(root), load.data ? *load.data : data::SaveData()).Ok();
  };
  // True when the file or its backup still decodes to at least the good save's level, 7. One of
  // the two is enough, so a step that spoiled both would be caught.
  t.progressOnDisk = [](const fs::path& root) {
    for (const fs::path& file : {SaveFile(root), data::IOHelper::BackupPath(SaveFile(root))}) {
      auto text = engine::platform::ReadFile(file);
      auto save = text ? data::IOHelper::Decode(*text, data::IOHelper::SaveKey(), [](int) { return true; })
                       : engine::platform::Result<data::SaveData>(engine::platform::Error{"missing"});
      if (save && save->CompleteLevel >= GoodSave().CompleteLevel) return true;
    }
    return false;
  };
  t.goodState = t.recoveredState = SaveState(GoodSave());
  // A save that reads only with repairs, or lacks members, while its backup holds more progress
  // is damaged as well: the backup is used.
  t.expect = [](Damage d) { return d == Damage::ExtraKeys ? Recovery::Accepted : Recovery::SetAside; };
  return t;
}

// ---- the stored settings ----

fs::path PrefsFile(const fs::path& root) { return MatrixDataDir(root) / "prefs.json"; }

// The settings have no backup, so a file that cannot be parsed is set aside and the keys read as
// their fallbacks: 0 for the numbers and an empty id.
DamageTarget StoredSettingsTarget() {
  DamageTarget t;
  t.name = "the stored settings";
  t.file = PrefsFile;
  // Integers, a text and a fraction, so each damage to values finds something to change.
  t.plain =
      R"({"QSDKAd_IsIVPass": 1, "QSDKAd_IsRVPass": 1, "PLAYERPREFS_DEVICEID": "device-1", "volume": 0.5})";
  // A new store for each read, so the values come from the file and not from an earlier store's
  // memory.
  t.read = [](const fs::path& root) {
    engine::platform::KeyValueStore store(PrefsFile(root));
    return "iv " + std::to_string(store.GetInt("QSDKAd_IsIVPass")) + " rv " +
           std::to_string(store.GetInt("QSDKAd_IsRVPass")) + " id " + store.GetString("PLAYERPREFS_DEVICEID");
  };
  t.write = [](const fs::path& root) {
    engine::platform::KeyValueStore store(PrefsFile(root));
    // Puts back the value just read, so the write itself does not alter what is stored.
    store.SetInt("QSDKAd_IsIVPass", store.GetInt("QSDKAd_IsIVPass"));
    return store.Save().Ok();
  };
  t.goodState = "iv 1 rv 1 id device-1";
  t.recoveredState = "iv 0 rv 0 id ";
  // Values of the wrong type or size are repaired key by key; only a file that is no document at
  // all is set aside.
  t.expect = [](Damage d) {
    switch (d) {
      case Damage::WrongTypes:        // each key read as another type gives its fallback
      case Damage::OutOfRangeValues:  // and so does a number that is no int
      case Damage::HugeNumbers:
        return Recovery::Repaired;
      case Damage::NegativeValues:  // kept as stored: what they mean is their reader's business
      case Damage::MissingKeys:
        return Recovery::Defaulted;
      case Damage::ExtraKeys:
        return Recovery::Accepted;
      default:
        return Recovery::SetAside;
    }
  };
  // Follows each damage through the three keys. Negative numbers are kept, so both read -5.
  // 2147483648 is no int and gives 0, but the id is a text and survives. With wrong types or no
  // keys the id is lost as well.
  t.repairedState = [](Damage d) {
    if (d == Damage::NegativeValues) return std::string("iv -5 rv -5 id device-1");
    if (d == Damage::OutOfRangeValues || d == Damage::HugeNumbers)
      return std::string("iv 0 rv 0 id device-1");
    return std::string("iv 0 rv 0 id ");
  };
  return t;
}

// ---- the cross-promotion record ----

fs::path CrossRecordFile(const fs::path&) { return crosspromo::CrossGameDefines::SAVEDATA_FILENAME(); }

// The record is one object for the whole process and its path comes from the game's settings, so
// root is not used here; the data folder must already be the case's.
DamageTarget CrossRecordTarget() {
  DamageTarget t;
  t.name = "the cross-promotion record";
  t.file = CrossRecordFile;
  t.plain = R"({"packageNeeds": [{"package_name": "com.a", "platform": "android", "status": 1,
    "game_name": "Alpha", "desc": "", "game_download_url": "", "gif_download_url": "https://x/a.zip",
    "download_url": "https://x/av.zip", "adjust_name": ""}], "DownLoadVideo": 1, "DownLoadGif": 1,
    "ZipVideoUnpackNum": 1, "ZipGifUnpackNum": 0, "NeedOpenOtherGame": false, "ad_cache_start": true,
    "ad_cache_end": false})";
  t.read = [](const fs::path&) {
    // Dropped before the read, so that it comes from the file, and again afterwards, so that the
    // next step does not work on this copy.
    crosspromo::CrossSaveData::ForgetInstance();
    const crosspromo::CrossSaveData& record = crosspromo::CrossSaveData::Instance();
    // The list may be null, which counts as no games.
    std::string state = "games " + std::to_string(record.packageNeeds ? record.packageNeeds->size() : 0) +
                        " videos " + std::to_string(record.DownLoadVideo.load());
    crosspromo::CrossSaveData::ForgetInstance();
    return state;
  };
  t.write = [](const fs::path&) {
    crosspromo::CrossSaveData::ForgetInstance();
    // Instance() loads the record again from the disk, and that is what gets stored.
    bool ok = crosspromo::CrossIOHelper::SetData(crosspromo::CrossGameDefines::SAVEDATA_FILENAME(),
                                                 crosspromo::CrossSaveData::Instance())
                  .Ok();
    crosspromo::CrossSaveData::ForgetInstance();
    return ok;
  };
  t.goodState = "games 1 videos 1";
  t.recoveredState = "games 0 videos 0";
  // An empty file is treated like a first run and not as damage. Negative and huge numbers are not
  // named here, so they fall to the default and the file is set aside.
  t.expect = [](Damage d) {
    switch (d) {
      case Damage::Empty:  // a new record, as a first run has
      case Damage::MissingKeys:
      case Damage::OutOfRangeValues:  // counts held at INT_MAX; the manager brings them to its list
        return Recovery::Defaulted;
      case Damage::ExtraKeys:
        return Recovery::Accepted;
      default:
        return Recovery::SetAside;
    }
  };
  // A count of 2147483648 is held at 2147483647, while the list, whose texts were not touched,
  // keeps its one game.
  t.repairedState = [](Damage d) {
    return d == Damage::OutOfRangeValues ? std::string("games 1 videos 2147483647")
                                         : std::string("games 0 videos 0");
  };
  return t;
}

// ---- the attribution outbox ----

fs::path OutboxFile(const fs::path& root) { return MatrixDataDir(root) / "attribution" / "outbox.journal"; }

// A journal of one JSON event per line, so damage costs single lines, not the whole file; of the
// damages that apply, only a folder in its place is set aside.
DamageTarget OutboxTarget() {
  DamageTarget t;
  t.name = "the attribution outbox";
  t.shape = Shape::JsonLines;
  t.file = OutboxFile;
  // Three events with sequence numbers 1 to 3 and tokens t1 to t3, written by the outbox's own
  // converter so that the lines have its real form.
  for (int i = 1; i <= 3; ++i)
    t.plain += engine::platform::json::Dump(Quarto::platform::AttributionOutbox::ToJson(
                   {static_cast<uint64_t>(i), "t" + std::to_string(i), {{"id", "RV"}}, 1700000000})) +
               "\n";
  t.read = [](const fs::path& root) {
    // The outbox is given the folder and finds the journal in it, so OutboxFile has to keep the
    // name the outbox uses.
    Quarto::platform::AttributionOutbox outbox(OutboxFile(root).parent_path(), 1000);
    // Lists the tokens in the order the outbox holds them, so a lost or misplaced event changes
    // the text.
    std::string state = "events";
    for (const auto& e : outbox.Oldest(outbox.Size())) state += " " + e.token;
    return state;
  };
  // Opens the outbox on whatever is left and adds one event; Flush tells whether the journal
  // reached the disk.
  t.write = [](const fs::path& root) {
    Quarto::platform::AttributionOutbox outbox(OutboxFile(root).parent_path(), 1000);
    outbox.Add("t4", {}, 1700000001);
    return outbox.Flush();
  };
  t.goodState = "events t1 t2 t3";
  t.recoveredState = "events";
  // The journal ends with a line break, so losing the last byte loses no event. An empty journal
  // is simply one with no events and needs no log line.
  t.expect = [](Damage d) {
    switch (d) {
      case Damage::LastByteMissing:  // the last line's break: the line is whole
      case Damage::ExtraKeys:
        return Recovery::Accepted;
      case Damage::Empty:
      case Damage::OutOfRangeValues:  // three events of one sequence number: the first is kept
        return Recovery::Defaulted;
      case Damage::FolderInPlace:
        return Recovery::SetAside;
      default:
        return Recovery::Repaired;  // the lines that are no events are skipped, with a line
    }
  };
  // With out-of-range values all three events get the number 2147483648, so the second and third
  // count as repeats and only t1 stays.
  t.repairedState = [](Damage d) {
    switch (d) {
      case Damage::OutOfRangeValues:
        return std::string("events t1");
      case Damage::WrongTypes:
      case Damage::NegativeValues:
      case Damage::HugeNumbers:
      case Damage::MissingKeys:
      case Damage::Empty:
        return std::string("events");
      default:
        // How many whole lines a cut leaves depends on their length in bytes, so no state is
        // fixed; the matrix then checks only the log and that nothing was set aside.
        return std::string(kAnyState);  // the whole lines before a cut are kept
    }
  };
  return t;
}

// ---- the attribution state ----

fs::path AttributionStateFile(const fs::path& root) {
  return MatrixDataDir(root) / "attribution" / "state.json";
}

// The document holds texts only, so damage to numbers leaves it as it was. There is no write step,
// so the matrix checks the reading alone.
DamageTarget AttributionStateTarget() {
  DamageTarget t;
  t.name = "the attribution state";
  t.file = AttributionStateFile;
  t.plain = R"({"adid": "adid-1", "network": "organic", "advertising_id": "0123456789abcdef"})";
  t.read = [](const fs::path&) {
    // A new world for each read gives a client that has loaded nothing yet; it is asked for its
    // values after Start.
    engine::World world;
    auto& client = world.GetSystem<Quarto::platform::AttributionClient>();
    Quarto::platform::AttributionConfig config;
    config.appToken = "matrix";
    client.Start(config);
    return "adid " + client.Adid() + " network " + client.AttributionNetwork().value_or("none");
  };
  t.goodState = "adid adid-1 network organic";
  // The two spaces are right: the empty id stands between them.
  t.recoveredState = "adid  network none";
  t.expect = [](Damage d) {
    switch (d) {
      case Damage::ExtraKeys:
      case Damage::NegativeValues:  // it holds no numbers
      case Damage::OutOfRangeValues:
      case Damage::HugeNumbers:
        return Recovery::Accepted;
      case Damage::MissingKeys:
        return Recovery::Defaulted;
      default:
        return Recovery::SetAside;
    }
  };
  return t;
}

// ---- the device id ----

fs::path DeviceIdFile(const fs::path& root) { return MatrixDataDir(root) / "device_id"; }

// The file is treated as plain bytes, so only cuts, random bytes and the folder kinds apply.
// Anything that is not a whole id is set aside and a new one made.
DamageTarget DeviceIdTarget() {
  DamageTarget t;
  t.name = "the device id";
  t.shape = Shape::Bytes;
  t.file = DeviceIdFile;
  t.plain = "0123456789abcdef0123456789abcdef\n";
  t.read = [](const fs::path& root) {
    const std::string id = engine::platform::app::LoadOrCreateDeviceId(DeviceIdFile(root));
    // A new id differs from run to run and cannot be written down as an expected state, so the
    // read only tells whether the old one was kept.
    return id == "0123456789abcdef0123456789abcdef" ? std::string("the kept id") : std::string("a new id");
  };
  t.goodState = "the kept id";
  t.recoveredState = "a new id";
  // The last byte is the line break after the 32 digits, so the id itself is still whole without
  // it.
  t.expect = [](Damage d) { return d == Damage::LastByteMissing ? Recovery::Accepted : Recovery::SetAside; };
  return t;
}

// ---- the user's settings file ----

fs::path UserSettingsFile(const fs::path& root) { return MatrixDataDir(root) / "settings.json"; }

// The user's file lies over the packaged one. When it is skipped, the packaged values show
// through, which is why the recovered state has a fill of 100 and not 0.
DamageTarget UserSettingsTarget() {
  DamageTarget t;
  t.name = "the user's settings file";
  t.file = UserSettingsFile;
  t.plain = R"({"store.url": "https://user.example/hunter", "ads.fill_rate": "50"})";
  // The packaged path is worked out while the target is built. Inside the lambda the content
  // folder would already be the case's own, which has no such file.
  t.read = [packaged = engine::resources::ContentDir() / "settings.json"](const fs::path& root) {
    auto settings = engine::platform::BuildSettings::FromFiles(packaged, UserSettingsFile(root));
    return "store " + settings.GetString("store.url") + " fill " +
           std::to_string(settings.GetInt("ads.fill_rate"));
  };
  t.goodState = "store https://user.example/hunter fill 50";
  t.recoveredState = "store https://ridgeline.example/hunter fill 100";
  // A skipped file is ignored whole: one extra member that is an object and not a text is enough
  // to bring back the packaged values for the other keys too.
  t.expect = [](Damage d) {
    switch (d) {
      case Damage::NegativeValues:  // it holds texts only
      case Damage::OutOfRangeValues:
      case Damage::HugeNumbers:
        return Recovery::Accepted;
      case Damage::WrongTypes:  // numbers are taken in their text form
      case Damage::MissingKeys:
        return Recovery::Defaulted;
      default:
        return Recovery::Skipped;  // an unknown member that is no text, too
    }
  };
  // Damage turned both texts into the number 7; taken as text, the store reads \"7\", and the fill
  // rate read from it is 7.
  t.repairedState = [recovered = t.recoveredState](Damage d) {
    return d == Damage::WrongTypes ? std::string("store 7 fill 7") : recovered;
  };
  return t;
}

// ---- the SDK configuration ----

fs::path ConfigFile(const fs::path& root) { return MatrixContentDir(root) / "ConfigData_Android.txt"; }

// The adjust id shows whether texts were read, and the max flag whether that part counts as valid.
std::string ConfigState(const Quarto::ConfigManager& c) {
  return "adjust " + c.adjust.AppID + " max " + (c.max.Vaild ? "yes" : "no");
}

// Uses the real packaged configuration as the good file, decrypted here so that damage can be done
// to its text and encrypted again under the same key.
DamageTarget SdkConfigurationTarget() {
  DamageTarget t;
  t.name = "the SDK configuration";
  t.shape = Shape::EncryptedJson;
  t.file = ConfigFile;
  const std::string key = Quarto::ConfigManager::DefaultPassword();
  // Both results are dereferenced, so the packaged file has to be present and readable when the
  // target is built.
  t.plain = *Quarto::ConfigManager::Decrypt(*engine::resources::LoadText("ConfigData_Android"), key);
  t.encode = [key](std::string_view plain) { return *Quarto::ConfigManager::Encrypt(plain, key); };
  t.read = [](const fs::path&) { return ConfigState(*Quarto::ConfigManager::FromFile()); };
  // Measured from the packaged file now, before a case changes the roots, so a new configuration
  // needs no change here.
  t.goodState = ConfigState(*Quarto::ConfigManager::FromFile());
  t.recoveredState = "adjust  max no";
  // Packaged and trusted: a missing or empty document means no ads and no tracking; a member of
  // another type reads as absent.
  t.expect = [](Damage d) {
    switch (d) {
      case Damage::ExtraKeys:
      case Damage::NegativeValues:  // it holds texts only
      case Damage::OutOfRangeValues:
      case Damage::HugeNumbers:
        return Recovery::Accepted;
      case Damage::Empty:
      case Damage::FolderInPlace:
      case Damage::WrongTypes:
      case Damage::MissingKeys:
        return Recovery::Defaulted;
      default:
        return Recovery::Refused;
    }
  };
  // With wrong types the app id reads as empty, yet the max part still counts as valid; the other
  // defaulted cases leave both unset.
  t.repairedState = [recovered = t.recoveredState](Damage d) {
    return d == Damage::WrongTypes ? std::string("adjust  max yes") : recovered;
  };
  return t;
}

// ---- the game tables ----

constexpr std::array<const char*, 5> kTables = {"EnemyData", "ScendData", "WeaponData", "TrophyData",
                                                "LanguageData"};

// Tables are stored as they are, so this encoding is only a copy.
std::string Unencoded(std::string_view plain) { return std::string(plain); }

// Whether the cut text's last line has as many fields as the header.
bool CutLeavesWholeFields(const std::string& whole, const std::string& cut) {
  // A cut right after a line break leaves whole lines only.
  if (cut.ends_with('\n')) return true;
  const auto fields = [](std::string_view line) { return std::count(line.begin(), line.end(), ','); };
  const std::string_view header = std::string_view(whole).substr(0, whole.find('\n'));
  // Without any line break rfind gives npos, and adding 1 wraps to 0, so the whole text is taken
  // as the last line.
  const std::string_view last = std::string_view(cut).substr(cut.rfind('\n') + 1);
  // Compares commas, not content. Under the header \"a,b,c\" a last line \"4,x\" has one comma too
  // few, while \"4,x,par\" passes although its last text is cut short.
  return fields(last) == fields(header);
}

// What start-up reads (data::LoadStartUpTables): the positional tables with their checks, then
// the header-keyed ones.
std::string TableState(const std::string& table) {
  try {
    // The tables are kept for the whole process, so they are dropped before loading and on both
    // ways out; otherwise the next case would see this one's rows.
    data::MyData::ForgetTables();
    data::MyData::InitMyData();
    data::DataTables tables = data::LoadDataTables();
    // Both groups of tables are loaded whichever table is asked about, because damage to one can
    // stop the whole start-up; only the named one is counted.
    size_t rows = 0;
    if (table == "EnemyData") rows = data::MyData::myenemydatas().size();
    if (table == "ScendData") rows = tables.list_Scenedata.size();
    if (table == "WeaponData") rows = data::MyData::myweapondatas().size();
    if (table == "TrophyData") rows = tables.list_TrophyData.size();
    if (table == "LanguageData") rows = tables.list_LanguageData.size();
    data::MyData::ForgetTables();
    return "rows " + std::to_string(rows);
  } catch (const data::TableError& e) {
    data::MyData::ForgetTables();
    // The exception itself logs nothing here, and the matrix wants exactly one line for a refusal.
    engine::log::Error(std::string("hunter: ") + e.what());  // what start-up prints before it stops
    return "refused";
  }
}

// One target for each table. The good text, the other tables and the good row count are read from
// the packaged content now, and the lambdas carry copies into the cases.
DamageTarget GameTableTarget(const std::string& table) {
  DamageTarget t;
  t.name = "the table " + table;
  t.shape = Shape::Table;
  t.file = [table](const fs::path& root) { return MatrixContentDir(root) / "Datas" / (table + ".csv"); };
  t.plain = *engine::resources::LoadText("Datas/" + table);
  std::map<std::string, std::string> others;
  for (const char* other : kTables)
    if (other != table) others[other] = *engine::resources::LoadText(std::string("Datas/") + other);
  // A case's content folder starts empty, so the other tables are put beside the damaged one; a
  // refusal is then due to that one alone.
  t.prepare = [others](const fs::path& root) {
    for (const auto& [name, text] : others)
      WriteMatrixFile(MatrixContentDir(root) / "Datas" / (name + ".csv"), text);
  };
  t.read = [table](const fs::path&) { return TableState(table); };
  t.goodState = TableState(table);
  t.recoveredState = "refused";
  const bool positional = table == "EnemyData" || table == "ScendData" || table == "WeaponData";
  const bool language = table == "LanguageData";
  // What a cut does depends on where it falls in the real text, so the expectation makes the same
  // damage itself and looks at the result instead of relying on a fixed answer.
  t.expect = [positional, language, stages = table == "ScendData", plain = t.plain](Damage d) {
    if (d == Damage::ExtraKeys || d == Damage::LastByteMissing) return Recovery::Accepted;
    // A cut between two lines, or inside a last line's last field (a text), leaves a shorter
    // table that reads as one: the reader cannot tell (unless too few stages are left).
    const bool cut = d == Damage::CutAtAQuarter || d == Damage::CutInHalf || d == Damage::CutAtThreeQuarters;
    // The seed does not matter: the text is used only for cuts, which have nothing random in them.
    const std::string text = Damaged(d, Shape::Table, plain, Unencoded, 0);
    // Counts the lines less the header; a last line without a break counts too. \"h\\n1\\n2\" has
    // two breaks, plus one, less one, which makes 2 rows.
    const auto rows = std::count(text.begin(), text.end(), '\n') + (text.ends_with('\n') ? 0 : 1) - 1;
    // Fewer than 30 rows left in the stage table is a refusal; for the other tables a cut that
    // ends cleanly just makes them shorter.
    if (cut && CutLeavesWholeFields(plain, text))
      return stages && rows < 30 ? Recovery::Refused : Recovery::Defaulted;
    // In a table read by position a missing or changed field cannot be told from a shifted one, so
    // whatever was not settled above is refused.
    if (positional || d == Damage::FolderInPlace) return Recovery::Refused;
    // Header-keyed: a line may stop short of the header, and a column the table lacks keeps its
    // records' defaults. The trophy table takes its numbers as they stand (a pet's time and
    // payout are the tank's to judge); the language table's fields are texts, its ids too, but
    // ids made equal are refused as a second line of one key.
    if (d == Damage::Empty || cut || d == Damage::MissingKeys) return Recovery::Defaulted;
    if (d == Damage::RandomBytes) return language ? Recovery::Refused : Recovery::Defaulted;
    // Negative ids are still distinct texts to the language table, so no two lines collide and its
    // row count stays the same.
    if (d == Damage::NegativeValues) return language ? Recovery::Accepted : Recovery::Defaulted;
    return Recovery::Refused;
  };
  // The number of rows left depends on the packaged text, so defaulted cases are not held to a
  // fixed state.
  t.repairedState = [](Damage) { return std::string(kAnyState); };
  return t;
}

// ---- a recorded run (--replay) ----

fs::path MatrixRecordingFile(const fs::path& root) { return root / "run.json"; }

// A recording is taken whole or not at all: apart from extra members, any damage refuses it,
// missing members included, since a run replayed in part would not be the run that was recorded.
DamageTarget RecordedRunTarget() {
  DamageTarget t;
  t.name = "a recorded run";
  t.file = MatrixRecordingFile;
  engine::input::InputScript script;
  // The tap and the key press each come to two events, which makes the 4 in the good state.
  script.Tap(0.5, 640, 360).Press(1.0, engine::input::KeyCode::Escape);
  script.length = 3;
  script.seed = 7;
  t.plain = script.ToText();
  t.read = [](const fs::path& root) {
    auto loaded = engine::input::InputScript::Load(MatrixRecordingFile(root));
    return loaded ? "events " + std::to_string(loaded->Events().size()) : std::string("refused");
  };
  t.goodState = "events 4";
  t.recoveredState = "refused";
  t.expect = [](Damage d) { return d == Damage::ExtraKeys ? Recovery::Accepted : Recovery::Refused; };
  return t;
}

// ---- the cross-promotion server's answer ----

fs::path AnswerFile(const fs::path& root) { return root / "answer.json"; }

// An answer from the network, not a file the game keeps. It is written to the disk only to hand
// the damaged text to the parser, and with onDisk false the folder kinds are left out.
DamageTarget CrossAnswerTarget() {
  DamageTarget t;
  t.name = "the cross-promotion server's answer";
  t.file = AnswerFile;
  t.onDisk = false;
  t.plain = R"({"code": 0, "data": [{"package_name": "com.a", "game_name": "Alpha", "status": 1,
    "download_url": "https://x/av.zip", "gif_download_url": "https://x/a.zip"}]})";
  t.read = [](const fs::path& root) {
    auto list = crosspromo::CrossDownManager::ParseListAnswer(MatrixFileText(AnswerFile(root)));
    // The parser only returns its error, so the line that a refusal has to show is logged here.
    if (!list)
      engine::log::Error("crosspromo: the list answer is not the expected JSON (" + list.Message() + ")");
    return list ? "games " + std::to_string(list->size()) : std::string("refused");
  };
  t.goodState = "games 1";
  t.recoveredState = "refused";
  // Changed numbers still make a readable list of one game, so they are accepted. A cut answer,
  // wrong types or missing members refuse it as a whole.
  t.expect = [](Damage d) {
    switch (d) {
      case Damage::ExtraKeys:
      case Damage::NegativeValues:  // the status is kept as received
      case Damage::OutOfRangeValues:
      case Damage::HugeNumbers:
        return Recovery::Accepted;
      default:
        return Recovery::Refused;
    }
  };
  return t;
}

// ---- a downloaded archive ----

fs::path ArchiveFile(const fs::path& root) { return root / "package.zip"; }

// Builds the archive in a temporary folder and returns its bytes, which are read before the folder
// is removed on return.
std::string GoodArchive() {
  testing_support::TempDir dir;
  engine::zip::testing::WriteArchive(dir / "package.zip", {engine::zip::testing::File("a.mp4", "clip one"),
                                                           engine::zip::testing::File("b.mp4", "clip two")});
  return MatrixFileText(dir / "package.zip");
}

DamageTarget ArchiveTarget() {
  DamageTarget t;
  t.name = "a downloaded archive";
  t.shape = Shape::Bytes;
  t.file = ArchiveFile;
  t.plain = GoodArchive();
  t.read = [](const fs::path& root) {
    const fs::path target = root / "unpacked";
    // Removes an earlier unpacking first, so the files counted or the folder found below come from
    // this attempt.
    fs::remove_all(target);
    engine::zip::ZipExtractResult result = engine::zip::ExtractArchive(ArchiveFile(root), target);
    std::error_code ec;
    // A refusal must also clean up: a folder left behind gives another state text, which fails the
    // comparison with \"refused\".
    if (!result.Ok())
      return fs::exists(target, ec) ? std::string("refused, but a folder was left") : "refused";
    // Counts the entries directly in the target folder, which is enough for the archive's two
    // files.
    return "files " + std::to_string(std::distance(fs::directory_iterator(target), {}));
  };
  t.goodState = "files 2";
  t.recoveredState = "refused";
  // There is no partial unpacking: even one missing byte, or a folder where the archive should be,
  // refuses it.
  t.expect = [](Damage) { return Recovery::Refused; };
  // The archive itself is good in this case, but unpacking has to write next to it, so reading
  // fails where other targets can still read.
  t.readOnly = Recovery::Refused;  // nowhere to unpack it
  return t;
}

}  // namespace

// Builds the whole list anew on each call. It must run before the content roots are changed, and
// its order gives the indexes the matrix cases use, so the caller keeps one copy.
std::vector<DamageTarget> DamageTargets() {
  std::vector<DamageTarget> targets = {SaveTarget(),         StoredSettingsTarget(),   CrossRecordTarget(),
                                       OutboxTarget(),       AttributionStateTarget(), DeviceIdTarget(),
                                       UserSettingsTarget(), SdkConfigurationTarget()};
  for (const char* table : kTables) targets.push_back(GameTableTarget(table));
  targets.push_back(RecordedRunTarget());
  targets.push_back(CrossAnswerTarget());
  targets.push_back(ArchiveTarget());
  return targets;
}

}  // namespace reliability
