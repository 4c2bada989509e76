#pragma once
// ReadCSV: the comma-separated text of the positional game tables, cut into rows of fields.
//
// Rules, in order:
//  1. the text is split at every line feed;
//  2. every character below 32, and 127, is removed from each line (the carriage return of
//     CR-LF files, tabs);
//  3. a line that is then empty, or holds nothing but commas, is skipped;
//  4. every other line is split at each comma. There is no quoting and no escaping, so a field
//     cannot hold a comma; fields are not trimmed; two commas in a row give an empty field.
// Rows keep the order of their lines and remember the line they came from, for messages.

#include <string>
#include <string_view>
#include <vector>

namespace data {

struct CsvRow {
  int line = 0;  // 1-based line of the text
  std::vector<std::string> fields;
};

struct ReadCSV {
  static std::vector<CsvRow> Read(std::string_view content);
};

}  // namespace data
