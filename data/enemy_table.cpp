/*
 * Builds one record for each row after the first by fixed column index, so the index passed to
 * each read, not the header's wording, decides which member a field fills.
 */
#include "data/enemy_table.h"

#include "data/detail/positional_row.h"
#include "data/read_csv.h"
#include "data/table_error.h"

namespace data {

namespace {

MyEnemyData EnemyFromRow(const detail::PositionalRow& row) {
  MyEnemyData kind;
  kind.id = row.Int(0, "id");
  kind.atk = row.Int(1, "atk");
  kind.name = row.Text(2, "name");
  kind.chineseName = row.Text(3, "chineseName");
  kind.fleeRatio = row.Int(4, "fleeRatio");
  kind.attackRatio = row.Int(5, "attackRatio");
  kind.maxHp = row.Int(6, "maxHp");
  kind.bird = row.Flag(7, "bird");
  kind.describe = row.Text(8, "describe");
  kind.englishName = row.Text(9, "englishName");
  kind.money = row.Int(10, "money");
  kind.big = row.Flag(11, "big");
  kind.size = row.Float(12, "size");
  kind.img = row.Text(13, "img");
  kind.skin = row.Text(14, "skin");
  kind.swim = row.Text(15, "swim");
  kind.speed = row.Float(16, "speed");
  return kind;
}

}  // namespace

// "fox.a.png" gives "Sprites/Kinds/fox". Without a dot, find returns npos and substr keeps the
// whole name; ".png" leaves an empty stem and so an empty path.
std::string KindIconPath(const MyEnemyData& kind) {
  const std::string stem = kind.img.substr(0, kind.img.find('.'));
  return stem.empty() ? std::string() : "Sprites/Kinds/" + stem;
}

std::vector<MyEnemyData> ParseEnemyTable(std::string_view text) {
  std::vector<CsvRow> rows = ReadCSV::Read(text);
  std::vector<MyEnemyData> kinds;
  // Row 0 is dropped without a look at its content, so the text must begin with a header line.
  for (size_t i = 1; i < rows.size(); ++i) kinds.push_back(EnemyFromRow({kEnemyTable, rows[i]}));
  if (kinds.empty()) throw TableError({kEnemyTable}, "no animal kinds, so no stage can be won", "0 rows");
  return kinds;
}

}  // namespace data
