#pragma once
// Header-keyed tables: the first line names the columns, every further line is one record
// whose first field is its key.
//
// Rules: carriage returns are removed (so CR-LF reads like LF) and a UTF-8 byte-order mark
// before the header is dropped; the text is split at line feeds; the header and every
// non-empty line are split at each comma (no quoting, no trimming). Field j belongs to the
// column named by header field j; a line may have fewer fields than the header (the missing
// columns are absent for it), never more. Refused with a TableError naming table, line and
// column: two columns of one name, two lines of one key, a line longer than the header.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace data {

struct KeyedRow {
  int line = 0;                     // 1-based line of the text
  std::vector<std::string> fields;  // fields[0] is the key; never empty
  const std::string& Key() const { return fields.front(); }
};

class KeyedTable {
 public:
  // table: the resource path, for messages ("Datas/WeaponData").
  static KeyedTable Parse(std::string_view table, std::string_view text);

  const std::string& Table() const { return table_; }
  const std::vector<std::string>& Columns() const { return columns_; }
  // In the order of the lines.
  const std::vector<KeyedRow>& Rows() const { return rows_; }
  // Position of the named column, or nullopt.
  std::optional<int> ColumnIndex(std::string_view name) const;
  // The row's field of the named column; nullopt when no such column or the line is shorter.
  std::optional<std::string_view> Field(const KeyedRow& row, std::string_view column) const;

 private:
  std::string table_;
  std::vector<std::string> columns_;
  std::vector<KeyedRow> rows_;
};

// DataManager.LoadData: the table "Datas/" + name. A missing resource is a TableError too.
KeyedTable LoadData(std::string_view name);

}  // namespace data
