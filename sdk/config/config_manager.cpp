/*
 * Turns the packaged settings text into filled section records and holds one shared instance of
 * them. Instance goes through FromFile and LoadFromFile to LoadFromText, which decrypts text that
 * is not plain, parses it, has Fill copy the known keys into the records and then keeps the whole
 * tree in JsonNode. Errors travel up as results with a message; FromFile and FromText log them,
 * the first falling back to an unfilled instance and the second to null.
 */
#include "sdk/config/config_manager.h"

#include "engine/core/log.h"
#include "engine/core/resources.h"
#include "engine/platform/build_settings.h"
#include "engine/platform/crypto.h"

namespace Quarto {

namespace {

using engine::platform::Error;
using engine::platform::Json;
namespace crypto = engine::platform::crypto;

constexpr std::string_view kPackagedKey = "q8m3v6x1z4k9w2p7";

// The parameter keys event parameters may use, in this order.
const std::vector<std::string>& EventKeyList() {
  static const std::vector<std::string> keys = {
      "g_player_level", "g_vip_level", "g_total_coin", "g_total_diamond", "player_id", "id",
      "name",           "value",       "type",         "new_value",       "stage_id",  "next_stage_id",
      "time",           "result",      "reason",       "power_ok"};
  return keys;
}

std::unique_ptr<ConfigManager>& Slot() {
  static std::unique_ptr<ConfigManager> instance;
  return instance;
}

// An absent key, or one that holds no string, reads as the empty string.
std::string Text(const Json& object, const char* key) {
  auto it = object.find(key);
  return it != object.end() && it->is_string() ? it->get<std::string>() : std::string();
}

// Null when libs is no object, the name is missing or its value is no object, as in "max": true.
// The pointer leads into libs, so it holds only while that tree is unchanged.
const Json* Section(const Json& libs, const char* name) {
  if (!libs.is_object()) return nullptr;
  auto it = libs.find(name);
  return it != libs.end() && it->is_object() ? &*it : nullptr;
}

// A section without "app_id" still counts as present, with an empty AppID.
ConfigAppSection ReadAppSection(const Json& libs, const char* name) {
  ConfigAppSection section;
  if (const Json* s = Section(libs, name)) {
    section.Vaild = true;
    section.AppID = Text(*s, "app_id");
  }
  return section;
}

std::vector<std::string> TextList(const Json& array) {
  std::vector<std::string> out;
  for (const Json& item : array)
    if (item.is_string()) out.push_back(item.get<std::string>());
  return out;
}

}  // namespace

// FromFile gives an instance even after a failed load, so the slot is filled and the resource is
// not tried again at the next call. Adopt and ForgetInstance destroy the old instance, so
// references taken earlier must not be used after them.
ConfigManager& ConfigManager::Instance() {
  std::unique_ptr<ConfigManager>& slot = Slot();
  if (!slot) slot = FromFile();
  return *slot;
}

void ConfigManager::Adopt(std::unique_ptr<ConfigManager> config) { Slot() = std::move(config); }

void ConfigManager::ForgetInstance() { Slot().reset(); }

std::string ConfigManager::DefaultPassword() {
  return engine::platform::BuildSettings::Default().GetString("config.key", kPackagedKey);
}

std::unique_ptr<ConfigManager> ConfigManager::FromFile() {
  auto config = std::make_unique<ConfigManager>();
  auto loaded = config->LoadFromFile(kResourceName, DefaultPassword());
  // Tests for an error, not the bool inside: a missing resource yields false without an error and
  // passes unlogged.
  if (!loaded) {
    engine::log::Error("ConfigManager: " + std::string(kResourceName) +
                       " unreadable, running without ads and tracking (" + loaded.Message() + ")");
    return std::make_unique<ConfigManager>();
  }
  return config;
}

std::unique_ptr<ConfigManager> ConfigManager::FromText(std::string_view text) {
  auto config = std::make_unique<ConfigManager>();
  auto status = config->LoadFromText(text, DefaultPassword());
  if (status) return config;
  engine::log::Error("ConfigManager: document unreadable (" + status.Message() + ")");
  return nullptr;
}

engine::platform::Result<bool> ConfigManager::LoadFromFile(std::string_view path, std::string_view password) {
  std::string text = engine::resources::LoadText(path).value_or("");
  if (text.empty()) return false;
  auto status = LoadFromText(text, password);
  if (!status) return Error{status.Message()};
  return true;
}

engine::platform::Status ConfigManager::LoadFromText(std::string_view text, std::string_view password) {
  std::string plain;
  // "{" is not in the Base64 alphabet, so the first character is enough to tell the two forms
  // apart.
  if (!text.empty() && text.front() == '{') {
    plain = std::string(text);
  } else {
    auto decrypted = Decrypt(text, password);
    if (!decrypted) return Error{decrypted.Message()};
    plain = std::move(*decrypted);
  }
  auto root = engine::platform::json::Parse(plain);
  if (!root) return Error{root.Message()};
  if (!root->is_object()) return Error{"the document is not a JSON object"};
  // Fill runs after the checks, so a load that fails them leaves the fields as they were, and
  // before the move, which takes the contents out of root.
  Fill(*root);
  JsonNode = std::move(*root);
  return engine::platform::Success();
}

// adjust and max are written only if their section is present, so filling an instance again from a
// document that lacks them keeps the earlier values.
void ConfigManager::Fill(const Json& root) {
  basic.Version = Text(root, "version");
  basic.BIName = Text(root, "bi_name");
  basic.Platform = Text(root, "platform");
  basic.GameName = Text(root, "game_name");
  basic.PackageName = Text(root, "package_name");
  basic.SroteID = Text(root, "store_id");
  basic.Email = Text(root, "email");
  basic.InviteName = Text(root, "invite_name");
  basic.AdjustAttribute = Text(root, "adjust_attribute");
  basic.MoneyAttribute = Text(root, "money_attribute");
  // An empty array gives a list without entries, while a missing key or another type does not set
  // the optional.
  if (auto it = root.find("device_list"); it != root.end() && it->is_array())
    basic.DebugADIDList = TextList(*it);
  basic.IVInterval = 10;

  // A null Json stands in for a missing "libs"; Section returns null for it, so the code below
  // needs no separate case.
  static const Json kNoLibs;
  auto libsIt = root.find("libs");
  const Json& libs = libsIt != root.end() ? *libsIt : kNoLibs;
  if (const Json* a = Section(libs, "adjust")) {
    adjust.Vaild = true;
    adjust.AppID = Text(*a, "app_id");
    // The table exists from here on, even if it stays empty because "events" is missing.
    adjust.events.emplace();
    if (auto ev = a->find("events"); ev != a->end() && ev->is_object())
      for (auto& [name, token] : ev->items())
        if (token.is_string()) (*adjust.events)[name] = token.get<std::string>();
    adjust.eventKeyList = EventKeyList();
  }
  ironsrc = ReadAppSection(libs, "ironsrc");
  facebook = ReadAppSection(libs, "facebook");
  admob = ReadAppSection(libs, "admob");
  if (const Json* m = Section(libs, "max")) {
    max.Vaild = true;
    max.SdkKey = Text(*m, "sdk_key");
    max.BannerAdUnitId = Text(*m, "max_banner_ad_unit_id");
    max.InterstitialAdUnitId = Text(*m, "interstitial_ad_unit_id");
    max.RewardedAdUnitId = Text(*m, "rewarded_ad_unit_id");
    max.MRecAdUnitId = Text(*m, "max_mrec_ad_unit_id");
  }
}

engine::platform::Result<std::string> ConfigManager::Decrypt(std::string_view content, std::string_view k) {
  auto cipher = crypto::Base64Decode(content);
  if (!cipher) return Error{"not Base64: " + cipher.Message()};
  auto plain = crypto::Aes128EcbDecrypt(*cipher, k);
  if (!plain) return Error{"does not decrypt: " + plain.Message()};
  return std::move(*plain);
}

// Padding fills up to the next 16-byte block: 5 bytes become 16, or 24 Base64 characters, and 16
// bytes become 32, or 44 characters.
engine::platform::Result<std::string> ConfigManager::Encrypt(std::string_view content, std::string_view k) {
  auto cipher = crypto::Aes128EcbEncrypt(content, k);
  if (!cipher) return Error{cipher.Message()};
  return crypto::Base64Encode(*cipher);
}

}  // namespace Quarto
