/*
 * Converts configuration documents between plain and packaged form, using a throwaway
 * ConfigManager to prove that the input and the result load.
 */
#include "sdk/config/config_document.h"

#include "sdk/config/config_manager.h"

namespace Quarto {

using engine::platform::Error;

engine::platform::Result<std::string> EncryptDocument(std::string_view plainJson, std::string_view key) {
  ConfigManager probe;
  // LoadFromText would take text with another first character for the encrypted form, so this
  // check gives the clearer error.
  if (plainJson.empty() || plainJson.front() != '{')
    return Error{"the document must start with \"{\" (no white space or byte-order mark before it)"};
  if (auto status = probe.LoadFromText(plainJson, key); !status) return Error{status.Message()};
  auto packaged = ConfigManager::Encrypt(plainJson, key);
  if (!packaged) return Error{packaged.Message()};
  // Loading the packaged text with the same key also runs the decryption that the plain input
  // skipped.
  if (auto status = probe.LoadFromText(*packaged, key); !status)
    return Error{"round trip failed: " + status.Message()};
  return packaged;
}

engine::platform::Result<std::string> DecryptDocument(std::string_view packaged, std::string_view key) {
  std::string plain;
  if (!packaged.empty() && packaged.front() == '{') {
    plain = std::string(packaged);
  } else {
    auto decrypted = ConfigManager::Decrypt(packaged, key);
    if (!decrypted) return Error{decrypted.Message()};
    plain = std::move(*decrypted);
  }
  ConfigManager probe;
  if (auto status = probe.LoadFromText(plain, key); !status) return Error{status.Message()};
  return plain;
}

}  // namespace Quarto
