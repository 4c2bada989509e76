/*
 * Builds one flat map of named texts and converts entries on request. Files are merged first and
 * command-line pairs afterwards, each step writing over the entries before it, so the order of the
 * calls decides which value wins. The typed getters share Find() and parse the text anew on each
 * call, logging a value they cannot use and giving the caller's fallback.
 */
#include "engine/platform/build_settings.h"

#include <algorithm>
#include <cctype>
#include <charconv>

#include "engine/core/log.h"
#include "engine/core/resources.h"
#include "engine/platform/atomic_file.h"
#include "engine/platform/json.h"
#include "engine/platform/paths.h"

namespace engine::platform {

namespace {

constexpr std::string_view kSetOption = "--set";
// Settings only the build may give: a save key from the data folder would make the game read
// the player's save as damaged. ("--set" still may, for tests.)
constexpr std::string_view kBuildOnly[] = {"save.key"};
// A user's settings file is a few lines.
constexpr std::size_t kMaxSettingsBytes = std::size_t{1} << 20;

void Complain(const std::filesystem::path& file, std::string_view what) {
  log::Error("settings: " + file.string() + ": " + std::string(what));
}

void ComplainAboutValue(std::string_view name, std::string_view expected, std::string_view value) {
  log::Error("settings: " + std::string(name) + ": not " + std::string(expected) + " (" + std::string(value) +
             ")");
}

// The member's text, or false when a member of this type does not belong in a flat map.
bool TextOf(const Json& value, std::string& out) {
  if (value.is_string()) {
    out = value.get<std::string>();
  } else if (value.is_boolean() || value.is_number()) {
    // dump() writes the JSON form: true becomes "true" and 8080 becomes "8080", which GetBool()
    // and GetInt() can parse again.
    out = value.dump();
  } else {
    return false;
  }
  return true;
}

std::string Lower(std::string_view text) {
  std::string out(text);
  // The parameter is unsigned char because tolower is undefined for negative char values other
  // than EOF.
  std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return std::tolower(c); });
  return out;
}

}  // namespace

BuildSettings BuildSettings::FromFiles(const std::filesystem::path& packaged,
                                       const std::filesystem::path& user) {
  BuildSettings settings;
  // The packaged file is merged without a check that it exists, so its absence is logged; a
  // missing user file is normal and passes silently.
  settings.MergeFile(packaged, false);
  std::error_code ec;
  if (std::filesystem::symlink_status(user, ec).type() != std::filesystem::file_type::not_found)
    settings.MergeFile(user, true);
  return settings;
}

BuildSettings& BuildSettings::Default() {
  // Built once, on the first call. Callers share this one object, so a later Set() or
  // ApplyCommandLine() on it is seen by all of them.
  static BuildSettings settings =
      FromFiles(resources::ContentDir() / "settings.json", paths::DataDir() / "settings.json");
  return settings;
}

void BuildSettings::MergeFile(const std::filesystem::path& file, bool fromUser) {
  Result<std::string> text = ReadFile(file, kMaxSettingsBytes);
  if (!text) return Complain(file, text.Message());
  Result<Json> document = json::Parse(*text);
  if (!document) return Complain(file, document.Message());
  if (!document->is_object()) return Complain(file, "not a JSON object");
  // Members are gathered here first, so that a bad member late in the file leaves values_ as it
  // was.
  std::map<std::string, std::string, std::less<>> read;
  for (const auto& [name, value] : document->items()) {
    if (!TextOf(value, read[name])) return Complain(file, "\"" + name + "\" is not a text");
  }
  if (fromUser) {
    for (std::string_view name : kBuildOnly) {
      // erase returns how many entries went, so the message appears just when the user's file
      // named the setting.
      if (read.erase(std::string(name)) > 0)
        Complain(file, "\"" + std::string(name) + "\" is a build setting, ignored here");
    }
  }
  // Names the file does not mention keep their earlier values. An empty text does replace one, and
  // the typed getters then see the setting as not set.
  for (auto& [name, value] : read) values_[name] = std::move(value);
}

void BuildSettings::ApplyCommandLine(std::span<const std::string> args) {
  for (size_t i = 0; i < args.size(); ++i) {
    if (args[i] != kSetOption) continue;
    if (i + 1 == args.size()) {
      log::Error("settings: --set: expected NAME=VALUE after it");
      return;
    }
    // The next argument is consumed whatever it looks like: in "--set --set a=b" the second
    // "--set" is taken as the pair and refused, and "a=b" is then passed over.
    const std::string& pair = args[++i];
    // Splits at the first "=", so a value may contain more of them: "store.url=x?a=b" sets
    // "store.url" to "x?a=b". An empty name is refused, an empty value is not.
    size_t equals = pair.find('=');
    if (equals == std::string::npos || equals == 0) {
      log::Error("settings: --set: expected NAME=VALUE (" + pair + ")");
      continue;
    }
    Set(std::string_view(pair).substr(0, equals), std::string_view(pair).substr(equals + 1));
  }
}

void BuildSettings::Set(std::string_view name, std::string_view value) { values_[std::string(name)] = value; }

bool BuildSettings::Has(std::string_view name) const { return values_.find(name) != values_.end(); }

const std::string* BuildSettings::Find(std::string_view name) const {
  auto it = values_.find(name);
  if (it == values_.end() || it->second.empty()) return nullptr;
  // Points into the map's own string, so a later Set() of the same name changes the text behind
  // the pointer.
  return &it->second;
}

std::string BuildSettings::GetString(std::string_view name, std::string_view fallback) const {
  auto it = values_.find(name);
  // Looks in the map directly rather than through Find(), so a present but empty value comes back
  // as "" and not as the fallback.
  return it == values_.end() ? std::string(fallback) : it->second;
}

int BuildSettings::GetInt(std::string_view name, int fallback) const {
  const std::string* text = Find(name);
  if (!text) return fallback;
  int value = 0;
  auto [end, error] = std::from_chars(text->data(), text->data() + text->size(), value);
  // Both tests are needed: from_chars stops quietly at the first foreign character, so "12px" is
  // caught by the end pointer, while "3000000000" is caught by the range error of a 32-bit int.
  if (error != std::errc() || end != text->data() + text->size()) {
    ComplainAboutValue(name, "a whole number", *text);
    return fallback;
  }
  return value;
}

float BuildSettings::GetFloat(std::string_view name, float fallback) const {
  const std::string* text = Find(name);
  if (!text) return fallback;
  float value = 0;
  auto [end, error] = std::from_chars(text->data(), text->data() + text->size(), value);
  if (error != std::errc() || end != text->data() + text->size()) {
    ComplainAboutValue(name, "a number", *text);
    return fallback;
  }
  return value;
}

bool BuildSettings::GetBool(std::string_view name, bool fallback) const {
  const std::string* text = Find(name);
  if (!text) return fallback;
  std::string word = Lower(*text);
  if (word == "1" || word == "true" || word == "yes" || word == "on") return true;
  if (word == "0" || word == "false" || word == "no" || word == "off") return false;
  ComplainAboutValue(name, "true or false", *text);
  return fallback;
}

}  // namespace engine::platform
