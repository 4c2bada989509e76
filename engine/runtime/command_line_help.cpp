// The text of --help.
#include <algorithm>

#include "engine/runtime/command_line.h"

namespace engine::runtime {

namespace {

constexpr size_t kOptionColumn = 24;

// "  left    right", the right column at `column`; a long left part gets a line of its own.
void Row(std::string& out, const std::string& left, const std::string& right, size_t column = kOptionColumn) {
  out += "  " + left;
  if (left.size() + 3 <= column) out += std::string(column - 2 - left.size(), ' ');
  else out += "\n" + std::string(column, ' ');
  out += right + "\n";
}

void Options(std::string& out, const std::vector<OptionSpec>& options) {
  for (const OptionSpec& o : options) Row(out, o.value.empty() ? o.name : o.name + " " + o.value, o.help);
}

// Keys stay off the terminal: the defaults are built in and need not be shown.
std::string Shown(const std::string& name, const std::string& value) {
  if (name.size() >= 4 && name.compare(name.size() - 4, 4, ".key") == 0) return "(built in, not shown)";
  return value.empty() ? "(empty: not set)" : value;
}

}  // namespace

std::string HelpText(const CommandLineSpec& grammar) {
  std::string out;
  if (!grammar.title.empty()) out += grammar.title + "\n";
  out += "Usage: " + grammar.program + " [OPTION]...";
  if (!grammar.linkPrefix.empty()) out += " [" + grammar.linkPrefix + "LINK]";
  out += "\n\nOptions:\n";
  Options(out, EngineOptions());
  if (!grammar.options.empty()) {
    out += "\nGame options:\n";
    Options(out, grammar.options);
  }
  if (!grammar.linkPrefix.empty()) {
    out += "\nLinks:\n";
    Row(out, grammar.linkPrefix + "...", grammar.linkHelp);
  }
  if (!grammar.settings.empty()) {
    out += "\nSettings (--set NAME=VALUE; the default is shown):\n";
    size_t column = kOptionColumn;
    for (const auto& setting : grammar.settings) column = std::max(column, setting.first.size() + 4);
    for (const auto& [name, value] : grammar.settings) Row(out, name, Shown(name, value), column);
  }
  return out;
}

}  // namespace engine::runtime
