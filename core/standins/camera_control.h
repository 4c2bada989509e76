#pragma once
// CameraControl (stand-in until the player camera work): the aim controller on a gun object.
// Aiming does not exist yet; the death move does, since ending a stage relies on it: the gun
// object turns to (-58, 0, 0) and its gun camera ("Arms/GunCamera") moves to local Z 2, both
// over 1 second easing out along a sine, and the action runs when the camera move completes.
// The tuning entry points parse their text and store the value.

#include <functional>
#include <string_view>

#include "engine/core/component.h"
#include "engine/core/type_registry.h"

namespace core {

class CameraControl : public engine::Behaviour {
 public:
  float recoverTime = 0;
  float minXValue = 0;
  float maxXValue = 0;
  float minYValue = 0;
  float maxYValue = 0;
  float rotSpeedScalar = 0.1f;

  // Plays the death move, then runs action (may be empty).
  virtual void GameExit(std::function<void()> action);

  void SetRecoverSpeed(std::string_view value) { Store(value, recoverTime); }
  void SetMinXValue(std::string_view value) { Store(value, minXValue); }
  void SetMaxXValue(std::string_view value) { Store(value, maxXValue); }
  void SetMinYValue(std::string_view value) { Store(value, minYValue); }
  void SetMaxYValue(std::string_view value) { Store(value, maxYValue); }
  void SetMoveScale(std::string_view value) { Store(value, rotSpeedScalar); }

 private:
  // A text that is not a number is logged and leaves the value.
  static void Store(std::string_view text, float& out);
};

}  // namespace core
