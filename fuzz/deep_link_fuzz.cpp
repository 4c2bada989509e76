// The deep-link receiver's checks: a link from the command line (arguments split at NUL bytes)
// or handed over by a second start, refused or taken.
#include <vector>

#include "fuzz/fuzz_target.h"
#include "sdk/platform/deep_link_source.h"

FUZZ_TARGET(data, size) {
  const std::string text = fuzz::Text(data, size);
  (void)Quarto::platform::DeepLinkPlugin::Refusal(text);
  std::vector<std::string> arguments{"hunter"};
  for (size_t start = 0; start <= text.size();) {
    size_t end = text.find('\0', start);
    if (end == std::string::npos) end = text.size();
    arguments.push_back(text.substr(start, end - start));
    start = end + 1;
  }
  Quarto::platform::DeepLinkPlugin::SetLaunchArguments(arguments);
  if (auto link = Quarto::platform::DeepLinkPlugin::LaunchLink())
    (void)Quarto::platform::DeepLinkPlugin::Refusal(*link);
}
