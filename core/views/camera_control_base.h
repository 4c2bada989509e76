#pragma once
// CameraControlBase: what the game controller sees of the aim controller on a gun object's
// root. The controller itself (shooting::CameraControl, registered as "CameraControl") lives
// in a module above this one. The tuning entry points parse their text and store the value;
// a text that is not a number is logged and leaves the value.

#include <functional>
#include <string_view>

#include "engine/core/component.h"

namespace core {

class CameraControlBase : public engine::Behaviour {
 public:
  float recoverTime = 0;
  float minXValue = 0;
  float maxXValue = 0;
  float minYValue = 0;
  float maxYValue = 0;
  float rotSpeedScalar = 0.1f;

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
