#include "catalogue.h"

#include "data/enemy_table.h"
#include "data/my_data.h"
#include "engine/core/resources.h"

namespace portrait {
namespace {

// Where the art pipeline writes the models of birds and fish; a kind's model is in one of them.
constexpr const char* kFlyingFolders[] = {"Models/Birds/", "Models/Fish/"};
// A bird reads by its spread wings, seen from above; a fish by its side, its fins and its tail.
constexpr float kBirdElevation = 35, kFishAzimuth = -14;

std::string FlyingModel(const std::string& name) {
  for (const char* folder : kFlyingFolders)
    if (engine::resources::Find(folder + name, {".glb", ".gltf"})) return folder + name;
  return kFlyingFolders[0] + name;
}

}  // namespace

std::vector<Subject> Subjects() {
  data::MyData::InitMyData();
  std::vector<Subject> out;
  for (const data::MyEnemyData& kind : data::MyData::myenemydatas()) {
    Subject s;
    s.kind = kind.name;
    s.icon = data::KindIconPath(kind);
    if (s.icon.empty()) continue;
    s.model = kind.bird ? FlyingModel(kind.name) : "Models/Animals/" + kind.name;
    s.ground = !kind.bird;
    if (s.model.starts_with(kFlyingFolders[0])) s.shot.elevation = kBirdElevation;
    else if (kind.bird) s.shot.azimuth = kFishAzimuth;
    out.push_back(s);
  }
  return out;
}

}  // namespace portrait
