#pragma once
// How the weapon, the bullet, the HUD and night vision talk to animals. Ground animals
// implement all of these; birds and fish all but IEnemyRunAttack and IEnemyState.
//
// IShowEnemyInfo and IDisableAnimals are the game controller's own view of an animal and live
// with it in core; they are the same types here.

#include <memory>
#include <string>

#include "core/standins/animal_interfaces.h"
#include "hunt/animals/animal_state.h"

namespace engine {
class SceneObject;
namespace render {
class Material;
}
}  // namespace engine

namespace hunt {

using core::IDisableAnimals;  // DisableSelf(): the stage is being abandoned
using core::IShowEnemyInfo;   // GetInfo(): "NAME[  (little)]\n" + money, for the cross-hair

// A shot landed near the animal.
class IEnemyFlee {
 public:
  virtual ~IEnemyFlee() = default;
  virtual void EnemyFlee() = 0;
};

// A shot landed near an aggressive animal.
class IEnemyRunAttack {
 public:
  virtual ~IEnemyRunAttack() = default;
  virtual void EnemyRunAttack() = 0;
};

// What the bullet and the spawner's registry read of an animal. The kind's texts come from its
// row of the enemy table; fleeRatio and attackRatio are percentages of maxHP.
class IEnemyInfo {
 public:
  virtual ~IEnemyInfo() = default;
  virtual int id() const = 0;
  virtual std::string chineseName() const = 0;
  virtual std::string englishName() const = 0;
  virtual int currentHP() const = 0;
  virtual int maxHP() const = 0;
  virtual int fleeRatio() const = 0;
  virtual int attackRatio() const = 0;
  virtual int score() const = 0;
  virtual int money() const = 0;  // what killing it pays
  virtual std::string describe() const = 0;
  virtual bool isbird() const = 0;
  virtual std::string prefabName() const = 0;
  virtual AnimalState state() const = 0;
};

// The aiming code reads and steers a ground animal's state.
class IEnemyState {
 public:
  virtual ~IEnemyState() = default;
  virtual AnimalState CurrentState() const = 0;
  // False when the animal can no longer change (attacking or dead) or the change failed.
  virtual bool ChangeState(AnimalState s) = 0;
};

// The floating health bar.
class IShowBloodUI {
 public:
  virtual ~IShowBloodUI() = default;
  virtual void OpenUI() = 0;
  virtual void CloseUI() = 0;
};

// Night vision swaps the body's material.
class INightVisionMode {
 public:
  virtual ~INightVisionMode() = default;
  virtual std::shared_ptr<engine::render::Material> normalmat() = 0;
  // Made on first use from "EnemyPrefab/My/aninightvisionmat"; null when that is missing.
  virtual std::shared_ptr<engine::render::Material> nightvisionmat() = 0;
  // The object carrying the body's renderer; null when the model has none.
  virtual engine::SceneObject* body() = 0;
  virtual void TurnToNightVisionMode() = 0;
  virtual void TurnToNormalMode() = 0;
};

}  // namespace hunt
