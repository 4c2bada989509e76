/*
 * Feeds mouse and gamepad events into a world and checks the single finger state that
 * shooting::Finger derives from them. Each step queues its events, runs one frame and reads the
 * state of that frame, so began and lifted have to be checked in the very step that causes them.
 * Buttons and axes keep their last value between steps, and several tests rely on a stick or
 * trigger still being held from an earlier one.
 */
#include "shooting/finger.h"

#include <gtest/gtest.h>

#include "engine/input/input_system.h"
#include "engine/window/screen.h"
#include "support/temp_data_dir.h"

using engine::input::GamepadAxis;
using engine::input::InputEvent;
using engine::input::MouseButton;

namespace {

constexpr float kFrame = 0.02f;

class FingerTest : public ::testing::Test {
 protected:
  // Returns a reference to the live state. The tests store it with plain auto, which copies it, so
  // a later step does not change a value already taken. An empty list runs a frame without new
  // input.
  const shooting::FingerState& Step(std::initializer_list<InputEvent> events = {}) {
    for (const InputEvent& e : events) world.GetSystem<engine::input::InputSystem>().Feed(e);
    world.Step(kFrame);
    return finger.State();
  }
  engine::World world;
  // Must stay declared after world, because its initializer uses world and members are built in
  // declaration order.
  shooting::Finger& finger = world.GetSystem<shooting::Finger>();
};

TEST_F(FingerTest, MouseButtonGoesDownMovesAndLiftsAsTheFinger) {
  auto s = Step({InputEvent::Mouse(MouseButton::Left, true, 100, 200)});
  EXPECT_TRUE(s.began && s.held && !s.lifted);
  EXPECT_EQ(s.position, (engine::Vector2{100, 200}));
  // The press jumps to {100, 200} but does not count as movement; otherwise each new touch would
  // swing the aim.
  EXPECT_EQ(s.delta, (engine::Vector2{}));
  s = Step({InputEvent::MouseMove(130, 190)});
  EXPECT_TRUE(!s.began && s.held);
  EXPECT_EQ(s.delta, (engine::Vector2{30, -10}));
  s = Step({InputEvent::Mouse(MouseButton::Left, false, 130, 190)});
  EXPECT_TRUE(s.lifted && !s.held);
  s = Step();
  EXPECT_FALSE(s.lifted || s.held || s.began);
}

TEST_F(FingerTest, RightTriggerHoldsTheFingerAtTheCentreAndTheStickMovesItAt600PixelsPerSecond) {
  auto s = Step({InputEvent::Gamepad(true), InputEvent::Axis(GamepadAxis::RightTrigger, 1)});
  EXPECT_TRUE(s.began && s.held);
  EXPECT_EQ(s.position, (engine::Vector2{engine::screen::Width() / 2.0f, engine::screen::Height() / 2.0f}));
  s = Step({InputEvent::Axis(GamepadAxis::RightX, 1)});
  // A fully pushed stick moves 600 * 0.02 = 12 pixels in one frame.
  EXPECT_NEAR(s.delta.x, 600 * kFrame, 1e-3);
  EXPECT_NEAR(s.delta.y, 0, 1e-4);
  s = Step({InputEvent::Axis(GamepadAxis::RightTrigger, 0)});
  EXPECT_TRUE(s.lifted && !s.held);
  // The stick is still pushed fully right here, yet the lift frame must not turn the aim.
  EXPECT_EQ(s.delta, (engine::Vector2{}));
}

TEST_F(FingerTest, StickMovesNothingWithoutTheTrigger) {
  Step({InputEvent::Gamepad(true), InputEvent::Axis(GamepadAxis::RightX, 1)});
  auto s = Step();
  EXPECT_FALSE(s.held);
  EXPECT_EQ(s.delta, (engine::Vector2{}));
}

TEST_F(FingerTest, MouseAndTriggerTogetherAreOneFingerLiftedWhenBothLetGo) {
  Step({InputEvent::Gamepad(true), InputEvent::Axis(GamepadAxis::RightTrigger, 1)});
  auto s = Step({InputEvent::Mouse(MouseButton::Left, true, 10, 10)});
  // The trigger already holds the finger, so the mouse press joins it and does not begin a second
  // one.
  EXPECT_FALSE(s.began);
  s = Step({InputEvent::Axis(GamepadAxis::RightTrigger, 0)});
  EXPECT_TRUE(s.held && !s.lifted);
  s = Step({InputEvent::Mouse(MouseButton::Left, false, 10, 10)});
  EXPECT_TRUE(s.lifted);
}

TEST_F(FingerTest, TheAimSensitivityAndEachDevicesFactorScaleTheTurnButNotThePosition) {
  testing_support::TempDataDir dir;
  data::SaveData::GetDefaultSaveData().SensitivityVolume = 2;
  finger.mouseSensitivity = 1.5f;
  finger.gamepadSensitivity = 0.5f;
  Step({InputEvent::Mouse(MouseButton::Left, true, 100, 200)});
  auto s = Step({InputEvent::MouseMove(110, 196)});
  EXPECT_EQ(s.position, (engine::Vector2{110, 196}));
  // The mouse moved by 10 and -4 pixels. With the aim sensitivity 2 and the mouse factor 1.5 the
  // turn is 30 and -12, while the position above stays in raw pixels.
  EXPECT_NEAR(s.delta.x, 10 * 2 * 1.5f, 1e-4);
  EXPECT_NEAR(s.delta.y, -4 * 2 * 1.5f, 1e-4);
  // The mouse lets go first, so that the trigger starts a finger of its own in the next step.
  Step({InputEvent::Mouse(MouseButton::Left, false, 110, 196)});
  Step({InputEvent::Gamepad(true), InputEvent::Axis(GamepadAxis::RightTrigger, 1)});
  s = Step({InputEvent::Axis(GamepadAxis::RightX, 1)});
  EXPECT_NEAR(s.delta.x, 600 * kFrame * 2 * 0.5f, 1e-3);
  finger.testersHand = true;
  s = Step();
  EXPECT_NEAR(s.delta.x, 600 * kFrame, 1e-3) << "a tester's hand turns at the base speed";
}

}  // namespace
