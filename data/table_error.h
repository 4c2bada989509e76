#pragma once
// The one failure of the table readers: a game table that cannot be read as the game needs it.
//
// Tables are trusted content, so a broken one is a content fault, not a player's: the readers
// throw TableError instead of guessing, and start-up catches it and stops with its message,
// which names the table, the line and the column so the row can be found and fixed:
//   data: Datas/EnemyData line 7 column 7 (maxHp): not a whole number ("12a")
// Lines and columns count from 1, as a text editor and a spreadsheet show them; a message
// about the whole table (a missing resource) names neither.

#include <stdexcept>
#include <string>
#include <string_view>

namespace data {

// Where a field stands, for the message.
struct FieldPlace {
  // Implicit, so a place reads as {table, line, column, name}.
  FieldPlace(std::string_view table, int line = 0, int column = 0, std::string_view columnName = {})
      : table(table), line(line), column(column), columnName(columnName) {}

  std::string_view table;       // resource path, "Datas/EnemyData"
  int line;                     // 1-based line of the text; 0 for the whole table
  int column;                   // 1-based field of the line; 0 for the whole line
  std::string_view columnName;  // the field's meaning ("maxHp") or header text; may be empty
};

class TableError : public std::runtime_error {
 public:
  // what: the fault ("not a whole number"); value: the text at fault, quoted in the message.
  TableError(const FieldPlace& place, std::string_view what, std::string_view value);

  const std::string& Table() const { return table_; }
  int Line() const { return line_; }
  int Column() const { return column_; }

 private:
  std::string table_;
  int line_;
  int column_;
};

}  // namespace data
