#include "engine/platform/json.h"

#include <algorithm>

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

}  // namespace

Result<Json> Parse(std::string_view text) {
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
