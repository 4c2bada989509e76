#pragma once
// AddMoneyTween: the coin fly-in of every money payment ("Prefabs/UI/AddMoneyTween"), a
// pooled object that the menu's AddMoney places at the pressed button and activates.
//
// When activated it bursts itemCount coins (pooled copies of the coin template item_Money,
// one every 0.04 s, each flung to a random spot within 100 units), then after 0.1 s sends
// them one every 0.06 s to the menu's money icon (0.5 s, ease-in-quartic); each arrival
// punches the money text (0.6, then 0.5). One second after the last coin left, the coins
// and the fly-in itself are hidden, which frees them for the pool.
//
// itemCount is read after the first 0.04 s, so a count set right after the activation (the
// pool activates the object it hands out) is the one flown.

#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/type_registry.h"
#include "engine/time/routine.h"

namespace battle {

class AddMoneyTween : public engine::Behaviour {
 public:
  engine::Ref<engine::SceneObject> item_Money;  // set-up: the coin template (inactive child)
  int itemCount = 0;
  std::vector<engine::Ref<engine::SceneObject>> list_Item;  // the coins in flight

  // The menu's way to set itemCount across modules (a method by name).
  void SetItemCount(float count) { itemCount = static_cast<int>(count); }

  static void Describe(engine::FieldList<AddMoneyTween>& f);
  void OnEnable() override;

 private:
  engine::Routine Fly();
  void SendToCounter(engine::SceneObject& coin);
};

}  // namespace battle
