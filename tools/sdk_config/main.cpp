// sdk_config: encrypts and decrypts the SDK configuration document ("ConfigData_Android").
//
//   sdk_config encrypt [--key KEY] plain.json packaged.txt
//   sdk_config decrypt [--key KEY] packaged.txt plain.json
//
// The key defaults to the build setting "config.key". Output is written only when the document
// loads as the game would load it.
#include <cstdio>
#include <string>
#include <vector>

#include "engine/platform/atomic_file.h"
#include "sdk/config/config_document.h"
#include "sdk/config/config_manager.h"

namespace {

int Usage() {
  std::fprintf(stderr, "usage: sdk_config encrypt|decrypt [--key KEY] INPUT OUTPUT\n");
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  if (args.empty()) return Usage();
  std::string mode = args[0];
  std::string key = Quarto::ConfigManager::DefaultPassword();
  std::vector<std::string> files;
  for (size_t i = 1; i < args.size(); ++i) {
    if (args[i] == "--key" && i + 1 < args.size())
      key = args[++i];
    else
      files.push_back(args[i]);
  }
  if (files.size() != 2 || (mode != "encrypt" && mode != "decrypt")) return Usage();
  auto input = engine::platform::ReadFile(files[0]);
  if (!input) {
    std::fprintf(stderr, "sdk_config: %s\n", input.Message().c_str());
    return 1;
  }
  auto output =
      mode == "encrypt" ? Quarto::EncryptDocument(*input, key) : Quarto::DecryptDocument(*input, key);
  if (!output) {
    std::fprintf(stderr, "sdk_config: %s (%s)\n", output.Message().c_str(), files[0].c_str());
    return 1;
  }
  if (auto written = engine::platform::WriteFileAtomically(files[1], *output); !written) {
    std::fprintf(stderr, "sdk_config: %s\n", written.Message().c_str());
    return 1;
  }
  return 0;
}
