#pragma once
// Which row, scene and kind (land or underwater) a stage has: the one answer that the spawner,
// the game controller, the HUD, the weapon, the cameras and stage select all ask.
//
// The positional row (MyData::GetSceneDataByID) exists for every stage: past the end of the
// file it is generated from the row thirty stages earlier and copies that row's Scene. The
// header-keyed row (DataManager::list_Scenedata) ends with the file, so a stage beyond it
// reads the row of its base stage, the authored stage 30·k earlier whose Scene its positional
// row copied. That way a stage's kind always agrees with the scene it is played in: stage 66
// plays under water in "场景测试1" because stage 36 does.

#include <string>

namespace data {

struct ScendData;

// The header-keyed row of the stage or of its base stage; null for stage < 1, or when no
// authored stage 30·k earlier exists (an empty table).
const ScendData* SerializedStageRow(int stage);
// Its Specificmissions is 1. A stage without any row is a land stage.
bool IsUnderwaterStage(int stage);
// "场景测试" + Scene for an underwater stage, "场景" + Scene for a land one, Scene taken from
// the positional row. Throws as MyData::GetSceneDataByID does for stage < 1.
std::string StageSceneName(int stage);

}  // namespace data
