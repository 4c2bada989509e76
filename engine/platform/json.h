#pragma once
// The JSON document type of the engine and the game, with parse and dump helpers that never throw.
//
// Json keeps object members in the order they were inserted or read, so records written from
// C++ come out with their keys in declaration order, and stored documents keep their order.

#include <cstddef>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

#include "engine/platform/result.h"

namespace engine::platform {

using Json = nlohmann::ordered_json;

namespace json {

// Limits on the shape of a document, checked before it is parsed: stored files and server
// answers are outside input, and a document nested a hundred thousand levels deep would
// overflow the stack, while an object of a million members takes hours (members are kept in
// order, so each insertion searches the ones before it).
struct ParseLimits {
  int maxDepth = 128;              // arrays and objects inside one another
  std::size_t maxMembers = 10000;  // members of one object
};

// The document, or "parse error at line L, column C: what was wrong", or "nested deeper
// than N levels" / "an object with more than N members" (with the line and column).
// A member name that occurs twice keeps its later value.
Result<Json> Parse(std::string_view text, const ParseLimits& limits = {});

// Compact ("{"a":1}") and indented text. Non-ASCII text is written as UTF-8, not escaped;
// invalid UTF-8 in a string is written as U+FFFD instead of failing.
std::string Dump(const Json& document);
std::string DumpIndented(const Json& document, int indent = 2);

}  // namespace json

}  // namespace engine::platform
