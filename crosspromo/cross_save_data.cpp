/*
 * Loads, shares and serialises the single progress record. The first Instance() call runs Load(),
 * which reads the file and has FromJson() check it, falling back to a new record when there is
 * nothing usable. FromJson() fills a separate object, so one bad member rejects the whole record
 * instead of leaving it half filled. The mutex covers creating and dropping the instance, not
 * access to its members.
 */
#include "crosspromo/cross_save_data.h"

#include <algorithm>
#include <limits>
#include <mutex>
#include <system_error>

#include "crosspromo/cross_game_defines.h"
#include "crosspromo/cross_io_helper.h"
#include "engine/core/log.h"
#include "engine/platform/leftover_files.h"

namespace crosspromo {

using engine::platform::Error;
using engine::platform::Json;

namespace {

// Held while Load() runs, so a second thread's first call waits for that load instead of starting
// its own. Load() and what it calls must not use Instance(), since this mutex cannot be locked
// twice by one thread.
std::mutex instanceMutex;
std::unique_ptr<CrossSaveData> instance;

// Reads an optional member into an atomic. Absent or null counts as success and keeps the default,
// so a record written without that member still loads; false means a wrong type or a negative
// number.
template <class T>
bool ReadMember(const Json& json, const char* name, std::atomic<T>& out) {
  auto it = json.find(name);
  if (it == json.end() || it->is_null()) return true;
  if constexpr (std::is_same_v<T, bool>) {
    if (!it->is_boolean()) return false;
    out = it->template get<bool>();
  } else {
    // Negative numbers must be refused before the unsigned conversion below, which would turn -1
    // into a huge value and the clamp would make that INT_MAX. For an int counter, 3000000000 is
    // stored as 2147483647, while -1 fails the record.
    if (!it->is_number_integer() || it->template get<long long>() < 0) return false;
    // Held within int here; the manager bounds the counts by the list's length.
    out = static_cast<T>(
        std::min<unsigned long long>(it->template get<unsigned long long>(), std::numeric_limits<T>::max()));
  }
  return true;
}

// Moves an unreadable record out of the way so that it can still be looked at.
void SetAside(const std::filesystem::path& file, const std::string& why) {
  // A failed move does not stop the loading; the log line then carries the reason for that failure
  // in place of the new file name.
  auto aside = engine::platform::SetAside(file);
  engine::log::Error("crosspromo: record unreadable, " +
                     (aside ? "set aside as " + aside->filename().string() : aside.Message()) + " (" +
                     file.string() + ": " + why + ")");
}

std::unique_ptr<CrossSaveData> Load() {
  const std::filesystem::path file = CrossGameDefines::SAVEDATA_FILENAME();
  // symlink_status looks at a link itself, not at its target, so a dangling link also counts as
  // something in the record's place.
  std::error_code error;
  // Anything in its place (a folder too) is looked at: taken for no record, it would stop every
  // later write of the record.
  if (std::filesystem::symlink_status(file, error).type() == std::filesystem::file_type::not_found)
    return std::make_unique<CrossSaveData>();
  auto text = CrossIOHelper::GetData(file);
  if (!text) {
    SetAside(file, text.Message());
  } else if (!text->empty()) {
    auto parsed = engine::platform::json::Parse(*text);
    if (parsed) {
      auto record = CrossSaveData::FromJson(*parsed);
      // The Result owns the unique_ptr, which cannot be copied, so it is moved out.
      if (record) return std::move(*record);
      SetAside(file, record.Message());
    } else {
      SetAside(file, parsed.Message());
    }
  }
  // Reached with an empty file, which is not set aside, or after SetAside() was tried on a bad
  // one. That order matters, because SetData() replaces whatever text stands under this name.
  auto fresh = std::make_unique<CrossSaveData>();
  (void)CrossIOHelper::SetData(file, *fresh);
  return fresh;
}

}  // namespace

CrossSaveData& CrossSaveData::Instance() {
  std::lock_guard lock(instanceMutex);
  if (!instance) instance = Load();
  // The reference is used after the lock is released and stays valid until ForgetInstance()
  // destroys the record.
  return *instance;
}

void CrossSaveData::ForgetInstance() {
  std::lock_guard lock(instanceMutex);
  instance.reset();
}

// Walks packageNeeds without a lock, so it must run where the list cannot change meanwhile. The
// atomics are loaded one by one and do not form a joint snapshot.
Json CrossSaveData::ToJson() const {
  Json json = Json::object();
  if (packageNeeds) {
    Json list = Json::array();
    // The namespace is spelled out because the member ToJson() hides the free function of the same
    // name.
    for (const CrossPackageNeed& need : *packageNeeds) list.push_back(crosspromo::ToJson(need));
    json["packageNeeds"] = std::move(list);
  } else {
    json["packageNeeds"] = nullptr;
  }
  json["DownLoadVideo"] = DownLoadVideo.load();
  json["DownLoadGif"] = DownLoadGif.load();
  json["ZipVideoUnpackNum"] = ZipVideoUnpackNum.load();
  json["ZipGifUnpackNum"] = ZipGifUnpackNum.load();
  json["NeedOpenOtherGame"] = NeedOpenOtherGame.load();
  json["ad_cache_start"] = ad_cache_start.load();
  json["ad_cache_end"] = ad_cache_end.load();
  return json;
}

// Hands the record back by pointer because its atomic members make the class neither copyable nor
// movable.
engine::platform::Result<std::unique_ptr<CrossSaveData>> CrossSaveData::FromJson(const Json& json) {
  if (!json.is_object()) return Error{"the record is not an object (" + std::string(json.type_name()) + ")"};
  auto record = std::make_unique<CrossSaveData>();
  auto needs = json.find("packageNeeds");
  if (needs != json.end() && !needs->is_null()) {
    if (!needs->is_array()) return Error{"packageNeeds is not a list"};
    // Engages the optional even for an empty array, so [] comes back as an empty list and null as
    // no list.
    record->packageNeeds.emplace();
    for (const Json& entry : *needs) {
      auto need = PackageNeedFromJson(entry);
      if (!need) return Error{"packageNeeds: " + need.Message()};
      record->packageNeeds->push_back(std::move(*need));
    }
  }
  const std::pair<const char*, std::atomic<int>*> counters[] = {
      {"DownLoadVideo", &record->DownLoadVideo},
      {"DownLoadGif", &record->DownLoadGif},
      {"ZipVideoUnpackNum", &record->ZipVideoUnpackNum},
      {"ZipGifUnpackNum", &record->ZipGifUnpackNum},
  };
  for (const auto& [name, counter] : counters) {
    if (!ReadMember(json, name, *counter)) return Error{std::string("not a count (") + name + ")"};
  }
  const std::pair<const char*, std::atomic<bool>*> flags[] = {
      {"NeedOpenOtherGame", &record->NeedOpenOtherGame},
      {"ad_cache_start", &record->ad_cache_start},
      {"ad_cache_end", &record->ad_cache_end},
  };
  for (const auto& [name, flag] : flags) {
    if (!ReadMember(json, name, *flag)) return Error{std::string("not true or false (") + name + ")"};
  }
  return record;
}

}  // namespace crosspromo
