#pragma once
// CombatText: the floating damage numbers. One service per game, on the object "Combat Text
// System"; it draws on the overlay canvas handed to Init ("Combat Text Canvas").
//
// Show(amount, critical, worldPosition) puts the number up where the world point appears on
// the main camera's screen, re-projected every frame so it stays on the target while the
// camera moves; it rises by riseDistance canvas units and fades out over life seconds, then
// is removed. Critical numbers are criticalScale times larger and drawn in criticalColor.
// A point behind the camera (or no main camera) hides the number but keeps its clock.
// Numbers change all the time: their Text widgets only place glyphs already in the atlas.
//
// Content: {"type": "CombatText", "life": 1, "riseDistance": 120, "fontSize": 56,
//           "criticalScale": 1.5, "color": [1, 1, 1, 1], "criticalColor": [1, 0.8, 0.1, 1]}

#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/scene_object.h"
#include "engine/core/type_registry.h"
#include "engine/math/vector.h"

namespace engine::ui {

class Canvas;
class Text;

class CombatText : public Behaviour {
 public:
  float life = 1;
  float riseDistance = 120;
  float fontSize = 56;
  float criticalScale = 1.5f;
  Color color = Color::White();
  Color criticalColor{1, 0.8f, 0.1f, 1};

  static void Describe(FieldList<CombatText>& f);
  // The live service; null until one is initialised (the game creates it at start-up then).
  static CombatText* Instance();

  // The game's start-up: unless there is an instance already, creates the templates "Combat
  // Text System" and "Combat Text Canvas" at the origin as children of owner (named after
  // them), hands the canvas to the service and initialises it. Null (logged) when a template
  // is missing.
  static CombatText* StartUnder(SceneObject& owner);

  // Takes the canvas to draw on and becomes the instance.
  void Init(Canvas& canvas);
  void Show(int amount, bool critical, Vector3 worldPosition);

  // A number on screen, for tests and tools.
  struct Shown {
    Ref<SceneObject> object;
    Ref<Text> text;
    Vector3 worldPosition;
    bool critical;
    float age;
  };
  const std::vector<Shown>& Numbers() const { return numbers_; }

  void LateUpdate() override;
  void OnDestroy() override;

 private:
  void Place(Shown& number) const;

  Ref<Canvas> canvas_;
  std::vector<Shown> numbers_;
};

}  // namespace engine::ui
