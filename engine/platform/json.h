#pragma once
// The JSON document type of the engine and the game, with parse and dump helpers that never throw.
//
// Json keeps object members in the order they were inserted or read, so records written from
// C++ come out with their keys in declaration order, and stored documents keep their order.

#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

#include "engine/platform/result.h"

namespace engine::platform {

using Json = nlohmann::ordered_json;

namespace json {

// The document, or "parse error at line L, column C: what was wrong".
// A member name that occurs twice keeps its later value.
Result<Json> Parse(std::string_view text);

// Compact ("{"a":1}") and indented text. Non-ASCII text is written as UTF-8, not escaped;
// invalid UTF-8 in a string is written as U+FFFD instead of failing.
std::string Dump(const Json& document);
std::string DumpIndented(const Json& document, int indent = 2);

}  // namespace json

}  // namespace engine::platform
