#pragma once
// MainButtonTween: the bottom bar whose pressed tab grows, and LayoutElementTween, the
// animated preferred size of one tab (its LayoutElement, laid out by the bar's layout group).
//
// The tabs rest at oldSize: as wide as lets the six fit the bar with one grown by `time`
// (1.3), and restHeight high. Pressing a tab grows it to oldSize x time and brings every other
// back to oldSize, at `speed`; at the end of the first frame the stage tab (item 2) grows.
// A tab's size moves toward its target by frame time x speed of the way each frame and snaps
// to it within 0.01.

#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/type_registry.h"
#include "engine/math/vector.h"
#include "engine/time/routine.h"

namespace menus {

class LayoutElementTween : public engine::Behaviour {
 public:
  engine::Vector2 currentSize{}, targetSize{};
  float speed = 4;

  static void Describe(engine::FieldList<LayoutElementTween>& f) {
    f.Field("speed", &LayoutElementTween::speed);
  }

  // At once, and as the target.
  void SetPreferredSize(engine::Vector2 size);
  void UpdateSize(engine::Vector2 size, float newSpeed);

  void Start() override;
  void Update() override;

 private:
  void Apply();
};

class MainButtonTween : public engine::Behaviour {
 public:
  std::vector<engine::Ref<engine::SceneObject>> items;  // the tabs, in order
  float time = 1.3f;
  float speed = 8;
  float restHeight = 122;
  engine::Vector2 oldSize{};

  static void Describe(engine::FieldList<MainButtonTween>& f);

  // Grows item index, brings the others back.
  void Press(int index);

  void Start() override;

 private:
  engine::Routine GrowStageTab();
};

}  // namespace menus
