/*
 * Cuts table text into numbered rows in one pass, cleaning each line before deciding whether it is
 * blank.
 */
#include "data/read_csv.h"

#include <algorithm>

namespace data {

namespace {

std::string WithoutControlCharacters(std::string_view line) {
  std::string kept;
  kept.reserve(line.size());
  for (char c : line) {
    // Where char is signed, the bytes of a UTF-8 character are negative; without the cast they
    // would compare below 32 and be dropped.
    auto code = static_cast<unsigned char>(c);
    if (code >= 32 && code != 127) kept += c;
  }
  return kept;
}

bool HoldsOnlyCommas(const std::string& line) {
  // all_of is true for an empty line as well, so this one test covers both kinds of skipped line.
  return std::all_of(line.begin(), line.end(), [](char c) { return c == ','; });
}

std::vector<std::string> SplitAtCommas(std::string_view line) {
  std::vector<std::string> fields;
  size_t start = 0;
  for (size_t comma = line.find(','); comma != std::string_view::npos; comma = line.find(',', start)) {
    fields.emplace_back(line.substr(start, comma - start));
    start = comma + 1;
  }
  fields.emplace_back(line.substr(start));
  return fields;
}

}  // namespace

std::vector<CsvRow> ReadCSV::Read(std::string_view content) {
  std::vector<CsvRow> rows;
  int lineNumber = 0;
  size_t start = 0;
  // With <=, the text after the last line feed is read as a line even when empty; start then
  // passes size() and the loop ends.
  while (start <= content.size()) {
    size_t end = content.find('\n', start);
    if (end == std::string_view::npos) end = content.size();
    ++lineNumber;
    std::string line = WithoutControlCharacters(content.substr(start, end - start));
    if (!HoldsOnlyCommas(line)) rows.push_back({lineNumber, SplitAtCommas(line)});
    start = end + 1;
  }
  return rows;
}

}  // namespace data
