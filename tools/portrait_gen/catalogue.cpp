#include "catalogue.h"

#include "data/enemy_table.h"
#include "data/my_data.h"

namespace portrait {

std::vector<Subject> Subjects() {
  data::MyData::InitMyData();
  std::vector<Subject> out;
  for (const data::MyEnemyData& kind : data::MyData::myenemydatas()) {
    Subject s;
    s.kind = kind.name;
    s.icon = data::KindIconPath(kind);
    if (s.icon.empty()) continue;
    s.model = kind.bird ? "EnemyPrefab/My/fish/" + kind.name + "/" + kind.skin.substr(0, kind.skin.find('.'))
                        : "Models/Animals/" + kind.name;
    s.ground = !kind.bird;
    out.push_back(s);
  }
  return out;
}

}  // namespace portrait
