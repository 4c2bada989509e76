#pragma once
// The player's mouse over the SDK layer's screens: clicks and drags made as input events
// through the world's input system (as the window delivers them), so they reach the UI the way
// a player's do, against what was last laid out.
//
//   sdk_test::Click(env, *button);              // moves there, presses, releases, runs frames
//   sdk_test::Drag(env, *button, {200, -100});  // holds, moves by the offset (pixels), releases

#include "engine/core/scene_object.h"
#include "engine/input/input_system.h"
#include "engine/math/vector.h"
#include "engine/ui/rect_transform.h"
#include "sdk_test_env.h"

namespace sdk_test {

// The screen point (pixels from the bottom-left) at the centre of a UI element.
inline engine::Vector2 CentreOf(const engine::SceneObject& element) {
  auto corners = element.GetComponent<engine::ui::RectTransform>()->GetWorldCorners();
  return {(corners[0].x + corners[2].x) / 2, (corners[0].y + corners[2].y) / 2};
}

inline void Click(Env& env, engine::Vector2 at) {
  using engine::input::InputEvent;
  env.World().GetSystem<engine::input::InputSystem>().PlayScript(
      engine::input::InputScript().At(0, InputEvent::MouseMove(at.x, at.y)).Tap(0.04, at.x, at.y));
  env.Run(0.12f);
}

inline void Click(Env& env, const engine::SceneObject& element) { Click(env, CentreOf(element)); }

// Presses at the element's centre, moves by offset in ten steps, releases there.
inline void Drag(Env& env, const engine::SceneObject& element, engine::Vector2 offset) {
  using engine::input::InputEvent;
  using engine::input::MouseButton;
  const engine::Vector2 from = CentreOf(element);
  engine::input::InputScript script;
  script.At(0, InputEvent::MouseMove(from.x, from.y))
      .At(0.04, InputEvent::Mouse(MouseButton::Left, true, from.x, from.y));
  for (int step = 1; step <= 10; ++step) {
    engine::Vector2 at = from + offset * (step / 10.0f);
    script.At(0.04 + 0.04 * step, InputEvent::MouseMove(at.x, at.y));
  }
  const engine::Vector2 to = from + offset;
  script.At(0.5, InputEvent::Mouse(MouseButton::Left, false, to.x, to.y));
  env.World().GetSystem<engine::input::InputSystem>().PlayScript(script);
  env.Run(0.6f);
}

}  // namespace sdk_test
