/*
 * Loads a table as text and cuts it into a header and rows, refusing it when a column name or key
 * is ambiguous. LoadData fetches the text and hands it to Parse, which cleans it, splits it and
 * checks each row before storing it. Lookups go from column name to index to field, so a row has
 * meaning only together with the table whose header it was read under.
 */
#include "data/keyed_table.h"

#include <algorithm>
#include <unordered_set>

#include "data/table_error.h"
#include "engine/core/resources.h"

namespace data {

namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

std::vector<std::string> SplitAt(std::string_view text, char separator) {
  std::vector<std::string> parts;
  size_t start = 0;
  // Each pass adds the piece before a separator and the line after the loop adds the rest, so
  // "a,,b" gives three parts, "a," gives two and an empty text gives one empty part.
  for (size_t at = text.find(separator); at != std::string_view::npos; at = text.find(separator, start)) {
    parts.emplace_back(text.substr(start, at - start));
    start = at + 1;
  }
  parts.emplace_back(text.substr(start));
  return parts;
}

std::string WithoutCarriageReturns(std::string_view text) {
  std::string kept(text);
  kept.erase(std::remove(kept.begin(), kept.end(), '\r'), kept.end());
  if (kept.starts_with(kByteOrderMark)) kept.erase(0, kByteOrderMark.size());
  return kept;
}

void RefuseDuplicateColumns(std::string_view table, const std::vector<std::string>& columns) {
  std::unordered_set<std::string_view> seen;
  for (size_t j = 0; j < columns.size(); ++j) {
    if (!seen.insert(columns[j]).second) {
      throw TableError({table, 1, static_cast<int>(j) + 1}, "second column of this name", columns[j]);
    }
  }
}

}  // namespace

KeyedTable KeyedTable::Parse(std::string_view table, std::string_view text) {
  KeyedTable result;
  result.table_ = table;
  std::vector<std::string> lines = SplitAt(WithoutCarriageReturns(text), '\n');
  // SplitAt returns at least one part, so front() is valid even for an empty text, which yields a
  // single column with an empty name.
  result.columns_ = SplitAt(lines.front(), ',');
  RefuseDuplicateColumns(table, result.columns_);
  std::unordered_set<std::string> keys;
  for (size_t i = 1; i < lines.size(); ++i) {
    if (lines[i].empty()) continue;
    KeyedRow row{static_cast<int>(i) + 1, SplitAt(lines[i], ',')};
    if (row.fields.size() > result.columns_.size()) {
      std::string header = std::to_string(result.columns_.size()) + " columns";
      throw TableError({table, row.line, static_cast<int>(result.columns_.size()) + 1},
                       "more fields than the header has", header);
    }
    // The set holds its own copy of the key, so moving the row into rows_ afterwards does not
    // disturb it.
    if (!keys.insert(row.Key()).second) {
      throw TableError({table, row.line, 1, result.columns_.front()}, "second line with this key", row.Key());
    }
    result.rows_.push_back(std::move(row));
  }
  return result;
}

std::optional<int> KeyedTable::ColumnIndex(std::string_view name) const {
  auto found = std::find(columns_.begin(), columns_.end(), name);
  if (found == columns_.end()) return std::nullopt;
  return static_cast<int>(found - columns_.begin());
}

std::optional<std::string_view> KeyedTable::Field(const KeyedRow& row, std::string_view column) const {
  std::optional<int> index = ColumnIndex(column);
  // Under a header of five columns, a line of three fields has nothing at index 3 or 4, which
  // differs from a field that is present but empty.
  if (!index || *index >= static_cast<int>(row.fields.size())) return std::nullopt;
  // The result is a view into the row's own string and must not outlive that row.
  return row.fields[*index];
}

KeyedTable LoadData(std::string_view name) {
  std::string path = "Datas/" + std::string(name);
  std::optional<std::string> text = engine::resources::LoadText(path);
  if (!text) throw TableError({path}, "table not found", path);
  return KeyedTable::Parse(path, *text);
}

}  // namespace data
