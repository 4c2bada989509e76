/*
 * Keeps settings in one JSON object, which is read from the file when an accessor first needs it
 * and written back whole by Save. The public accessors take the mutex and then go through Values,
 * which does the loading, so the private helpers must not lock again. Getters check the stored
 * JSON type before converting, and setters change memory only.
 */
#include "engine/platform/key_value_store.h"

#include <cfloat>
#include <climits>
#include <cmath>
#include <cstdint>

#include "engine/core/log.h"
#include "engine/platform/atomic_file.h"
#include "engine/platform/leftover_files.h"
#include "engine/platform/paths.h"

namespace engine::platform {

namespace {

// A few dozen short values; anything near this is not a store the game wrote.
constexpr std::size_t kMaxStoreBytes = std::size_t{1} << 20;

// Moves the unreadable file aside, so the next Save does not write over what it held.
Json SetAsideUnreadable(const std::filesystem::path& file, std::string_view what) {
  // The outcome only shapes the log line: the store starts empty even when the file could not be
  // moved.
  Result<std::filesystem::path> aside = SetAside(file);
  log::Error("prefs: " + file.string() + ": " + std::string(what) + ", starting empty (" +
             (aside ? "set aside as " + aside->filename().string() : aside.Message()) + ")");
  return Json::object();
}

Json LoadValues(const std::filesystem::path& file) {
  std::error_code ec;
  // symlink_status looks at the name itself, so a link whose target is gone does not count as a
  // missing file.
  if (std::filesystem::symlink_status(file, ec).type() == std::filesystem::file_type::not_found)
    return Json::object();
  Result<std::string> text = ReadFile(file, kMaxStoreBytes);
  if (!text) return SetAsideUnreadable(file, text.Message());
  Result<Json> document = json::Parse(*text);
  if (!document) return SetAsideUnreadable(file, document.Message());
  if (!document->is_object()) return SetAsideUnreadable(file, "not a JSON object");
  return std::move(*document);
}

}  // namespace

KeyValueStore::KeyValueStore(std::filesystem::path file) : file_(std::move(file)) {}

KeyValueStore& KeyValueStore::Default() {
  static KeyValueStore store(paths::DataDir() / "prefs.json");
  return store;
}

Json& KeyValueStore::Values() {
  if (!loaded_) {
    values_ = LoadValues(file_);
    loaded_ = true;
  }
  return values_;
}

int KeyValueStore::GetInt(std::string_view key, int fallback) {
  std::lock_guard lock(mutex_);
  auto it = Values().find(key);
  if (it == Values().end()) return fallback;
  // Unsigned values are compared as uint64_t first: 18446744073709551615 read as int64_t would
  // become -1 and pass as an int. 3000000000 exceeds INT_MAX and gives the fallback.
  const bool fits =
      it->is_number_integer() &&
      (it->is_number_unsigned() ? it->get<std::uint64_t>() <= INT_MAX
                                : it->get<std::int64_t>() >= INT_MIN && it->get<std::int64_t>() <= INT_MAX);
  if (!fits) return Unusable(key, *it, "a whole number", fallback);
  return it->get<int>();
}

// A number written as 1 in the file parses as an integer and gives the fallback; 1.0 is accepted.
float KeyValueStore::GetFloat(std::string_view key, float fallback) {
  std::lock_guard lock(mutex_);
  auto it = Values().find(key);
  if (it == Values().end()) return fallback;
  // Judged as the double it is stored as: a double past FLT_MAX has no float to convert to.
  if (!it->is_number_float() || !(std::fabs(it->get<double>()) <= FLT_MAX))
    return Unusable(key, *it, "a number", fallback);
  return static_cast<float>(it->get<double>());
}

std::string KeyValueStore::GetString(std::string_view key, std::string_view fallback) {
  std::lock_guard lock(mutex_);
  auto it = Values().find(key);
  if (it == Values().end()) return std::string(fallback);
  if (!it->is_string()) return Unusable(key, *it, "a text", std::string(fallback));
  return it->get<std::string>();
}

template <class T>
T KeyValueStore::Unusable(std::string_view key, const Json& value, std::string_view wanted, T fallback) {
  // insert reports true only for a key not yet in the set, so later misreads of that key stay
  // silent, even after it has been set again.
  if (warned_.insert(std::string(key)).second)
    log::Warning("prefs: " + file_.string() + ": " + std::string(key) + " holds " +
                 json::Dump(value).substr(0, 40) + ", not " + std::string(wanted) + "; reading the default");
  return fallback;
}

void KeyValueStore::SetInt(std::string_view key, int value) {
  std::lock_guard lock(mutex_);
  Values()[std::string(key)] = value;
}

// Stored as a JSON float even when whole ("1.0"), so that it reads back as a float.
void KeyValueStore::SetFloat(std::string_view key, float value) {
  std::lock_guard lock(mutex_);
  Values()[std::string(key)] = static_cast<double>(value);
}

void KeyValueStore::SetString(std::string_view key, std::string_view value) {
  std::lock_guard lock(mutex_);
  Values()[std::string(key)] = std::string(value);
}

bool KeyValueStore::HasKey(std::string_view key) {
  std::lock_guard lock(mutex_);
  return Values().contains(key);
}

void KeyValueStore::DeleteKey(std::string_view key) {
  std::lock_guard lock(mutex_);
  Values().erase(std::string(key));
}

void KeyValueStore::DeleteAll() {
  std::lock_guard lock(mutex_);
  // Marking the store loaded without reading the file keeps the next access from bringing the old
  // values back. The file itself keeps them until Save.
  values_ = Json::object();
  loaded_ = true;
}

Status KeyValueStore::Save() {
  std::lock_guard lock(mutex_);
  // Values loads the file if nothing has yet, so a Save before any other access writes the stored
  // settings back instead of an empty object.
  std::string text = json::DumpIndented(Values());
  std::error_code ec;
  // The error code is not checked; callers learn of a failure from the status of the write below.
  std::filesystem::create_directories(file_.parent_path(), ec);
  Status written = WriteFileAtomically(file_, text);
  if (!written) log::Error("prefs: save failed: " + written.Message());
  return written;
}

}  // namespace engine::platform
