#pragma once
// show_fish: one pet of the fish tank, a clone of the tank's pet template (fishFile) with the
// kind's model under it, created by the tank (TrophyPanel.addfish) while the tank's 3D scene
// is inactive. The tank fills in the fields below; the pet sets itself up when the scene is
// first shown: its status icon's button taps it, its record (the save's SaveFishData with
// its id) gives it life or death, and a pet fed its fill (hunger >= the kind's atk) is full.
//
// States (sethun):
//   hunger  swims from one random point of the swim box to the next (speed units per second,
//           turning 4 % of the way toward its target each 0.02 s), or chases the pellet it has
//           claimed at twice the speed, turning 8 %; within 2 units it eats it: hunger += 10
//           and the sound 鱼吃东西, full once hunger reaches atk. Its icon is hidden.
//   full    swims on, with the money icon over it; a tap pays atk x 10 (UIController.AddMoney
//           with 2 coins, logged as the money change "养鱼" + fishid + "加钱"), shows the rising
//           money figure, and it is hungry again.
//   die     floats belly-up (x 0, z 180) up to 1.5 x the box's y scale above its centre at 1
//           unit per second, animated at 0.3 speed, with the oxygen icon; a tap selects it in
//           the tank and pushes the revive question (UIPanelType Revive).
// A tap on a hungry pet sends it to a new point. A pet never leaves the swim box: a move that
// would take it out stops at the box's wall and turns it toward a new point.
//
// Diet (the kind's attackRatio): above 50 it eats pellets of type 1 (meat), below 50 type 0
// (grass), at exactly 50 neither.

#include "data/enemy_table.h"
#include "data/save/save_records.h"
#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/type_registry.h"
#include "engine/math/vector.h"

namespace engine {
class Animator;
}
namespace engine::render {
class Camera;
}
namespace engine::ui {
class RectTransform;
}

namespace menus {

class TrophyPanel;
class TrophyFishUI;
class TrophyShowMoney;

class show_fish : public engine::Behaviour {
 public:
  enum class fish_state { swim_ = 0, runToFood = 1 };
  enum class hunger_state { hunger = 0, full = 1, die = 2 };

  static constexpr int kFoodValue = 10;  // hunger per pellet eaten
  static constexpr int kPayPerAtk = 10;  // money per point of atk when full
  static constexpr int kPayCoins = 2;

  // ---- filled in by the tank ----
  int id = 0;
  int fishid = 0;
  data::MyEnemyData data;
  engine::Ref<engine::SceneObject> movebox;
  engine::Ref<TrophyPanel> trophy;
  engine::Ref<engine::render::Camera> UIcam;
  engine::Ref<engine::SceneObject> UIObj;
  engine::Ref<TrophyShowMoney> ShowMoney;
  engine::Vector2 UIsize;
  engine::Ref<engine::SceneObject> model, touchmodel;
  engine::Ref<engine::Animator> anm;

  // ---- set-up (the template) ----
  float cruiseSpeed = 2.5f;  // units per second once it swims
  static void Describe(engine::FieldList<show_fish>& f) { f.Field("cruiseSpeed", &show_fish::cruiseSpeed); }

  // ---- run-time ----
  engine::Ref<TrophyFishUI> uiclas;
  engine::Ref<engine::ui::RectTransform> UItransform;
  engine::Vector3 nextv3;
  float speed = 1;
  engine::Ref<engine::SceneObject> food;  // the pellet it has claimed
  fish_state state = fish_state::swim_;
  hunger_state hunstate = hunger_state::hunger;

  // Its record in the save; null when the record is gone.
  data::SaveFishData* fishdata() const;

  void setdie(bool isdie);
  void sethun(hunger_state next);
  void onclick();
  // A random point of the swim box.
  engine::Vector3 getposition() const;
  // Whether it takes a pellet of this type now: hungry, of that diet, with no pellet yet.
  bool Wants(int pelletType) const;
  // Its diet allows pellets of this type.
  bool Eats(int pelletType) const;
  // Claims the pellet: it chases it from now on.
  void Claim(engine::SceneObject& pellet);

  void swim();
  void runtofood();
  // Places its icon and money figure over it on the tank view.
  void uiWithFish();

  void Awake() override;
  void Start() override;
  void Update() override;

 private:
  void TurnToward(engine::Vector3 target, float share);
  void MoveForward(float distance);
  void KeepInBox();
  void Pay();
  void Keep();
};

}  // namespace menus
