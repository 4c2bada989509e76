#pragma once
// The game's own build settings: a flat map of named texts ("store.url", "save.key", ...).
//
// Layers, each overriding the one before:
//   1. the packaged defaults, content/settings.json;
//   2. the user's file, settings.json in the persistent data directory (may be absent), which may
//      not change "save.key" (logged and ignored: the key belongs to the build);
//   3. command-line overrides "--set NAME=VALUE".
// A file is one JSON object whose members are texts (numbers and true/false are taken in their
// text form). A file that cannot be read or is not such an object is logged as
// "settings: <file>: <what was wrong>" and skipped whole; the other layers still apply.
//
// An empty value means "not set here" to the typed getters, which then give their fallback:
// "game.isceshi": "" leaves the switch to the scene. Has() still sees the name.
// Not thread-safe: change it on the main thread before workers start reading it.

#include <filesystem>
#include <map>
#include <span>
#include <string>
#include <string_view>

namespace engine::platform {

class BuildSettings {
 public:
  BuildSettings() = default;

  // Layers 1 and 2 from the given files (tests pass their own).
  static BuildSettings FromFiles(const std::filesystem::path& packaged, const std::filesystem::path& user);
  // The game's settings, read on first use from content/ and the data directory.
  // careful: set the data directory before the first call.
  static BuildSettings& Default();

  // Applies every "--set NAME=VALUE" pair among the arguments (program name excluded) and
  // leaves the other arguments alone; a pair without "=" is logged and skipped.
  void ApplyCommandLine(std::span<const std::string> args);
  // Adds or replaces one value over everything read so far.
  void Set(std::string_view name, std::string_view value);

  bool Has(std::string_view name) const;
  // Every setting and its value, by name.
  const std::map<std::string, std::string, std::less<>>& Values() const { return values_; }
  std::string GetString(std::string_view name, std::string_view fallback = "") const;
  // A value that is not a whole number (or a number) is logged and gives the fallback.
  int GetInt(std::string_view name, int fallback = 0) const;
  float GetFloat(std::string_view name, float fallback = 0.0f) const;
  // "1", "true", "yes", "on" and "0", "false", "no", "off" (any case); anything else is logged
  // and gives the fallback.
  bool GetBool(std::string_view name, bool fallback = false) const;

 private:
  // The file's values over the current ones; a bad file changes nothing. fromUser: the data
  // folder's file, which may not set the build-only names.
  void MergeFile(const std::filesystem::path& file, bool fromUser);
  // The value when present and not empty.
  const std::string* Find(std::string_view name) const;

  std::map<std::string, std::string, std::less<>> values_;
};

}  // namespace engine::platform
