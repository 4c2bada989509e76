#include "catalogue.h"

#include "data/my_data.h"

namespace portrait {

std::string BaseName(const std::string& file) { return file.substr(0, file.find('.')); }

std::vector<Subject> Subjects() {
  data::MyData::InitMyData();
  std::vector<Subject> out;
  for (const data::MyEnemyData& kind : data::MyData::myenemydatas()) {
    Subject s;
    s.icon = kind.img.empty() ? kind.name : BaseName(kind.img);
    s.model = kind.bird ? "EnemyPrefab/My/fish/" + kind.name + "/" + BaseName(kind.skin) : "Models/Animals/" + kind.name;
    s.animal = !kind.bird;
    out.push_back(s);
  }
  for (const data::MyWeaponData& weapon : data::MyData::myweapondatas()) {
    Subject s;
    s.icon = weapon.prefab_name;
    s.model = "Models/Weapons/" + weapon.prefab_name;
    s.shot.azimuth = 0;  // a gun from its right side, muzzle to the right
    s.shot.elevation = 6;
    s.shot.fill = 0.95f;
    s.shot.hide = "Hands";  // the gun alone
    out.push_back(s);
  }
  return out;
}

}  // namespace portrait
