#pragma once
// BirdBase (minimal, until birds and fish get their own flight): a bird or fish target that
// hovers where SetBird puts it, in front of the hunter, takes hits and dies paying its value
// and counting toward the fish tank's next pet (TrophyPanelBase.getfish).
// It keeps the spawner's calls (SetBirdEnemyData, SetBird) and the animal interfaces.
//
// Placement: at a distance between minLength and maxLength from centerPos, at a bearing
// within angleRange of PlayerYRotation, height units above centerPos.

#include <functional>
#include <memory>
#include <string>

#include "core/standins/my_blood_ui.h"
#include "data/enemy_table.h"
#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/type_registry.h"
#include "engine/math/vector.h"
#include "hunt/animals/animal_interfaces.h"

namespace hunt {

class BirdBase : public engine::Behaviour,
                 public IDisableAnimals,
                 public IShowEnemyInfo,
                 public IEnemyFlee,
                 public IEnemyInfo,
                 public IShowBloodUI,
                 public INightVisionMode {
 public:
  engine::Ref<core::MyBloodUI> bloodUI;  // set-up
  // set-up: the model holder; bullets that hit stick in its "Bone001" (first child) or
  // else its second child.
  engine::Ref<engine::SceneObject> modelfather;
  static void Describe(engine::FieldList<BirdBase>& f);

  int _score = 0, _fleeHp = 0, _atkHp = 0, _maxHp = 0, _id = 0;
  float _size = 1, atkRatio = 0, fleepRatio = 0;
  data::MyEnemyData data;
  float minLength = 0, maxLength = 0, angleRange = 0, minflyLength = 0, maxflyLength = 0;
  engine::Vector3 centerPos;
  float PlayerYRotation = 0;
  std::function<void()> attackEvent;
  AnimalState _state = AnimalState::wander;
  bool isfish = false;  // the underwater eat-or-be-eaten game is running for this fish
  bool isWudi = true;   // it can neither eat nor be eaten (the game is off until switched on)

  void SetBirdEnemyData(int score, int fleeHp, int atkHp, int maxHp, int id, float size, float atkRatio,
                        float fleepRatio);
  void SetBird(const data::MyEnemyData& data, float minLength, float maxLength, engine::Vector3 centerPos,
               float height, int angleRange, float minflyLength, float maxflyLength, float PlayerYRotation,
               std::function<void()> attackEvent);

  int CurrentHp() const { return currentHp_; }
  // A hit; health 0 kills (the value is paid once).
  void Attacked(int power);

  void DisableSelf() override;
  std::string GetInfo() override;
  void EnemyFlee() override {}
  void OpenUI() override;
  void CloseUI() override;
  std::shared_ptr<engine::render::Material> normalmat() override { return nullptr; }
  std::shared_ptr<engine::render::Material> nightvisionmat() override { return nullptr; }
  engine::SceneObject* body() override { return nullptr; }
  void TurnToNightVisionMode() override {}
  void TurnToNormalMode() override {}

  int id() const override { return _id; }
  std::string chineseName() const override { return data.chineseName; }
  std::string englishName() const override { return data.englishName; }
  int currentHP() const override { return currentHp_; }
  int maxHP() const override { return _maxHp; }
  int fleeRatio() const override { return _fleeHp; }
  int attackRatio() const override { return _atkHp; }
  int score() const override { return _score; }
  int money() const override { return data.money; }
  std::string describe() const override { return data.describe; }
  bool isbird() const override { return true; }
  std::string prefabName() const override { return data.name; }
  AnimalState state() const override { return _state; }

 private:
  void Die();
  int currentHp_ = 0;
};

}  // namespace hunt
