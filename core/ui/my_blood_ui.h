#pragma once
// MyBloodUI: the health bar floating over an animal, a world-space canvas that every camera
// drawing its layer shows (the gun camera, the scope camera and the bullet camera alike).
//
// Hidden until the animal is targeted (the weapon opens it and closes the previous one) or
// hurt (SetBlood); closed again by the game controller when the animal changes state while
// not targeted. While shown it faces the hunter ("SceneCamera") and grows with the distance
// d to it, to local scale d / kScaleDistance but never below kMinScale, so that it reads the
// same from near and far.
//
// Template (the animal's child "BloodUI" is the holder that turns, a plain object; the bar is
// its child; a bar whose parent has components of its own turns itself instead):
//   {"name": "BloodUI", "scale": [0.01, 0.01, 0.01], "children": [
//     {"name": "Bar", "components": [{"type": "RectTransform", "sizeDelta": [120, 16]},
//                                    {"type": "Canvas", "renderMode": 2}, {"type": "MyBloodUI"}],
//      "children": [{"name": "Background", "components": [RectTransform, Image], "children": [
//                     {"name": "Fill", "components": [RectTransform, Image filled horizontally]}]}]}]}
// The background is drawn at half its alpha, the fill in green (0.2, 1, 0). Without those
// children the bar still keeps its state (tests build bare ones).

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/type_registry.h"

namespace engine::ui {
class Image;
}

namespace core {

class MyBloodUI : public engine::Behaviour {
 public:
  static constexpr float kScaleDistance = 20;  // metres at which the bar is drawn at scale 1
  static constexpr float kMinScale = 0.5f;

  engine::Ref<engine::SceneObject> playerPos;  // "SceneCamera", found when the bar wakes
  engine::Ref<engine::ui::Image> HealthBar;    // the fill: first child of the first child

  // Shows the bar with its fill at ratio (health / full health, held within 0..1).
  void SetBlood(float ratio);
  void Open();
  void Close();

  bool Shown() const { return shown_; }
  float Fill() const { return fill_; }
  int CloseCount() const { return closeCount_; }

  // The bar's scale at distance metres from the hunter.
  static float ScaleAt(float distance);

  void Awake() override;
  void Start() override;
  void LateUpdate() override;

 private:
  void FaceHunter();
  bool shown_ = false;
  float fill_ = 1;
  int closeCount_ = 0;
};

}  // namespace core
