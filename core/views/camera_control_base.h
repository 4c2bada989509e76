#pragma once
// CameraControlBase: what the game controller and the fish see of the aim controller on a gun
// object's root. The controller itself (shooting::CameraControl, registered as
// "CameraControl") lives in a module above this one. The tuning entry points parse their text
// and store the value; a text that is not a number is logged and leaves the value.
//
// Under water the fish of the stage read the hunter's fish through it: its level (_level,
// compared with their own to decide who eats whom) and its splash effect parti1, which grows
// with the fish and shows when it is eaten.

#include <functional>
#include <string_view>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/render/particle_system.h"

namespace core {

class CameraControlBase : public engine::Behaviour {
 public:
  float recoverTime = 0;
  float minXValue = 0;
  float maxXValue = 0;
  float minYValue = 0;
  float maxYValue = 0;
  float rotSpeedScalar = 0.1f;
  int _level = 0;                                      // the hunter's fish level (8 under water)
  engine::Ref<engine::render::ParticleSystem> parti1;  // set-up: the hunter's fish's splash

  // Plays the hunter's death move, then runs action (may be empty).
  virtual void GameExit(std::function<void()> action) = 0;

  void SetRecoverSpeed(std::string_view value) { Store(value, recoverTime); }
  void SetMinXValue(std::string_view value) { Store(value, minXValue); }
  void SetMaxXValue(std::string_view value) { Store(value, maxXValue); }
  void SetMinYValue(std::string_view value) { Store(value, minYValue); }
  void SetMaxYValue(std::string_view value) { Store(value, maxYValue); }
  void SetMoveScale(std::string_view value) { Store(value, rotSpeedScalar); }

 private:
  static void Store(std::string_view text, float& out);
};

}  // namespace core
