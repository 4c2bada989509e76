#pragma once
// The animal kinds of "Datas/EnemyData", read by position (the header line is skipped).
//
// Columns: 0 id, 1 atk, 2 name, 3 chineseName, 4 fleeRatio, 5 attackRatio, 6 maxHp, 7 bird,
// 8 describe, 9 englishName, 10 money, 11 big, 12 size, 13 img, 14 skin, 15 swim, 16 speed.
// Further columns are ignored (the content keeps each kind's medium there, and the
// header-keyed reader takes its own columns by name from the same text).

#include <string>
#include <string_view>
#include <vector>

namespace data {

inline constexpr std::string_view kEnemyTable = "Datas/EnemyData";

struct MyEnemyData {
  int id = 0;            // kind key; also saved in the trophy and fish lists
  std::string name;      // template "EnemyPrefab/My/GroundAnimal/" + name + "_fixed", or fish folder
  int atk = 0;           // score value and level: a stage admits kinds with atk <= its atkMax
  int fleeRatio = 0;     // percent of maxHp, the animal's flee value
  int attackRatio = 0;   // percent of maxHp, the animal's attack value; a kept fish's diet
  int maxHp = 0;         // health of an adult
  bool bird = false;     // true for birds, fish and sharks; false for ground animals
  std::string describe;  // the information line
  std::string chineseName;
  std::string englishName;
  int money = 0;     // paid when killed
  bool big = false;  // may come with a smaller companion of its kind
  float size = 0;    // model scale of birds and fish
  std::string img;   // texture file of a bird or fish (the part before the first "." is used);
                     // for every kind also the name of its HUD icon (KindIconPath)
  std::string skin;  // model file of a bird or fish
  std::string swim;  // swim-animation file of a bird or fish
  float speed = 0;   // movement speed of birds and fish
};

// The kind's icon on the HUD's name plate: "Sprites/Kinds/" + img up to its first "."; empty
// when the kind has no img.
std::string KindIconPath(const MyEnemyData& kind);

// Throws TableError for a missing field or a number that does not parse, and for a table
// without a row (no stage could be won).
std::vector<MyEnemyData> ParseEnemyTable(std::string_view text);

}  // namespace data
