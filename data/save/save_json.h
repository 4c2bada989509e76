#pragma once
// The JSON form of SaveData: one object whose keys are, in this order, the public fields and
// then the properties (showEvaluatenum ... language, Money ... totalRank). Numbers as
// numbers, booleans as booleans, date-times as their text, lists as arrays, records as
// objects with their field names.

#include <string>
#include <vector>

#include "data/save/save_data.h"
#include "engine/platform/json.h"

namespace data {

engine::platform::Json SaveDataToJson(const SaveData& save);

// Fills save from a JSON object; keys it lacks keep save's values. A member of the wrong type
// (text where a number belongs) also keeps the value, and one line per such key is appended
// to problems ("Money: not a number").
void SaveDataFromJson(const engine::platform::Json& document, SaveData& save,
                      std::vector<std::string>& problems);

}  // namespace data
