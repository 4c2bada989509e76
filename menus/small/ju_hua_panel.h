#pragma once
// JuHuaPanel: the spinning loading indicator, on an object of the menu's canvas. The menu shows
// it while a stage's scene loads in the menu (UIController).
//
// Shown (its object activated), it resets JuHua's rotation and starts a 6 s timer that hides
// it again, whether or not anything else does; meanwhile JuHua turns by `vector` degrees each
// 1/60 s of real time ((0, 0, -2): clockwise). CloseMySelf hides it at once and stops the
// timer.

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/type_registry.h"
#include "engine/math/vector.h"
#include "engine/time/routine.h"

namespace menus {

class JuHuaPanel : public engine::Behaviour {
 public:
  static constexpr float kShownSeconds = 6;

  engine::Ref<engine::SceneObject> JuHua;
  engine::Vector3 vector{0, 0, -2};

  static void Describe(engine::FieldList<JuHuaPanel>& f);

  void Show();
  void CloseMySelf();
  bool Showing() const;

  void OnEnable() override;
  void Update() override;

 private:
  engine::Routine HideLater();
  engine::RoutineHandle timer_;
};

}  // namespace menus
