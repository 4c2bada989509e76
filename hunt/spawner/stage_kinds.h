#pragma once
// Which animal kinds a stage admits. (Whether a stage is underwater: data/stage_rule.h.)
//
// A kind's medium is the enemy table's Medium column ("ground", "air", "water"), read once.
// A kind without one counts as "ground" unless it is a bird, then as "air".

#include <string>

namespace data {
struct MyEnemyData;
struct MySceneData;
}  // namespace data

namespace hunt::stage_kinds {

const std::string& Medium(const data::MyEnemyData& kind);
// atk within the stage's atkMax, and a medium of the stage: water under water, ground or air
// on land.
bool Admits(const data::MySceneData& row, const data::MyEnemyData& kind, bool underwater);

}  // namespace hunt::stage_kinds
