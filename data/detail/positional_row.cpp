/*
 * Turns the text fields of one row into typed values. The getters fetch their text through
 * Field(), which checks that the column exists, and a failed conversion throws with the place and
 * the offending text. No default is ever substituted for a missing or malformed field.
 */
#include "data/detail/positional_row.h"

#include "data/field_text.h"
#include "data/table_error.h"

namespace data::detail {

const std::string& PositionalRow::Field(int column, std::string_view field) const {
  // Only the upper end is tested, so column must not be negative. Asking a five-field row for
  // column 5 reports column 6 and "5 fields".
  if (column >= static_cast<int>(row_.fields.size())) {
    std::string count = std::to_string(row_.fields.size()) + " fields";
    throw TableError({table_, row_.line, column + 1, field}, "missing field, the line has", count);
  }
  return row_.fields[column];
}

int PositionalRow::Int(int column, std::string_view field) const {
  const std::string& text = Field(column, field);
  auto value = ParseInt(text);
  if (!value) throw TableError({table_, row_.line, column + 1, field}, "not a whole number", text);
  return *value;
}

int PositionalRow::PositiveInt(int column, std::string_view field) const {
  const int value = Int(column, field);
  if (value <= 0)
    throw TableError({table_, row_.line, column + 1, field}, "must be above 0", Field(column, field));
  return value;
}

float PositionalRow::Float(int column, std::string_view field) const {
  const std::string& text = Field(column, field);
  auto value = ParseFloat(text);
  if (!value) throw TableError({table_, row_.line, column + 1, field}, "not a decimal number", text);
  return *value;
}

// Built on Int(), so a text that is no whole number throws instead of reading as false.
bool PositionalRow::Flag(int column, std::string_view field) const { return Int(column, field) == 1; }

// The reference points into the row itself and lasts only as long as the row does.
const std::string& PositionalRow::Text(int column, std::string_view field) const {
  return Field(column, field);
}

}  // namespace data::detail
