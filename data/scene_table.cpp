/*
 * Turns the stage text into rows and serves them by stage number, growing the list when a later
 * stage is asked for. Growth goes block by block, each new row being computed from one already
 * held, so generated rows become the base of further ones.
 */
#include "data/scene_table.h"

#include <algorithm>
#include <stdexcept>
#include <string>

#include "data/detail/positional_row.h"
#include "data/read_csv.h"

namespace data {

namespace {

constexpr int kLoadedRateLevel = 5;
constexpr int kGeneratedRateLevel = 10;

MySceneData SceneFromRow(const detail::PositionalRow& row) {
  MySceneData stage;
  stage.id = row.Int(0, "id");
  stage.atkMax = row.Int(1, "atkMax");
  stage.count = row.PositiveInt(2, "count");  // a stage without animals cannot be won
  stage.atkRatio = row.Int(3, "atkRatio");
  stage.dir = row.Float(4, "dir");
  stage.TrophyLevel = row.Int(5, "TrophyLevel");
  stage.Scene = row.Int(6, "Scene");
  stage.pointIndex = row.Int(7, "pointIndex");
  stage.scorebasescale = row.Float(8, "scorebasescale");
  stage.RateLevel = kLoadedRateLevel;
  return stage;
}

// Increases add up from block to block until they meet their caps: a base atkRatio of 98 gives
// 100, not 101, and a count of 15 stays 15.
MySceneData DerivedFrom(const MySceneData& base, int id) {
  MySceneData stage;
  stage.id = id;
  stage.atkMax = base.atkMax + 10;
  stage.atkRatio = std::min(base.atkRatio + 3, 100);
  stage.count = std::min(base.count + 1, 15);
  stage.dir = std::min(base.dir + 5.0f, 80.0f);
  stage.pointIndex = base.pointIndex;
  stage.Scene = base.Scene;
  stage.RateLevel = kGeneratedRateLevel;
  stage.TrophyLevel = 0;
  stage.scorebasescale = 1;
  return stage;
}

}  // namespace

std::vector<MySceneData> ParseSceneTable(std::string_view text) {
  std::vector<CsvRow> rows = ReadCSV::Read(text);
  std::vector<MySceneData> stages;
  // Starts at 1 because row 0 is the header.
  for (size_t i = 1; i < rows.size(); ++i) stages.push_back(SceneFromRow({kSceneTable, rows[i]}));
  return stages;
}

const MySceneData& SceneTable::GetByID(int id) {
  // Ids are checked before the loop, so a refused id never makes the table grow.
  if (id == 0) throw std::invalid_argument("id is 0");
  if (id < 0) throw std::out_of_range("stage id out of range (" + std::to_string(id) + ")");
  if (id > kLastStage)
    throw std::out_of_range("stage id past the last stage " + std::to_string(kLastStage) + " (" +
                            std::to_string(id) + ")");
  while (Count() < id) AppendGeneratedRows();
  return rows_[id - 1];
}

void SceneTable::AppendGeneratedRows() {
  // Taken once, as Count() rises with every row added below.
  const int existing = Count();
  if (existing < kExtensionSpan) {
    throw std::out_of_range("stage table too short to extend (" + std::to_string(existing) + " rows)");
  }
  for (int i = 0; i < kExtensionSpan; ++i) {
    const int id = existing + i + 1;
    // With 36 rows the first new id is 37 and its base is rows_[6], stage 7.
    rows_.push_back(DerivedFrom(rows_[id - kExtensionSpan - 1], id));
  }
}

}  // namespace data
