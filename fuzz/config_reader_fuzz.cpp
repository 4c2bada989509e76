// The SDK configuration reader: the packaged document, encrypted or plain, with the build's key.
#include "fuzz/fuzz_target.h"
#include "sdk/config/config_manager.h"

FUZZ_TARGET(data, size) {
  static const std::string key = Quarto::ConfigManager::DefaultPassword();
  Quarto::ConfigManager config;
  (void)config.LoadFromText(fuzz::Text(data, size), key);
}
