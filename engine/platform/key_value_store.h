#pragma once
// Stored key-value settings: small named values (ints, floats, texts) that outlive the run,
// such as the ad pass switches and the merged device ids.
//
// The values live in memory, read from the store's JSON file on first use; changes reach the
// disk only through Save() (the app saves when it quits). A missing file is an empty store; one
// that is not a regular file, holds over 1 MiB or is malformed is logged as "prefs: <file>:
// <what>", set aside (leftover_files.h) so the next Save cannot overwrite it, and read as empty.
// Each key holds one type: reading it as another type, or a number that the type cannot hold
// (an int past INT_MAX, a float past FLT_MAX), gives the fallback, as for a missing key, with a
// warning once per key. Thread-safe.
//
// Default() is the game's store, "prefs.json" in the persistent data directory; tests make
// their own on a file of their choice.

#include <filesystem>
#include <mutex>
#include <set>
#include <string>
#include <string_view>

#include "engine/platform/json.h"
#include "engine/platform/result.h"

namespace engine::platform {

class KeyValueStore {
 public:
  explicit KeyValueStore(std::filesystem::path file);
  KeyValueStore(const KeyValueStore&) = delete;
  KeyValueStore& operator=(const KeyValueStore&) = delete;

  // careful: the file is fixed at the first call, so set the data directory before it.
  static KeyValueStore& Default();

  int GetInt(std::string_view key, int fallback = 0);
  float GetFloat(std::string_view key, float fallback = 0.0f);
  std::string GetString(std::string_view key, std::string_view fallback = "");
  void SetInt(std::string_view key, int value);
  void SetFloat(std::string_view key, float value);
  void SetString(std::string_view key, std::string_view value);

  bool HasKey(std::string_view key);
  void DeleteKey(std::string_view key);
  void DeleteAll();

  // Writes every value to the file (atomically: a failed save leaves the previous file).
  // A failure is logged and returned.
  Status Save();

  const std::filesystem::path& File() const { return file_; }

 private:
  // The loaded values; call with mutex_ held.
  Json& Values();
  // The fallback for a value of another type, warned about once per key; mutex_ held.
  template <class T>
  T Unusable(std::string_view key, const Json& value, std::string_view wanted, T fallback);

  std::filesystem::path file_;
  std::mutex mutex_;
  bool loaded_ = false;
  Json values_ = Json::object();
  std::set<std::string, std::less<>> warned_;  // keys warned about
};

}  // namespace engine::platform
