#pragma once
// Hand-made content for the hunt suites: small animal and stage tables, animal templates on
// a tiny animation controller, and a flat stage built in code. The tables are read once per
// process, so InstallHandMadeContent puts this folder in front of the content roots for the
// whole run, before any game controller loads them.
//
// Kinds (id name medium atk money big maxHp flee% atk%):
//   0 Deer ground 10 101 big 100 60 20     1 Wolf ground 10 100 -   100 20 80
//   2 Boar ground 50 300 -   160 20 70     3 Pigeon air  20 220 -   30  90 0
//   4 Tuna water 10 380 -    120 70 20     5 Sparrow air 15 120 -   20  90 0
// Stages: 1 land, atkMax 10, 4 animals, dir 30, scorebasescale 1.5 (ground kinds only);
// 2 underwater, atkMax 10, 5 animals (tuna only); 3 land, atkMax 0 (admits nothing); 4 land,
// atkMax 20, 6 animals (birds among them); 5 land, atkMax 10, 5 animals, scale 1; 6..30 copies
// of stage 5, except stage 10 underwater. Every stage shoots from point 1.

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/core/resources.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/nav/nav_geometry.h"
#include "engine/nav/nav_system.h"
#include "engine/physics/primitive_colliders.h"
#include "engine/physics/terrain_collider.h"

namespace hunt_test {

inline void WriteFile(const std::filesystem::path& file, const std::string& text) {
  std::filesystem::create_directories(file.parent_path());
  std::ofstream(file) << text;
}

inline std::string AnimalTemplate(const std::string& name) {
  return R"({"name": ")" + name + R"(", "tag": "Enemy",
  "components": [
    {"type": "NavMeshAgent", "radius": 0.4},
    {"type": "CapsuleCollider", "radius": 0.5, "height": 1.8, "center": [0, 0.9, 0]},
    {"type": "Animator", "controller": "Animators/TestAnimal"},
    {"type": "GroundAniBase", "bloodUI": {"ref": "Blood"}, "wanderSpeed": 1.5, "fleeSpeed": 6,
     "notHaveIdleAni": true}],
  "children": [
    {"name": "head", "position": [0, 1.5, 0.8], "components": [{"type": "SphereCollider", "radius": 0.3}]},
    {"name": "Blood", "components": [{"type": "MyBloodUI"}]}]})";
}

inline std::string StageTable() {
  std::string text =
      "SceneID,ATKMax,Count,AKRatio,Dir,TrophyLevel,Scene,PointIndex,ScoreBaseScale,Specificmissions\n";
  text += "1,10,4,10,30.0,0,1,1,1.5,0\n";
  text += "2,10,5,10,30.0,0,1,1,1.0,1\n";
  text += "3,0,4,10,30.0,0,1,1,1.0,0\n";
  text += "4,20,6,10,30.0,0,1,1,1.0,0\n";
  for (int id = 5; id <= 30; ++id)
    text += std::to_string(id) + ",10,5,10,30.0,0,1,1,1.0," + (id == 10 ? "1" : "0") + "\n";
  return text;
}

inline const std::filesystem::path& HandMadeDir() {
  static const std::filesystem::path dir = [] {
    std::string pattern = (std::filesystem::temp_directory_path() / "hunter-hunt-XXXXXX").string();
    return std::filesystem::path(::mkdtemp(pattern.data()));
  }();
  return dir;
}

inline void InstallHandMadeContent() {
  static const bool installed = [] {
    const std::filesystem::path& dir = HandMadeDir();
    WriteFile(
        dir / "Datas/EnemyData.csv",
        "EnemyID,ATK,Name,ChineseName,FleepRatio,AtkRatio,Hp,Bird,Des,EnglishName,Money,Big,Size,Img,Skin,"
        "Swim,Speed,Medium\n"
        "0,10,Deer,鹿,60,20,100,0,A deer,Deer,101,1,1.0,,,,0.0,ground\n"
        "1,10,Wolf,狼,20,80,100,0,A wolf,Wolf,100,0,1.0,,,,0.0,ground\n"
        "2,50,Boar,野猪,20,70,160,0,A boar,Wild Boar,300,0,1.0,,,,0.0,ground\n"
        "3,20,Pigeon,鸽子,90,0,30,1,A pigeon,Pigeon,220,0,1.0,,,,3.0,air\n"
        "4,10,Tuna,金枪鱼,70,20,120,1,A tuna,Tuna,380,0,1.6,,,,3.0,water\n"
        "5,15,Sparrow,麻雀,90,0,20,1,A sparrow,Sparrow,120,0,1.0,,,,3.0,air\n");
    WriteFile(dir / "Datas/ScendData.csv", StageTable());
    for (const char* name : {"Deer", "Wolf", "Boar"})
      WriteFile(dir / "EnemyPrefab/My/GroundAnimal" / (std::string(name) + "_fixed.json"),
                AnimalTemplate(name));
    WriteFile(
        dir / "EnemyPrefab/My/Examples/0.json",
        R"({"name": "0", "tag": "Enemy", "components": [{"type": "BirdBase"}, {"type": "SphereCollider"}]})");
    // Zero-length transitions: the agent speed then follows a trigger exactly.
    std::string transitions;
    for (const char* t : {"idel", "walk", "run", "attacked", "attack", "die"})
      transitions += std::string(transitions.empty() ? "" : ",") + R"({"from": "AnyState", "to": ")" + t +
                     R"(", "conditions": [{"parameter": ")" + t + R"("}]})";
    WriteFile(dir / "Animators/TestAnimal.json",
              R"({"defaultState": "idel", "parameters": [
      {"name": "idel", "type": "trigger"}, {"name": "walk", "type": "trigger"}, {"name": "run", "type": "trigger"},
      {"name": "attacked", "type": "trigger"}, {"name": "attack", "type": "trigger"}, {"name": "die", "type": "trigger"},
      {"name": "walkspeed", "type": "float", "default": 1}, {"name": "runspeed", "type": "float", "default": 1}],
    "states": [{"name": "idel"}, {"name": "walk", "speedParameter": "walkspeed"},
      {"name": "run", "speedParameter": "runspeed"}, {"name": "attacked", "clip": "Animations/TestAnimal/attacked"},
      {"name": "attack", "clip": "Animations/TestAnimal/attack"}, {"name": "die"}],
    "transitions": [)" +
                  transitions + "]}");
    WriteFile(dir / "Animations/TestAnimal/attacked.json",
              R"({"length": 0.5, "loop": false,
      "tracks": [{"path": "head", "property": "scale", "keys": [[0, [1, 1, 1]], [0.5, [1, 1, 1]]]}],
      "events": [{"time": 0.1, "method": "Pause"}, {"time": 0.4, "method": "Restart"}]})");
    WriteFile(dir / "Animations/TestAnimal/attack.json",
              R"({"length": 0.6, "loop": false,
      "tracks": [{"path": "head", "property": "scale", "keys": [[0, [1, 1, 1]], [0.6, [1, 1, 1]]]}]})");
    std::vector<std::filesystem::path> roots{dir};
    for (const auto& root : engine::resources::Roots()) roots.push_back(root);
    engine::resources::SetRoots(roots);
    return true;
  }();
  (void)installed;
}

// A flat square of walkable terrain centred on the origin, with its navigation mesh.
inline engine::SceneObject* BuildFlatGround(engine::World& world, float half) {
  engine::SceneObject* ground = world.CreateObject("Terrain");
  ground->GetTransform().SetPosition({-half, 0, -half});
  auto* terrain = ground->AddComponent<engine::TerrainCollider>();
  terrain->size = {2 * half, 1, 2 * half};
  terrain->resolution = 2;
  terrain->ShapeChanged();
  return ground;
}

// A rock the spawner must not place animals on, and animals cannot walk through.
inline engine::SceneObject* AddRock(engine::World& world, engine::Vector3 centre, engine::Vector3 size) {
  engine::SceneObject* rock = world.CreateObject("Rock");
  rock->SetTag("rock");
  rock->GetTransform().SetPosition(centre);
  rock->AddComponent<engine::BoxCollider>()->size = size;
  auto* area = rock->AddComponent<engine::NavArea>();
  area->size = size;
  area->walkable = false;
  return rock;
}

inline void BuildNavigation(engine::World& world) {
  engine::NavBuildSettings settings;
  settings.cellSize = 0.5f;
  world.GetSystem<engine::NavigationSystem>().Rebuild(settings, "hunt-test");
}

}  // namespace hunt_test
