/*
 * Runs the payout figure as a countdown: Show sets index to kLife and activates the object, then
 * Update uses index up while moving and fading the text, until it drops below zero and the object
 * is switched off.
 */
#include "menus/tank/trophy_show_money.h"

#include <string>

#include "engine/core/scene_object.h"
#include "engine/time/time.h"
#include "engine/ui/text.h"

namespace menus {

void TrophyShowMoney::Show(int amount) {
  if (tex) {
    tex->SetText(std::to_string(amount));
    tex->color = {1, 1, 1, 1};
  }
  index = kLife;
  GetObject().SetActive(true);
}

void TrophyShowMoney::Place(engine::Vector3 local) {
  // A figure already rising keeps its path; placing it again would undo the climb so far.
  if (!Showing()) GetTransform().SetLocalPosition(local);
}

bool TrophyShowMoney::Showing() const { return GetObject().ActiveInHierarchy() && index > 0; }

void TrophyShowMoney::Update() {
  const float dt = engine::time::Delta();
  index -= dt;
  if (index < 0) {
    GetObject().SetActive(false);
    return;
  }
  engine::Transform& t = GetTransform();
  t.SetLocalPosition(t.LocalPosition() + engine::Vector3{0, riseSpeed * dt, 0});
  if (tex) tex->color = {1, 1, 1, index / kLife};
}

ENGINE_REGISTER_COMPONENT(TrophyShowMoney);

}  // namespace menus
