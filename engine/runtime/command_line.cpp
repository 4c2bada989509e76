#include "engine/runtime/command_line.h"

#include <algorithm>
#include <cstdlib>

namespace engine::runtime {

namespace {

bool ToNumber(const std::string& text, double& out) {
  char* end = nullptr;
  out = std::strtod(text.c_str(), &end);
  return !text.empty() && end && *end == '\0';
}

}  // namespace

CommandLine CommandLine::Parse(int argc, const char* const* argv) {
  CommandLine cl;
  std::vector<std::string> args(argv + 1, argv + argc);
  auto value = [&](size_t& i, const std::string& name) -> std::optional<std::string> {
    if (i + 1 >= args.size()) {
      cl.error = name + " needs a value";
      return std::nullopt;
    }
    return args[++i];
  };
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    double number = 0;
    if (a == "--headless") {
      cl.headless = true;
    } else if (a == "--realtime") {
      cl.realtime = true;
    } else if (a == "--frames" || a == "--seconds" || a == "--frame-time") {
      auto v = value(i, a);
      if (!v) continue;
      if (!ToNumber(*v, number) || number < 0) {
        cl.error = a + " expects a non-negative number, not \"" + *v + "\"";
        continue;
      }
      if (a == "--frames") cl.frames = static_cast<long>(number);
      else if (a == "--seconds") cl.seconds = number;
      else cl.frameTime = static_cast<float>(number);
    } else if (a == "--screenshot") {
      if (auto v = value(i, a)) cl.screenshot = *v;
    } else if (a == "--data-dir") {
      if (auto v = value(i, a)) cl.dataDir = *v;
    } else if (a == "--content") {
      if (auto v = value(i, a)) cl.contentDir = *v;
    } else if (a == "--scene") {
      if (auto v = value(i, a)) cl.scene = *v;
    } else if (a == "--set") {
      if (auto v = value(i, a)) {
        cl.settings.push_back("--set");
        cl.settings.push_back(*v);
      }
    } else {
      cl.rest.push_back(a);
    }
  }
  return cl;
}

std::optional<std::string> CommandLine::Option(const std::string& name) const {
  auto it = std::find(rest.begin(), rest.end(), name);
  if (it == rest.end() || it + 1 == rest.end()) return std::nullopt;
  return *(it + 1);
}

bool CommandLine::Flag(const std::string& name) const {
  return std::find(rest.begin(), rest.end(), name) != rest.end();
}

}  // namespace engine::runtime
