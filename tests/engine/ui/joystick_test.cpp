/*
 * Drives an on-screen joystick with pointer events and checks that the knob stays within its
 * radius, that the direction is the knob's offset divided by that radius, and that a leader object
 * moves by direction times speed.
 */
#include "engine/ui/joystick.h"

#include "ui_fixture.h"

using namespace uitest;

TEST_F(UiWorld, JoystickKnobFollowsThePointerWithinItsBaseAndMovesTheLeader) {
  SceneObject* stick = Element("joystickB", {{0, 0}, {0, 0}, {540, 960}, {800, 1422.222f}});
  stick->AddComponent<Image>()->color = Color(1, 1, 1, 0.3f);
  SceneObject* knob = Element("Thumb", Centred({200, 200}), stick);
  knob->AddComponent<Image>();
  auto* joystick = stick->AddComponent<Joystick>();
  joystick->knob.Reset(knob->GetComponent<RectTransform>());
  joystick->radius = 200;
  SceneObject* leader = world.CreateObject("Yuyaogan");
  joystick->leader.Reset(leader);
  joystick->speed = 4;
  // Lays the stick out first, so that it has its place on screen before the pointer aims at it.
  Frame();
  // Reference units times the canvas scale of 720 / 1920 = 0.375 give pixels: (202.5, 360).
  Vector2 centre{540 * 0.375f, 960 * 0.375f};
  // 100 units right of the centre: half tilt.
  ui.Pointer().Down(centre + Vector2{100 * 0.375f, 0});
  EXPECT_NEAR(joystick->Direction().x, 0.5f, 1e-4f);
  EXPECT_NEAR(knob->GetComponent<RectTransform>()->AnchoredPosition().x, 100, 1e-3f);
  // Far up: held at the rim, full tilt.
  ui.Pointer().Move(centre + Vector2{0, 600 * 0.375f});
  EXPECT_NEAR(joystick->Direction().y, 1, 1e-4f);
  EXPECT_NEAR(knob->GetComponent<RectTransform>()->AnchoredPosition().y, 200, 1e-3f);
  for (int f = 0; f < 50; ++f) Frame();  // one second
  // Full tilt at speed 4 for 50 frames of 0.02 s makes 4 units, and up on the stick is +Z in the
  // world.
  EXPECT_NEAR(leader->GetTransform().Position().z, 4, 1e-3f);
  EXPECT_NEAR(leader->GetTransform().Position().x, 0, 1e-3f);
  ui.Pointer().Up(centre + Vector2{0, 600 * 0.375f});
  EXPECT_EQ(joystick->Direction(), Vector2(0, 0));
  EXPECT_EQ(knob->GetComponent<RectTransform>()->AnchoredPosition(), Vector2(0, 0));
  joystick->speed = 0;
  Frame();
  EXPECT_NEAR(leader->GetTransform().Position().z, 4, 1e-3f);
}
