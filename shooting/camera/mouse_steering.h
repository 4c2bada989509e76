#pragma once
// MouseSteering: the steering input of the underwater stage, on the scene object
// "PointCamera". On the frame the finger goes down it records that input is active and
// where the finger is. Dir is the steering direction the underwater follow camera reads;
// the aim controller's swim stop sets it back to Null.
//
// Content: {"type": "MouseSteering"}

#include "engine/core/component.h"
#include "engine/core/type_registry.h"
#include "engine/math/vector.h"

namespace shooting {

class MouseSteering : public engine::Behaviour {
 public:
  enum class MouseDirection {
    Null = 0,
    Left = 1,
    Right = 2,
    Up = 3,
    Down = 4,
    UpLeft = 5,
    UpRight = 6,
    DownLeft = 7,
    DownRight = 8
  };

  MouseDirection Dir = MouseDirection::Null;

  static void Describe(engine::FieldList<MouseSteering>& f);

  // Whether a finger has touched down since the start, and where it last did (pixels from
  // the bottom-left corner).
  bool InputActive() const { return inputActive_; }
  engine::Vector2 TouchPosition() const { return touchPosition_; }

  void Update() override;

 private:
  bool inputActive_ = false;
  engine::Vector2 touchPosition_{};
};

}  // namespace shooting
