#pragma once
// One record of a positional table, read column by column. Every failure is a TableError
// naming the table, the row's line and the column (1-based) with the field it was read for.

#include <string>
#include <string_view>

#include "data/read_csv.h"

namespace data::detail {

class PositionalRow {
 public:
  // table and row must outlive this reader.
  PositionalRow(std::string_view table, const CsvRow& row) : table_(table), row_(row) {}

  // column: 0-based position; field: the field's name, for the message.
  int Int(int column, std::string_view field) const;
  // A whole number above 0: a count the game divides by or plays until it runs out.
  int PositiveInt(int column, std::string_view field) const;
  float Float(int column, std::string_view field) const;
  // An integer where 1 means true and any other number false.
  bool Flag(int column, std::string_view field) const;
  const std::string& Text(int column, std::string_view field) const;

 private:
  const std::string& Field(int column, std::string_view field) const;

  std::string_view table_;
  const CsvRow& row_;
};

}  // namespace data::detail
