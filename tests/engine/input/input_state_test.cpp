/*
 * Checks how a queue of input events becomes the state that game code reads in one frame: key
 * edges, the left mouse button as a touch, the named axes and a gamepad. A test passes events to
 * Frames::Next, which starts one frame, and then reads the state, which stands until the next
 * call. Events that have to wait stay in the queue, so it is kept from one frame to the next.
 */
#include "engine/input/input_state.h"

#include <gtest/gtest.h>

using namespace engine;
using namespace engine::input;

namespace input_state_test {
namespace {

// The smoothed axis values below depend on this length: at 3 per second, one frame moves an axis
// by 0.06.
constexpr float kFrame = 0.02f;

// Input state fed frame by frame, as the input system does.
struct Frames {
  InputState state;
  std::deque<InputEvent> pending;
  // New events go behind those left over from the last frame, which keeps their order. Called
  // without events, it still lets a frame of time pass.
  void Next(std::initializer_list<InputEvent> events = {}) {
    pending.insert(pending.end(), events);
    state.BeginFrame(pending, kFrame);
  }
};

TEST(InputStateKeys, DownAndUpEdgesLastExactlyOneFrame) {
  Frames f;
  f.Next({InputEvent::KeyEvent(KeyCode::G, true)});
  EXPECT_TRUE(f.state.KeyDown(KeyCode::G));
  EXPECT_TRUE(f.state.Key(KeyCode::G));
  f.Next();
  EXPECT_FALSE(f.state.KeyDown(KeyCode::G));
  EXPECT_TRUE(f.state.Key(KeyCode::G));
  f.Next({InputEvent::KeyEvent(KeyCode::G, false)});
  EXPECT_TRUE(f.state.KeyUp(KeyCode::G));
  EXPECT_FALSE(f.state.Key(KeyCode::G));
  f.Next();
  EXPECT_FALSE(f.state.KeyUp(KeyCode::G));
}

TEST(InputStateKeys, PressAndReleaseWithinOneFrameAreSpreadOverTwoFrames) {
  Frames f;
  f.Next({InputEvent::KeyEvent(KeyCode::V, true), InputEvent::KeyEvent(KeyCode::V, false),
          InputEvent::KeyEvent(KeyCode::X, true)});
  EXPECT_TRUE(f.state.KeyDown(KeyCode::V));
  EXPECT_FALSE(f.state.KeyUp(KeyCode::V));
  EXPECT_FALSE(f.state.Key(KeyCode::X));  // waits behind the release, keeping the order
  // Nothing new is fed; this frame takes up the two events that the last one left waiting.
  // Applying V's release together with its press would have hidden the press from code that polls
  // once a frame.
  f.Next();
  EXPECT_TRUE(f.state.KeyUp(KeyCode::V));
  EXPECT_TRUE(f.state.KeyDown(KeyCode::X));
}

TEST(InputStateKeys, RepeatedPressIsNoNewEdge) {
  Frames f;
  f.Next({InputEvent::KeyEvent(KeyCode::Space, true)});
  // Keyboards repeat the press while a key is held down, and code that acts on KeyDown must not
  // fire again for it.
  f.Next({InputEvent::KeyEvent(KeyCode::Space, true)});
  EXPECT_FALSE(f.state.KeyDown(KeyCode::Space));
  EXPECT_TRUE(f.state.Key(KeyCode::Space));
}

TEST(InputStateKeys, ReleasesOfHeldControlsCoverKeysAndButtons) {
  Frames f;
  f.Next({InputEvent::KeyEvent(KeyCode::UpArrow, true), InputEvent::Mouse(MouseButton::Left, true, 5, 6)});
  std::vector<InputEvent> releases = f.state.ReleasesOfHeldControls();
  // The releases are only returned, not applied. They have to go through the queue and a frame
  // like real events, which is also what gives the up edge checked below.
  f.pending.insert(f.pending.end(), releases.begin(), releases.end());
  f.Next();
  EXPECT_FALSE(f.state.Key(KeyCode::UpArrow));
  EXPECT_FALSE(f.state.MouseButtonHeld(0));
  EXPECT_TRUE(f.state.MouseButtonUp(0));
}

TEST(InputStateFinger, LeftButtonIsTouchZeroThroughItsPhases) {
  Frames f;
  f.Next({InputEvent::MouseMove(100, 100)});
  EXPECT_EQ(f.state.TouchCount(), 0);
  // The pointer jumps from 100 to 110 with the press, yet the delta is zero: movement before the
  // touch began is not part of it.
  f.Next({InputEvent::Mouse(MouseButton::Left, true, 110, 100)});
  ASSERT_EQ(f.state.TouchCount(), 1);
  Touch began = f.state.GetTouch(0);
  EXPECT_EQ(began.phase, TouchPhase::Began);
  EXPECT_EQ(began.position, (Vector2{110, 100}));
  EXPECT_EQ(began.deltaPosition, (Vector2{0, 0}));
  f.Next({InputEvent::MouseMove(130, 90), InputEvent::MouseMove(150, 80)});
  Touch moved = f.state.GetTouch(0);
  EXPECT_EQ(moved.phase, TouchPhase::Moved);
  // From (110, 100) to (150, 80), over both moves of the frame.
  EXPECT_EQ(moved.deltaPosition, (Vector2{40, -20}));  // the whole frame's movement
  EXPECT_FLOAT_EQ(moved.deltaTime, kFrame);
  f.Next();
  EXPECT_EQ(f.state.GetTouch(0).phase, TouchPhase::Stationary);
  EXPECT_EQ(f.state.GetTouch(0).deltaPosition, (Vector2{0, 0}));
  f.Next({InputEvent::Mouse(MouseButton::Left, false, 150, 80)});
  // An ended touch is still counted for one frame, so that a script can see its Ended phase; the
  // frame after that has none.
  ASSERT_EQ(f.state.TouchCount(), 1);
  EXPECT_EQ(f.state.GetTouch(0).phase, TouchPhase::Ended);
  EXPECT_TRUE(f.state.MouseButtonUp(0));
  f.Next();
  EXPECT_EQ(f.state.TouchCount(), 0);
}

TEST(InputStateFinger, QuickTapIsSeenBeganThenEnded) {
  Frames f;
  f.Next({InputEvent::Mouse(MouseButton::Left, true, 10, 10),
          InputEvent::Mouse(MouseButton::Left, false, 10, 10)});
  EXPECT_EQ(f.state.GetTouch(0).phase, TouchPhase::Began);
  // The release waits for a second frame, as it does for keys, so a tap shorter than a frame still
  // shows both phases.
  f.Next();
  EXPECT_EQ(f.state.GetTouch(0).phase, TouchPhase::Ended);
}

TEST(InputStateFinger, OtherButtonsAreNoTouch) {
  Frames f;
  f.Next({InputEvent::Mouse(MouseButton::Right, true, 10, 10)});
  EXPECT_EQ(f.state.TouchCount(), 0);
  EXPECT_TRUE(f.state.MouseButtonDown(1));
  // Asking for a touch that does not exist gives one in the Canceled phase, even at index 0 when
  // there are none.
  EXPECT_EQ(f.state.GetTouch(0).phase, TouchPhase::Canceled);
  EXPECT_EQ(f.state.GetTouch(1).phase, TouchPhase::Canceled);
}

struct AxisCase {
  const char* name;
  InputEvent event;
  float expected;
};

class InputStateAxes : public ::testing::TestWithParam<AxisCase> {};

TEST_P(InputStateAxes, ScaleTheFramesMovement) {
  Frames f;
  // Sets the position that the next move is measured from.
  f.Next({InputEvent::MouseMove(100, 100)});
  f.Next({GetParam().event});
  EXPECT_FLOAT_EQ(f.state.Axis(GetParam().name), GetParam().expected);
  f.Next();
  EXPECT_FLOAT_EQ(f.state.Axis(GetParam().name), 0);  // no movement, no axis
}

// Each value is the movement times 0.1: 30 units to the right give 3, 20 down the Y value give -2,
// and 2 wheel notches give 0.2.
INSTANTIATE_TEST_SUITE_P(Mouse, InputStateAxes,
                         ::testing::Values(AxisCase{"Mouse X", InputEvent::MouseMove(130, 100), 3.0f},
                                           AxisCase{"Mouse Y", InputEvent::MouseMove(100, 80), -2.0f},
                                           AxisCase{"Mouse ScrollWheel", InputEvent::Wheel(2), 0.2f},
                                           AxisCase{"Mouse ScrollWheel", InputEvent::Wheel(-1), -0.1f}));

TEST(InputStateAxes, HorizontalFromKeysRisesFallsAndSnapsOnReversal) {
  Frames f;
  f.Next({InputEvent::KeyEvent(KeyCode::D, true)});
  EXPECT_FLOAT_EQ(f.state.AxisRaw("Horizontal"), 1);
  EXPECT_NEAR(f.state.Axis("Horizontal"), 0.06f, 1e-5);  // 3 per second
  // Twenty more steps of 0.06 would reach 1.26, so this also checks that the axis stops at 1.
  for (int i = 0; i < 20; ++i) f.Next();
  EXPECT_FLOAT_EQ(f.state.Axis("Horizontal"), 1);
  f.Next({InputEvent::KeyEvent(KeyCode::D, false), InputEvent::KeyEvent(KeyCode::LeftArrow, true)});
  // Without the snap, the axis would only have come down from 1 to 0.94 in this frame.
  EXPECT_NEAR(f.state.Axis("Horizontal"), -0.06f, 1e-5);  // through zero at once
  for (int i = 0; i < 4; ++i) f.Next();
  // Four more steps from -0.06: -0.06 - 4 * 0.06 = -0.3.
  EXPECT_NEAR(f.state.Axis("Horizontal"), -0.3f, 1e-5);
  f.Next({InputEvent::KeyEvent(KeyCode::LeftArrow, false)});
  EXPECT_NEAR(f.state.Axis("Horizontal"), -0.24f, 1e-5);  // falls back at 3 per second
  EXPECT_FLOAT_EQ(f.state.AxisRaw("Horizontal"), 0);
  // Four steps of 0.06 use up the remaining 0.24, and the axis comes to rest at zero.
  for (int i = 0; i < 4; ++i) f.Next();
  EXPECT_FLOAT_EQ(f.state.Axis("Horizontal"), 0);
}

TEST(InputStateAxes, VerticalTakesWAndSAndOppositeKeysCancel) {
  Frames f;
  f.Next({InputEvent::KeyEvent(KeyCode::W, true), InputEvent::KeyEvent(KeyCode::S, true)});
  EXPECT_FLOAT_EQ(f.state.AxisRaw("Vertical"), 0);
  f.Next({InputEvent::KeyEvent(KeyCode::S, false)});
  EXPECT_FLOAT_EQ(f.state.AxisRaw("Vertical"), 1);
}

TEST(InputStateAxes, UnknownAxisIsZero) {
  Frames f;
  f.Next({InputEvent::MouseMove(1, 1), InputEvent::MouseMove(50, 50)});
  // Since an unknown name reads as 0, just like an axis at rest, IsAxisName is the way to tell the
  // two apart.
  EXPECT_FALSE(InputState::IsAxisName("Fire1"));
  EXPECT_EQ(f.state.Axis("Fire1"), 0);
}

TEST(InputStateGamepad, SticksHaveADeadZoneAndDriveTheMoveAxes) {
  Frames f;
  f.Next({InputEvent::Gamepad(true), InputEvent::Axis(GamepadAxis::LeftX, 0.1f),
          InputEvent::Axis(GamepadAxis::RightX, 1), InputEvent::Axis(GamepadAxis::RightTrigger, 0.75f)});
  const GamepadState& pad = f.state.Gamepad();
  EXPECT_TRUE(pad.connected);
  // A push of 0.1 falls inside the dead zone and reads as exactly zero, while a full push on the
  // other stick still gives 1.
  EXPECT_EQ(pad.leftStick, (Vector2{0, 0}));
  EXPECT_FLOAT_EQ(pad.rightStick.x, 1);
  EXPECT_FLOAT_EQ(pad.rightTrigger, 0.75f);
  // Keys would move the axis by only 0.06 in one frame, whereas the stick takes it to the end at
  // once.
  f.Next({InputEvent::Axis(GamepadAxis::LeftY, -1)});
  EXPECT_NEAR(f.state.Axis("Vertical"), -1, 0.01);  // unsmoothed, beats the keys' 0
}

TEST(InputStateGamepad, DisconnectingReleasesEverything) {
  Frames f;
  f.Next({InputEvent::Gamepad(true), InputEvent::Button(GamepadButton::South, true),
          InputEvent::Axis(GamepadAxis::RightTrigger, 1)});
  EXPECT_TRUE(f.state.Gamepad().ButtonDown(GamepadButton::South));
  // No release is sent for the South button or the trigger: the disconnect alone must clear both,
  // and give the button its up edge so that code waiting for it is not left hanging.
  f.Next({InputEvent::Gamepad(false)});
  EXPECT_FALSE(f.state.Gamepad().connected);
  EXPECT_FALSE(f.state.Gamepad().Button(GamepadButton::South));
  EXPECT_TRUE(f.state.Gamepad().ButtonUp(GamepadButton::South));
  EXPECT_FLOAT_EQ(f.state.Gamepad().rightTrigger, 0);
}

}  // namespace
}  // namespace input_state_test
