// An overlay blocking the game's input: game code sees a player at rest while the events still
// reach the listeners (the UI), and the block's end waits for the next frame.
#include <gtest/gtest.h>

#include "engine/input/input.h"
#include "engine/input/input_system.h"

using namespace engine;
using namespace engine::input;

namespace input_block_test {
namespace {

constexpr float kFrame = 0.02f;

// Everything a game script could react to in one frame.
struct Heard {
  // Watcher::Update and kNothing fill these members by position, so a change to their order has to
  // be made in all three places.
  bool keyG, keyGDown, keyGUp, mouse, mouseUp, padSouth;
  int touches;
  float horizontal, mouseX, stickX;
  bool operator==(const Heard&) const = default;
};
constexpr Heard kNothing{false, false, false, false, false, false, 0, 0, 0, 0};

// Polls the input as a game script would and keeps one entry per frame, so a test can look back at
// earlier frames.
class Watcher : public Behaviour {
 public:
  std::vector<Heard> frames;
  void Update() override {
    frames.push_back({GetKey(KeyCode::G), GetKeyDown(KeyCode::G), GetKeyUp(KeyCode::G), GetMouseButton(0),
                      GetMouseButtonUp(0), Gamepad().Button(GamepadButton::South), TouchCount(),
                      GetAxis("Horizontal"), GetAxis("Mouse X"), Gamepad().leftStick.x});
  }
};

class BlockedInput : public ::testing::Test {
 protected:
  BlockedInput() {
    input.AddListener([this](const InputEvent& e) { listened.push_back(e); });
  }
  void Run(int frames) {
    for (int i = 0; i < frames; ++i) world.Step(kFrame);
  }
  // Needs at least one frame to have run, since back() on an empty vector is undefined.
  const Heard& Last() const { return watcher->frames.back(); }

  // Must stay the first member: the two below are initialised from it, and members are initialised
  // in the order they are declared.
  World world;
  Watcher* watcher = world.CreateObject("Watcher")->AddComponent<Watcher>();
  InputSystem& input = world.GetSystem<InputSystem>();
  std::vector<InputEvent> listened;
};

TEST_F(BlockedInput, GameCodeHearsNoKeyPadOrPointerWhileTheListenersHearEverything) {
  // Gives the pointer a known place before the block begins, to compare with after the blocked
  // move to 160.
  input.Feed(InputEvent::MouseMove(100, 100));
  Run(1);
  input.SetGameInputBlocked(true);
  // Drops the mouse move above, so that the list can be compared with exactly the events fed
  // during the block.
  listened.clear();
  const std::vector<InputEvent> events{InputEvent::KeyEvent(KeyCode::G, true),
                                       InputEvent::KeyEvent(KeyCode::D, true),
                                       InputEvent::Gamepad(true),
                                       InputEvent::Button(GamepadButton::South, true),
                                       InputEvent::Axis(GamepadAxis::LeftX, 0.9f),
                                       InputEvent::MouseMove(160, 100),
                                       InputEvent::Mouse(MouseButton::Left, true, 160, 100)};
  for (const InputEvent& e : events) input.Feed(e);
  Run(3);
  // Looks at each of the last three frames, not just the final one, because a leaked down edge
  // would show in a single frame only.
  for (size_t i = 1; i <= 3; ++i) EXPECT_EQ(watcher->frames[watcher->frames.size() - i], kNothing);
  EXPECT_EQ(MousePosition(), (Vector2{100, 100})) << "the pointer stays where the block found it";
  EXPECT_EQ(listened, events);
  EXPECT_TRUE(input.GameInputBlocked());
}

TEST_F(BlockedInput, AKeyHeldIntoTheBlockIsUnseenDuringItAndStillHeldAfterIt) {
  input.Feed(InputEvent::KeyEvent(KeyCode::G, true));
  Run(1);
  ASSERT_TRUE(Last().keyGDown);
  input.SetGameInputBlocked(true);
  Run(2);
  EXPECT_EQ(Last(), kNothing);
  input.SetGameInputBlocked(false);
  Run(2);
  // The key was not released in the meantime, so it reads as held again. A second down edge would
  // make a game script act twice on one press.
  EXPECT_TRUE(Last().keyG);
  EXPECT_FALSE(Last().keyGDown) << "still the same press";
}

TEST_F(BlockedInput, TheClickThatEndsTheBlockNeverReachesTheGame) {
  // As an overlay's close button does: the release reaches the UI, which lifts the block.
  input.AddListener([this](const InputEvent& e) {
    // Only the release lifts the block; the press that comes before it has to leave the block in
    // place.
    if (e.type == InputEventType::MouseButton && !e.pressed) input.SetGameInputBlocked(false);
  });
  input.SetGameInputBlocked(true);
  input.Feed(InputEvent::Mouse(MouseButton::Left, true, 50, 50));
  Run(1);
  input.Feed(InputEvent::Mouse(MouseButton::Left, false, 50, 50));
  Run(1);
  // The block is lifted while this very release is being handled. If that took effect at once, the
  // game would see mouseUp in this frame.
  EXPECT_EQ(Last(), kNothing) << "the frame of the release";
  Run(1);
  EXPECT_FALSE(input.GameInputBlocked());
  EXPECT_EQ(Last(), kNothing) << "the game resumes with nothing pressed";
  // A fresh press gets through, which shows that the empty frame before it was not just the block
  // still holding.
  input.Feed(InputEvent::KeyEvent(KeyCode::G, true));
  Run(1);
  EXPECT_TRUE(Last().keyGDown);
}

}  // namespace
}  // namespace input_block_test
