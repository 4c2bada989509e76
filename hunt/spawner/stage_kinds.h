#pragma once
// Which stage is underwater and which animal kinds a stage admits.
//
// The serialized stage table (DataManager.list_Scenedata) ends, the stage list does not: a
// stage beyond the table reads the row of its base stage, the authored stage 30·k earlier
// whose Scene its generated row copied, so a stage's kind (land or underwater) always agrees
// with the scene it is played in.
//
// A kind's medium is the enemy table's Medium column ("ground", "air", "water"), read once.
// A kind without one counts as "ground" unless it is a bird, then as "air".

#include <string>

namespace data {
struct MyEnemyData;
struct MySceneData;
struct ScendData;
}  // namespace data

namespace hunt::stage_kinds {

// DataManager::IsUnderwaterStage: the stage's row, or its base stage's beyond the table.
bool IsUnderwater(int stage);

const std::string& Medium(const data::MyEnemyData& kind);
// atk within the stage's atkMax, and a medium of the stage: water under water, ground or air
// on land.
bool Admits(const data::MySceneData& row, const data::MyEnemyData& kind, bool underwater);

}  // namespace hunt::stage_kinds
