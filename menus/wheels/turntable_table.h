#pragma once
// Turntable_table: the post-stage prize wheel itself, inside TurntablePanel.
//
// count segments (7) of angle = 360 / count whole degrees (51) each; segment k covers the
// wheel's turn from angle x k to angle x (k + 1) degrees, and the few degrees left over at the
// end (357 to 360) count as segment 0. The picture (wheel_turntable) and the amounts written
// on it (moneylist, segment 0 first) follow the same segments.
//
// startturn(vid) starts a spin whose budget index (countnumber at the start) the caller has
// set. Each frame the budget shrinks by the frame time x r x 0.2, r a whole number drawn from
// 0 to 99 anew every frame (a budget of 30 to 59 lasts about 3 to 6 s); when it is spent the
// wheel pays moneylist[gettag()] (2 coins) through the menu's money grant and calls vid. In
// the same frame the wheel turns on by animcurve(1 - index / countnumber) x 15 degrees for
// every 1/60 s of the frame (the curve's end is 0, so the last frame does not turn it).

#include <functional>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/type_registry.h"
#include "engine/math/curve.h"
#include "engine/math/vector.h"

namespace engine::ui {
class Text;
}

namespace menus {

class Turntable_table : public engine::Behaviour {
 public:
  int count = 7;
  int angle = 0;  // 360 / count, set at creation
  engine::Ref<engine::SceneObject> rect;  // the wheel that turns
  engine::Vector3 env3{};                 // the wheel's Euler angles, accumulated
  bool start = false;
  float index = 0;
  float countnumber = 0;
  engine::AnimationCurve animcurve;
  std::vector<int> moneylist;
  std::vector<engine::Ref<engine::ui::Text>> moneyTexts;  // the amounts on the wheel, segment 0 first
  std::function<void()> vid;

  static void Describe(engine::FieldList<Turntable_table>& f);

  void startturn(std::function<void()> paid);
  // The segment under the pointer.
  int gettag() const;
  // Sets the wheel's turn (degrees) at once.
  void SetTurn(float degrees);

  void Awake() override;
  void Update() override;

 private:
  void ShowTurn();
};

}  // namespace menus
