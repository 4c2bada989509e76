/*
 * Turns the program's arguments into a CommandLine in one left-to-right pass that stops at the
 * first error. Each argument is a link, an engine option or a game option, and the matching
 * OptionSpec says whether the next argument is its value and what that value may be. Engine
 * options land in named fields, game options in values_ and flags_, where Option, Number and Flag
 * read them back. The names given to --set are checked in a second step after Parse, by
 * CheckSettingNames.
 */
#include "engine/runtime/command_line.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdlib>

namespace engine::runtime {

namespace {

constexpr const char* kHelpHint = " (hunter --help lists the options)";

// Shortest text of a bound for messages: "100000000", "0.5".
std::string BoundText(double v) {
  char text[32];
  // Plain %g keeps six digits and would print the --frames bound as 1e+08; ten digits give
  // 100000000.
  std::snprintf(text, sizeof text, "%.10g", v);
  return text;
}

std::string Expectation(const OptionSpec& o) {
  switch (o.kind) {
    case ValueKind::WholeNumber:
      return "a whole number from " + BoundText(o.min) + " to " + BoundText(o.max);
    // With minExclusive the wording changes too: --frame-time reads "a number above 0 up to 1".
    case ValueKind::Number:
      return std::string("a number ") + (o.minExclusive ? "above " : "from ") + BoundText(o.min) +
             (o.minExclusive ? " up to " : " to ") + BoundText(o.max);
    case ValueKind::Text:
    case ValueKind::None:
      break;
  }
  return "a value that is not empty";
}

// The value as a number when it is one the option takes.
std::optional<double> Checked(const OptionSpec& o, const std::string& value) {
  if (value.empty()) return std::nullopt;
  // Text has no number, but the optional must hold something to count as accepted; callers use the
  // string itself.
  if (o.kind == ValueKind::Text) return 0.0;
  if (o.kind == ValueKind::WholeNumber) {
    const size_t digits = value[0] == '-' ? 1 : 0;
    // A lone "-" has no digits and is refused here, as are "+5", "1.5" and " 5", which strtoll by
    // itself would accept at least in part.
    if (value.size() == digits || value.find_first_not_of("0123456789", digits) != std::string::npos)
      return std::nullopt;
    // strtoll sets errno on overflow but does not reset it on success, so a stale ERANGE would
    // refuse a good value.
    errno = 0;
    const long long n = std::strtoll(value.c_str(), nullptr, 10);
    if (errno == ERANGE || n < o.min || n > o.max) return std::nullopt;
    return static_cast<double>(n);
  }
  char* end = nullptr;
  const double d = std::strtod(value.c_str(), &end);
  const bool aboveMin = o.minExclusive ? d > o.min : d >= o.min;
  // strtod stops at the first character it cannot use, so "0.5s" leaves end at the "s" and "abc"
  // leaves it at the start; both fail. It also reads "inf" and "nan", which isfinite refuses.
  if (*end != '\0' || !std::isfinite(d) || !aboveMin || d > o.max) return std::nullopt;
  return d;
}

// Returns a pointer into the given vector, valid as long as that vector is neither changed nor
// destroyed; null when no name matches exactly.
const OptionSpec* Find(const std::vector<OptionSpec>& options, const std::string& name) {
  auto it = std::find_if(options.begin(), options.end(), [&](const OptionSpec& o) { return o.name == name; });
  return it == options.end() ? nullptr : &*it;
}

// An empty settings list accepts every name, since there is nothing to compare with.
bool KnownSetting(const CommandLineSpec& grammar, const std::string& name) {
  return grammar.settings.empty() || std::any_of(grammar.settings.begin(), grammar.settings.end(),
                                              [&](const auto& s) { return s.first == name; });
}

// Takes an engine option's checked value.
void ApplyEngineOption(CommandLine& cl, const std::string& name, const std::string& value, double number) {
  // A name without a branch here is dropped silently, so a new entry in EngineOptions needs one
  // too. --set has none because Parse handles it first.
  if (name == "--headless") cl.headless = true;
  else if (name == "--realtime") cl.realtime = true;
  else if (name == "--help") cl.help = true;
  else if (name == "--version") cl.version = true;
  else if (name == "--frames") cl.frames = static_cast<long>(number);
  else if (name == "--seconds") cl.seconds = number;
  else if (name == "--frame-time") cl.frameTime = static_cast<float>(number);
  else if (name == "--screenshot") cl.screenshot = value;
  else if (name == "--audio-capture") cl.audioCapture = value;
  else if (name == "--data-dir") cl.dataDir = value;
  else if (name == "--content") cl.contentDir = value;
  else if (name == "--scene") cl.scene = value;
}

// A --set pair's shape: NAME=VALUE.
std::string CheckSettingPair(const std::string& pair) {
  // Only the first "=" counts: "a=b=c" sets a to "b=c", "a=" gives an empty value, and "=5" is
  // refused for having no name.
  const size_t equals = pair.find('=');
  if (equals == std::string::npos || equals == 0)
    return "--set expects NAME=VALUE, not \"" + pair + "\"" + kHelpHint;
  return {};
}

}  // namespace

const std::vector<OptionSpec>& EngineOptions() {
  // Built on the first call and kept for the whole run, so the pointers Find returns into it stay
  // valid. Fields follow OptionSpec's order: name, value name, help, kind, min, max, minExclusive.
  static const std::vector<OptionSpec> options = {
      {"--headless", "", "no window, sound card or GPU (unless --screenshot asks for a picture)"},
      {"--frames", "N", "run N frames, then exit 0 (default: no limit)", ValueKind::WholeNumber, 0, 1e8},
      {"--realtime", "", "pace headless frames to the wall clock (default when headless without --frames)"},
      {"--seconds", "S", "exit after S wall-clock seconds (default: no limit)", ValueKind::Number, 0, 31536000},
      {"--frame-time", "T", "headless frame length in seconds (default 0.02)", ValueKind::Number, 0, 1, true},
      {"--screenshot", "FILE", "write the last frame as PNG (default: none)", ValueKind::Text},
      {"--audio-capture", "FILE",
       "mix the sound in memory, not on the sound card, and write it to FILE as WAV (default: headless runs "
       "mix no sound)",
       ValueKind::Text},
      {"--data-dir", "DIR",
       "where the save and settings live (default $XDG_DATA_HOME/ridgeline-hunter)", ValueKind::Text},
      {"--content", "DIR", "read content from DIR instead of the installed or built one", ValueKind::Text},
      {"--set", "NAME=VALUE", "override a build setting (the settings and their defaults are below)",
       ValueKind::Text},
      {"--scene", "NAME", "start in this scene (default: the setting scene.first)", ValueKind::Text},
      {"--help", "", "print this and exit"},
      {"--version", "", "print the version and exit"},
  };
  return options;
}

CommandLine CommandLine::Parse(int argc, const char* const* argv, const CommandLineSpec& grammar) {
  CommandLine cl;
  std::vector<std::string> args(argv + std::min(argc, 1), argv + std::max(argc, 1));
  for (size_t i = 0; i < args.size() && cl.error.empty(); ++i) {
    const std::string& a = args[i];
    // Every string starts with an empty prefix, so without the first test a grammar with no links
    // would take all arguments as links.
    if (!grammar.linkPrefix.empty() && a.rfind(grammar.linkPrefix, 0) == 0) {
      cl.links.push_back(a);
      continue;
    }
    // The engine's table is searched first, so a game option of the same name would be hidden by
    // it.
    const OptionSpec* engine = Find(EngineOptions(), a);
    const OptionSpec* option = engine ? engine : Find(grammar.options, a);
    if (!option) {
      cl.error = (a.rfind("-", 0) == 0 ? "unknown option \"" : "unexpected argument \"") + a + "\"" + kHelpHint;
      break;
    }
    std::string value;
    double number = 0;
    if (option->kind != ValueKind::None) {
      if (i + 1 >= args.size()) {
        cl.error = a + " needs " + option->value + kHelpHint;
        break;
      }
      // The next argument is the value whatever it starts with, which lets a negative number
      // through to the range check: "--frames -5" is refused for its range, not as an unknown
      // option. The reference a still names the option after i moves on.
      value = args[++i];
      std::optional<double> checked = Checked(*option, value);
      if (!checked) {
        cl.error = a + " expects " + Expectation(*option) + ", not \"" + value + "\"" + kHelpHint;
        break;
      }
      number = *checked;
    }
    // Tested before the general engine branch because --set can be repeated and keeps every pair.
    // A malformed pair is stored as well, but the error it sets ends the loop.
    if (a == "--set") {
      cl.error = CheckSettingPair(value);
      cl.settings.push_back("--set");
      cl.settings.push_back(value);
    } else if (engine) {
      ApplyEngineOption(cl, a, value, number);
    } else if (option->kind == ValueKind::None) {
      cl.flags_.insert(a);
    } else {
      cl.values_.emplace_back(a, value);
    }
  }
  return cl;
}

std::string CheckSettingNames(const CommandLine& options, const CommandLineSpec& grammar) {
  // Parse stores two entries per --set, so the pairs sit at odd indices: "--set a=1 --set b=2"
  // fills 0 to 3, and 1 and 3 are read. Call it when Parse left no error, so that each pair has
  // its "=".
  for (size_t i = 1; i < options.settings.size(); i += 2) {
    const std::string name = options.settings[i].substr(0, options.settings[i].find('='));
    if (!KnownSetting(grammar, name)) return "--set: no setting is named \"" + name + "\"" + kHelpHint;
  }
  return {};
}

std::optional<std::string> CommandLine::Option(const std::string& name) const {
  // Searched from the back so that the last one given wins: "--stage 1 --stage 3" yields "3".
  for (auto it = values_.rbegin(); it != values_.rend(); ++it)
    if (it->first == name) return it->second;
  return std::nullopt;
}

std::optional<double> CommandLine::Number(const std::string& name) const {
  std::optional<std::string> value = Option(name);
  if (!value) return std::nullopt;
  // No error check is needed for number options, as Checked has already accepted this text.
  return std::strtod(value->c_str(), nullptr);
}

// Knows the game's flags only; engine flags such as --headless are fields of CommandLine.
bool CommandLine::Flag(const std::string& name) const { return flags_.count(name) > 0; }

}  // namespace engine::runtime
