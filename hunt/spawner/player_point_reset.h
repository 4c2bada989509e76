#pragma once
// PlayerPointReset: on "Point2" beside the WaveManager. The first time it is enabled it picks
// the stage's shooting point (transforms[pointIndex - 1] of the stage row), places the hunter
// there through GameManager::ResetPoint and starts the spawner on that point, in one frame.
//
// A pointIndex outside transforms is logged and the last point is used; a scene without
// points is logged and spawns nothing.

#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/type_registry.h"
#include "engine/math/vector.h"

namespace hunt {

class PlayerPointReset : public engine::Behaviour {
 public:
  static inline engine::Ref<PlayerPointReset> _instance;

  std::vector<engine::Ref<engine::SceneObject>> transforms;  // set-up: the scene's shooting points
  engine::Ref<engine::SceneObject> M_Point;  // handed to ResetPoint; the chosen point when unset
  engine::Vector3 M_ExitPoint;               // position of the chosen point
  bool hasin = false;                        // the set-up has run
  static void Describe(engine::FieldList<PlayerPointReset>& f);

  void Awake() override { _instance.Reset(this); }
  void OnEnable() override;

  // The chosen shooting point of the running stage, or null before the set-up.
  engine::SceneObject* ChosenPoint() const { return chosen_.Get(); }

 private:
  engine::Ref<engine::SceneObject> chosen_;
};

}  // namespace hunt
