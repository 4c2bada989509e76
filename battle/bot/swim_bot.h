#pragma once
// SwimBot: the unattended player of an underwater stage (hunter --stage N --bot), beside the
// aim bot, which still collects the win. Like it, it is a player's hand, not a cheat:
//  - its only output is mouse events through the window's input path: it presses the swim
//    stick "New Joystick" and drags toward where it wants to swim, so the stick, the aim
//    control's speed-up and the leader's limits all apply;
//  - it reads only what the player sees from above: the fish inside "PointCamera"'s view and
//    how big each is drawn, against the size the hunter's own fish is drawn;
//  - it swims for the nearest fish no bigger than its own (an equal one is eaten too), and
//    away from any bigger one close by, harder the closer it is; with nothing in view it keeps
//    on its way, turning a quarter when it stops getting anywhere;
//  - eaten, it revives once after a video, then starts again with a new fish once, then lets
//    the count run out.
// It draws no random numbers, so a replay of its recorded input plays the same stage.
//
// `done` is set once the stage was lost for good (the revive count ran out).

#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/math/vector.h"

namespace engine {
class SceneObject;
namespace ui {
class Button;
}
}  // namespace engine

namespace battle {

class SwimBot : public engine::Behaviour {
 public:
  static constexpr float kDangerRange = 12;    // metres: a bigger fish this near is fled
  static constexpr float kReadSeconds = 0.8f;  // on the revive screen before answering
  static constexpr float kBiggerBy = 0.01f;    // drawn this much larger than the hunter's fish

  bool done = false;

  // Where to swim (x and z of the water, length 1) from what is seen: the hunter's fish at
  // `self`, drawn at size `selfSize`; each seen fish at a place with its drawn size. Zero
  // when nothing pulls or pushes.
  struct SeenFish {
    engine::Vector3 place;
    float size = 0;
  };
  static engine::Vector2 Choose(engine::Vector3 self, float selfSize, const std::vector<SeenFish>& seen);

  void Update() override;

 private:
  void Swim();
  void OnReviveScreen();
  std::vector<SeenFish> Seen() const;
  engine::Vector2 Wander(engine::Vector3 at);
  void Steer(engine::Vector2 way);
  void LetGo();
  void Click(engine::ui::Button& button);

  void Press(engine::Vector2 at);
  void MoveTo(engine::Vector2 at);
  void Release();

  bool fingerDown_ = false;
  engine::Vector2 finger_{};
  engine::Vector2 stickCentre_{};
  engine::Vector2 heading_{0, 1};  // the way it wanders
  engine::Vector3 lastPlace_{};
  float sinceProgress_ = 0;  // seconds without getting anywhere
  int revives_ = 0;          // times the revive screen was shown
  bool answered_ = false;    // the revive screen now shown has had its answer
  float screenFor_ = 0;      // seconds the revive screen has been shown
  bool waitingOut_ = false;  // no answer left: the count runs out
  bool clicking_ = false;    // a click's press went out; its release follows next frame
};

}  // namespace battle
