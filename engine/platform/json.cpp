#include "engine/platform/json.h"

#include <algorithm>
#include <optional>
#include <vector>

namespace engine::platform::json {

namespace {

// nlohmann counts the character that stopped it, often the line break after the bad token, and
// then names the next line; the line and column of that character itself point at the fault.
std::string Position(std::string_view text, size_t byte) {
  size_t index = std::min(byte == 0 ? 0 : byte - 1, text.size());
  size_t line = 1 + static_cast<size_t>(std::count(text.begin(), text.begin() + index, '\n'));
  size_t lineStart = text.rfind('\n', index == 0 ? 0 : index - 1);
  size_t column = (lineStart == std::string_view::npos || index == 0) ? index + 1 : index - lineStart;
  return "line " + std::to_string(line) + ", column " + std::to_string(column);
}

// The part of nlohmann's message after its own "[json.exception...] parse error at ...: ".
std::string_view Reason(std::string_view what) {
  size_t at = what.find("column ");
  size_t colon = what.find(": ", at == std::string_view::npos ? 0 : at);
  return colon == std::string_view::npos ? what : what.substr(colon + 2);
}

// Walks the text once, outside strings, counting nesting and the members of each open object.
// The error names where the limit was passed; an otherwise malformed text is left to the parser.
std::optional<std::string> ShapeProblem(std::string_view text, const ParseLimits& limits) {
  std::vector<std::size_t> members;  // per open level: commas seen in an object, or npos in an array
  constexpr std::size_t kArray = static_cast<std::size_t>(-1);
  bool inString = false;
  bool escaped = false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (inString) {
      if (escaped)
        escaped = false;
      else if (c == '\\')
        escaped = true;
      else if (c == '"')
        inString = false;
      continue;
    }
    if (c == '"') {
      inString = true;
    } else if (c == '[' || c == '{') {
      members.push_back(c == '[' ? kArray : 1);
      if (members.size() > static_cast<std::size_t>(limits.maxDepth))
        return "nested deeper than " + std::to_string(limits.maxDepth) + " levels at " +
               Position(text, i + 1);
    } else if ((c == ']' || c == '}') && !members.empty()) {
      members.pop_back();
    } else if (c == ',' && !members.empty() && members.back() != kArray &&
               ++members.back() > limits.maxMembers) {
      return "an object with more than " + std::to_string(limits.maxMembers) + " members at " +
             Position(text, i + 1);
    }
  }
  return std::nullopt;
}

}  // namespace

Result<Json> Parse(std::string_view text, const ParseLimits& limits) {
  if (auto problem = ShapeProblem(text, limits)) return Error{"parse error: " + *problem};
  try {
    return Json::parse(text);
  } catch (const Json::parse_error& e) {
    return Error{"parse error at " + Position(text, e.byte) + ": " + std::string(Reason(e.what()))};
  } catch (const Json::exception& e) {
    return Error{std::string("parse error: ") + std::string(Reason(e.what()))};
  }
}

std::string Dump(const Json& document) {
  return document.dump(-1, ' ', false, Json::error_handler_t::replace);
}

std::string DumpIndented(const Json& document, int indent) {
  return document.dump(indent, ' ', false, Json::error_handler_t::replace);
}

}  // namespace engine::platform::json
