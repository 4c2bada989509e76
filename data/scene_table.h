#pragma once
// The stages of "Datas/ScendData", read by position, and the stage list that never ends.
//
// Columns: 0 id, 1 atkMax, 2 count, 3 atkRatio, 4 dir, 5 TrophyLevel, 6 Scene, 7 pointIndex,
// 8 scorebasescale; further columns are ignored (the header-keyed reader takes Specificmissions
// from the same text). Rows read from the file get RateLevel 5.
//
// SceneTable serves stage n from position n - 1. A stage beyond the last row is made on demand:
// rows are appended thirty at a time, each derived from the row thirty stages earlier, so stage
// n + 30 plays in the scene and from the point of stage n with 10 more atkMax, one more animal
// (at most 15) and 5 more units of distance (at most 80). Generated rows stay for the run.
// The list ends at kLastStage, far past anything played: a larger id (from a damaged save or a
// command line) is refused rather than grown to, which would take gigabytes.

#include <deque>
#include <string_view>
#include <vector>

namespace data {

inline constexpr std::string_view kSceneTable = "Datas/ScendData";

struct MySceneData {
  int id = 0;                // stage number, 1-based
  int atkMax = 0;            // highest animal atk admitted
  int count = 0;             // animals the stage spawns (four times that under water)
  float dir = 0;             // mean distance of the animals from the shooting point, scene units
  int pointIndex = 0;        // 1-based shooting point of the scene
  int atkRatio = 0;          // stage attack ratio, carried into generated rows
  int RateLevel = 0;         // 5 for rows of the file, 10 for generated rows
  int TrophyLevel = 0;       // trophy of the stage; 0 for none
  int Scene = 0;             // which 3D scene the stage is played in
  float scorebasescale = 0;  // multiplier of the stage's score goal
};

// Throws TableError for a missing field or a number that does not parse, and for a count of
// 0 or less (a stage without animals cannot be won).
std::vector<MySceneData> ParseSceneTable(std::string_view text);

class SceneTable {
 public:
  // Stages added at a time, and how far back the row a generated stage copies lies.
  static constexpr int kExtensionSpan = 30;
  // The last stage the list makes.
  static constexpr int kLastStage = 9999;
  // Whether id names a stage: 1 ... kLastStage.
  static constexpr bool IsStageId(int id) { return id >= 1 && id <= kLastStage; }

  SceneTable() = default;
  explicit SceneTable(const std::vector<MySceneData>& rows) : rows_(rows.begin(), rows.end()) {}

  // The row at position id - 1, extending the list first when it is shorter. The reference
  // stays valid for the table's life (later extensions never move rows).
  // Throws std::invalid_argument("id is 0") for 0 and std::out_of_range for a negative id or
  // one past kLastStage, or when an extension needs base rows a table of fewer than 30 rows lacks.
  const MySceneData& GetByID(int id);
  // Rows held now, generated ones included.
  int Count() const { return static_cast<int>(rows_.size()); }

 private:
  void AppendGeneratedRows();

  std::deque<MySceneData> rows_;
};

}  // namespace data
