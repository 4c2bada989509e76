#pragma once
// ConfigManager: the SDK layer's per-build settings, read once from the packaged document
// "ConfigData_Android" and never reloaded.
//
// The document is JSON, packaged either plain (its first character is "{") or as Base64 of
// its AES-128-ECB (PKCS#7) ciphertext under DefaultPassword(). Anything else as the first
// character means the encrypted form, so a plain text with leading white space or a byte-order
// mark fails as a bad ciphertext.
//
// A document that does not decrypt or parse is reported once ("ConfigManager: ...") and the
// failure is kept for the run: Instance() then holds every section absent, so the game runs
// without ads and tracking instead of failing again at every use. Main thread only.

#include <memory>
#include <string>
#include <string_view>

#include "engine/platform/json.h"
#include "engine/platform/result.h"
#include "sdk/config/config_sections.h"

namespace Quarto {

class ConfigManager {
 public:
  ConfigBasic basic;
  ConfigAdjust adjust;
  ConfigAppSection ironsrc;
  ConfigMax max;
  ConfigAppSection facebook;
  ConfigAppSection admob;
  engine::platform::Json JsonNode;  // the whole parsed document

  // The packaged resource name.
  static constexpr std::string_view kResourceName = "ConfigData_Android";

  // The loaded instance; on first use FromFile().
  static ConfigManager& Instance();
  // Replaces the instance (tests; tools that load a document of their choice).
  static void Adopt(std::unique_ptr<ConfigManager> config);
  // Forgets the instance, so the next Instance() reads the resource again (tests only).
  static void ForgetInstance();

  // The decryption key: the build setting "config.key", by default the packaged one.
  static std::string DefaultPassword();

  // A new instance loaded from the packaged resource. A missing resource leaves every
  // section absent; an unreadable one is logged and also leaves every section absent.
  static std::unique_ptr<ConfigManager> FromFile();
  // A new instance loaded from text with DefaultPassword(); null (and a log line) on failure.
  static std::unique_ptr<ConfigManager> FromText(std::string_view text);

  // False when the resource is missing (the instance stays unfilled); an error when its text
  // does not load.
  engine::platform::Result<bool> LoadFromFile(std::string_view path, std::string_view password);
  // Decrypts if needed, parses and fills every field; the error names the failing step.
  engine::platform::Status LoadFromText(std::string_view text, std::string_view password);

  // The two directions of the container: Base64(AES-128-ECB(content)) under key k.
  // Encrypt makes documents for packaging; nothing in the running game calls it.
  static engine::platform::Result<std::string> Decrypt(std::string_view content, std::string_view k);
  static engine::platform::Result<std::string> Encrypt(std::string_view content, std::string_view k);

 private:
  void Fill(const engine::platform::Json& root);
};

}  // namespace Quarto
