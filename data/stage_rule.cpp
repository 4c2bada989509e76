/*
 * Maps a stage to its header-keyed row, and from that and the positional row derives its kind and
 * scene name.
 */
#include "data/stage_rule.h"

#include "data/data_manager.h"
#include "data/my_data.h"
#include "data/scend_data.h"
#include "data/scene_table.h"

namespace data {

const ScendData* SerializedStageRow(int stage) {
  const auto& rows = DataManager::list_Scenedata();
  if (stage < 1 || rows.empty()) return nullptr;
  const int span = SceneTable::kExtensionSpan;
  const int authored = static_cast<int>(rows.size());
  int base = stage;
  // Rounds up to whole spans, landing on the last authored rows: with 36 rows, stage 66 goes back
  // one span to 36, stage 67 two spans to 7.
  if (base > authored) base -= ((base - authored + span - 1) / span) * span;
  return base >= 1 ? &rows[base - 1] : nullptr;
}

bool IsUnderwaterStage(int stage) {
  const ScendData* row = SerializedStageRow(stage);
  return row && row->specificmissions == kUnderwaterMission;
}

std::string StageSceneName(int stage) {
  MyData::InitMyData();
  const int scene = MyData::GetSceneDataByID(stage).Scene;
  return (IsUnderwaterStage(stage) ? "场景测试" : "场景") + std::to_string(scene);
}

}  // namespace data
