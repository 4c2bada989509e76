#pragma once
// The animal interfaces the game controller talks through (stand-in declarations until the
// hunt work brings the animals; they keep these names and operations).

#include <string>

namespace core {

// An animal the cross-hair can show information about.
class IShowEnemyInfo {
 public:
  virtual ~IShowEnemyInfo() = default;
  virtual std::string GetInfo() = 0;
};

// An animal the spawner can switch off when a stage is abandoned.
class IDisableAnimals {
 public:
  virtual ~IDisableAnimals() = default;
  virtual void DisableSelf() = 0;
};

}  // namespace core
