/*
 * Builds the message of a table fault and keeps its place for callers that want the parts.
 */
#include "data/table_error.h"

namespace data {

namespace {

std::string Message(const FieldPlace& place, std::string_view what, std::string_view value) {
  std::string text = "data: ";
  text += place.table;
  // Zero means the place is not known that closely, so the part is left out.
  if (place.line > 0) text += " line " + std::to_string(place.line);
  if (place.column > 0) text += " column " + std::to_string(place.column);
  if (!place.columnName.empty()) {
    text += " (";
    text += place.columnName;
    text += ")";
  }
  text += ": ";
  text += what;
  text += " (\"";
  text += value;
  text += "\")";
  return text;
}

}  // namespace

// The table name is copied into a string, so the exception does not depend on the text the
// caller's view points to.
TableError::TableError(const FieldPlace& place, std::string_view what, std::string_view value)
    : std::runtime_error(Message(place, what, value)),
      table_(place.table),
      line_(place.line),
      column_(place.column) {}

}  // namespace data
