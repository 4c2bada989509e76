/*
 * Checks that input events reach game code in the right frame, and that input scripts survive
 * being saved, loaded and replayed. A world is stepped by a fixed frame time while a component in
 * it stores what game code reads in each Update, so a test can examine a single frame by its
 * index. Events enter either live through Feed or timed through PlayScript, and are expected to
 * show only once the world has stepped. The recording tests capture a live run, play it back in a
 * second world and compare both frame lists, while the script tests send events through text and
 * match the errors for malformed input.
 */
#include "engine/input/input_system.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "engine/core/log.h"
#include "engine/input/input.h"

using namespace engine;
using namespace engine::input;

namespace {

// Script times in these tests are multiples of this step, and frame i is the one that ends at (i +
// 1) * 0.02 s: an event at 0.04 is expected in frames[1].
constexpr float kFrame = 0.02f;

// What a game script sees in one frame.
struct Seen {
  int touches;
  TouchPhase phase;
  Vector2 position, delta;
  bool held, down, up, keyG;
  float mouseX, horizontal;
  // Replays are compared with this member by member, floats included and with no tolerance, so a
  // field added to Seen is checked by the replay tests as well.
  bool operator==(const Seen&) const = default;
};

// Reads the input in Update, like game code, frame by frame.
class Watcher : public Behaviour {
 public:
  std::vector<Seen> frames;
  void Update() override {
    // Read even when no finger is down; the touch count stored beside it tells whether the phase
    // and position mean anything.
    Touch t = GetTouch(0);
    frames.push_back({TouchCount(), t.phase, t.position, t.deltaPosition, GetMouseButton(0),
                      GetMouseButtonDown(0), GetMouseButtonUp(0), GetKeyDown(KeyCode::G), GetAxis("Mouse X"),
                      GetAxis("Horizontal")});
  }
};

struct WatchedWorld {
  World world;
  // Members are initialised in the order they are declared, so world must stay above the two that
  // are made from it. The pointer is of use only while the world lives.
  Watcher* watcher = world.CreateObject("Watcher")->AddComponent<Watcher>();
  InputSystem& input = world.GetSystem<InputSystem>();
  void Run(int frames) {
    for (int i = 0; i < frames; ++i) world.Step(kFrame);
  }
};

TEST(InputSystem, ScriptedTapReachesTheGameAsTouchAndMouseButton) {
  // The tutorial: a script of timed events drives the same path as the player's mouse.
  WatchedWorld w;
  InputScript script;
  script.At(0.04, InputEvent::MouseMove(200, 300))
      .At(0.06, InputEvent::Mouse(MouseButton::Left, true, 200, 300))
      .At(0.08, InputEvent::MouseMove(230, 300))
      .At(0.10, InputEvent::Mouse(MouseButton::Left, false, 230, 300));
  // The script's clock starts here, before the first step, which is why the frame indices below
  // follow directly from the event times.
  w.input.PlayScript(script);
  w.Run(6);
  const std::vector<Seen>& f = w.watcher->frames;
  ASSERT_EQ(f.size(), 6u);
  EXPECT_EQ(f[1].touches, 0);  // t = 0.04: moved, no finger
  EXPECT_EQ(f[2].phase, TouchPhase::Began);
  EXPECT_TRUE(f[2].down && f[2].held);
  EXPECT_EQ(f[3].phase, TouchPhase::Moved);
  EXPECT_EQ(f[3].delta, (Vector2{30, 0}));
  // The mouse axis is a tenth of the movement in pixels: 230 - 200 = 30 pixels gives 3.
  EXPECT_FLOAT_EQ(f[3].mouseX, 3);
  EXPECT_EQ(f[4].phase, TouchPhase::Ended);
  EXPECT_TRUE(f[4].up && !f[4].held);
  EXPECT_EQ(f[5].touches, 0);
  // The last event was at 0.10 and six frames reach 0.12, so the script has run out.
  EXPECT_FALSE(w.input.ScriptPlaying());
}

TEST(InputSystem, LiveEventsArriveInTheNextFrame) {
  WatchedWorld w;
  w.Run(1);
  w.input.Feed(InputEvent::KeyEvent(KeyCode::G, true));
  EXPECT_FALSE(GetKey(KeyCode::G));  // not before the input phase
  w.Run(2);
  // keyG comes from GetKeyDown, so it holds for the frame of the press alone: frames[1] is the
  // first after Feed, and frames[2] reads false although no release was ever fed.
  EXPECT_TRUE(w.watcher->frames[1].keyG);
  EXPECT_FALSE(w.watcher->frames[2].keyG);
}

TEST(InputSystem, PlayingScriptShutsOutLiveInput) {
  WatchedWorld w;
  // Two frames reach only 0.04 s, well before the press at 0.1, so the script is still playing
  // when the live mouse press is fed.
  w.input.PlayScript(InputScript().Press(0.1, KeyCode::G));
  w.input.Feed(InputEvent::Mouse(MouseButton::Left, true, 1, 1));
  w.Run(2);
  EXPECT_EQ(w.watcher->frames.back().touches, 0);
}

TEST(InputSystem, FocusLossReleasesHeldControls) {
  WatchedWorld w;
  w.input.Feed(InputEvent::Mouse(MouseButton::Left, true, 5, 5));
  w.Run(1);
  // No release event is fed: the button-up seen in the next frame can only come from this call.
  w.input.ReleaseAll();
  w.Run(1);
  EXPECT_TRUE(w.watcher->frames.back().up);
}

// A played run: keys, finger drags, a tap inside one frame and a gamepad, fed live between frames.
void PlayRun(WatchedWorld& w) {
  // Each inner list is fed before one step. The empty one gives a frame with the finger held
  // still, and the lists with a press and release of the same control test changes that fall
  // within a single frame. The eight lists and the four idle frames after them make twelve frames.
  std::vector<std::vector<InputEvent>> between = {
      {InputEvent::MouseMove(10, 10)},
      {InputEvent::Mouse(MouseButton::Left, true, 10, 10)},
      {InputEvent::MouseMove(20, 15), InputEvent::MouseMove(40, 25)},
      {},
      {InputEvent::KeyEvent(KeyCode::D, true), InputEvent::KeyEvent(KeyCode::G, true),
       InputEvent::KeyEvent(KeyCode::G, false)},
      {InputEvent::Mouse(MouseButton::Left, false, 40, 25),
       InputEvent::Mouse(MouseButton::Left, true, 41, 25),
       InputEvent::Mouse(MouseButton::Left, false, 41, 25)},
      {InputEvent::Gamepad(true), InputEvent::Axis(GamepadAxis::LeftX, -0.9f)},
      {InputEvent::KeyEvent(KeyCode::D, false)},
  };
  for (const auto& events : between) {
    for (const InputEvent& e : events) w.input.Feed(e);
    w.Run(1);
  }
  w.Run(4);  // deferred releases drain
}

TEST(InputSystem, ReplayOfARecordingSeesTheSameInputFrameByFrame) {
  WatchedWorld recorded;
  recorded.input.StartRecording();
  PlayRun(recorded);
  InputScript recording = recorded.input.StopRecording();
  // Stops here on an empty recording, which would otherwise show up only as a confusing difference
  // between the frame lists.
  ASSERT_FALSE(recording.Empty());

  WatchedWorld replayed;
  replayed.input.PlayScript(recording);
  // Runs exactly as many frames as were recorded, since vectors of different lengths never compare
  // equal.
  replayed.Run(static_cast<int>(recorded.watcher->frames.size()));
  EXPECT_EQ(replayed.watcher->frames, recorded.watcher->frames);
}

TEST(InputSystem, RecordingWrittenToAFileReplaysTheSame) {
  // mkdtemp overwrites the six X's in place and returns a pointer into the same buffer, so the
  // pattern has to be a modifiable string that is still alive when dir is built from it.
  std::string pattern = (std::filesystem::temp_directory_path() / "hunter-input-XXXXXX").string();
  std::filesystem::path dir = ::mkdtemp(pattern.data());
  std::filesystem::path file = dir / "run.json";
  std::vector<Seen> original;
  {
    WatchedWorld recorded;
    recorded.input.StartRecording(file);
    PlayRun(recorded);
    // Copied out now because the watcher goes away with its world at the end of this block.
    original = recorded.watcher->frames;
  }  // the world's end writes the file
  std::optional<InputScript> loaded = InputScript::Load(file);
  ASSERT_TRUE(loaded);
  WatchedWorld replayed;
  replayed.input.PlayScript(*loaded);
  replayed.Run(static_cast<int>(original.size()));
  EXPECT_EQ(replayed.watcher->frames, original);
  std::filesystem::remove_all(dir);
}

TEST(InputSystem, ARecordingKeepsTheRunsSeedAndLengthAndItsReplayLastsAsLong) {
  WatchedWorld recorded;
  recorded.input.StartRecording({}, 12345u);
  recorded.input.Feed(InputEvent::Mouse(MouseButton::Left, true, 5, 5));
  recorded.Run(1);
  recorded.input.Feed(InputEvent::Mouse(MouseButton::Left, false, 5, 5));
  // 1 + 99 frames of 0.02 s make 2.0 s, while the release was fed before the second frame. A
  // length taken from the last event would therefore be about 0.04 s.
  recorded.Run(99);  // two seconds in all, the last ones with no input
  InputScript recording = recorded.input.StopRecording();
  EXPECT_EQ(recording.seed, 12345u);
  EXPECT_NEAR(recording.length, 2.0, 1e-3);
  EXPECT_NEAR(recording.Duration(), 2.0, 1e-3) << "not the last event's time";

  WatchedWorld replayed;
  replayed.input.PlayScript(recording);
  // 95 frames reach 1.9 s, long after the last event but still inside the recorded length.
  replayed.Run(95);
  EXPECT_TRUE(replayed.input.ScriptPlaying()) << "the recorded run still had the keys";
  replayed.input.Feed(InputEvent::KeyEvent(KeyCode::G, true));
  replayed.Run(1);
  EXPECT_FALSE(replayed.watcher->frames.back().keyG) << "so live input stays out";
  // 95 + 1 + 6 = 102 frames reach 2.04 s, just past the recorded 2.0 s.
  replayed.Run(6);
  EXPECT_FALSE(replayed.input.ScriptPlaying());
}

TEST(InputSystem, UnknownAxisAndMissingTouchAreLoggedOnce) {
  WatchedWorld w;
  log::Capture log;
  w.Run(1);
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(GetAxis("Fire1"), 0);
    // Index 2 keeps this message apart from anything caused by the Watcher, which reads touch 0.
    EXPECT_EQ(GetTouch(2).phase, TouchPhase::Canceled);
  }
  EXPECT_EQ(log.Count("input: unknown axis (Fire1)"), 1);
  EXPECT_EQ(log.Count("input: no touch (2)"), 1);
}

TEST(InputScriptText, RoundTripsEveryKindOfEvent) {
  InputScript script;
  script.At(0, InputEvent::MouseMove(1.5f, 2))
      .At(0.02, InputEvent::Mouse(MouseButton::Right, true, 3, 4))
      .At(0.04, InputEvent::Wheel(-1, 0.5f))
      .At(0.06, InputEvent::KeyEvent(KeyCode::KeypadPlus, true))
      .At(0.08, InputEvent::Axis(GamepadAxis::RightY, -0.25f))
      .At(0.10, InputEvent::Button(GamepadButton::RightShoulder, true))
      .At(0.12, InputEvent::Gamepad(false))
      .At(0.14, InputEvent::Composing("lie", 3))
      .At(0.16, InputEvent::Typed("猎人"))
      .At(0.18, InputEvent::Editing(EditKey::Backspace));
  std::string error;
  std::optional<InputScript> back = InputScript::Parse(script.ToText(), error);
  ASSERT_TRUE(back) << error;
  EXPECT_EQ(*back, script);
  script.length = 3.5;
  // Above 2147483647, the largest signed 32-bit value, so the seed must stay unsigned all the way
  // through the text.
  script.seed = 4000000000u;
  back = InputScript::Parse(script.ToText(), error);
  ASSERT_TRUE(back) << error;
  EXPECT_EQ(*back, script) << "with the recording's length and seed";
}

struct BadScript {
  const char* text;
  // Only a part of the error message, looked up with find, so the wording around it may change
  // freely.
  const char* reason;
};

class InputScriptErrors : public ::testing::TestWithParam<BadScript> {};

TEST_P(InputScriptErrors, AreRefusedWithTheReason) {
  std::string error;
  EXPECT_FALSE(InputScript::Parse(GetParam().text, error));
  EXPECT_NE(error.find(GetParam().reason), std::string::npos) << error;
}

// Each text has one thing wrong, so the reason expected is the only one that applies. The seed
// 4294967296 is 2^32, one more than an unsigned 32-bit number can hold.
INSTANTIATE_TEST_SUITE_P(
    Texts, InputScriptErrors,
    ::testing::Values(BadScript{"{", "not JSON"}, BadScript{"[]", "no \"events\""},
                      BadScript{R"({"events": [{"t": 0, "type": "jump"}]})", "event 0: unknown event type"},
                      BadScript{R"({"events": [{"t": 0, "type": "key", "key": "Nope", "pressed": true}]})",
                                "\"key\" must name a key"},
                      BadScript{R"({"events": [{"type": "wheel", "y": 1}]})", "\"t\" must be seconds"},
                      BadScript{R"({"events": [{"t": 0, "type": "mouseButton", "button": 9, "pressed": true,
                                    "x": 0, "y": 0}]})",
                                "\"button\" must be a whole number below 5"},
                      BadScript{R"({"events": [], "length": -1})", "\"length\" must be seconds"},
                      BadScript{R"({"events": [], "seed": 4294967296})", "\"seed\" must be a whole number"},
                      BadScript{R"({"events": [{"t": 0, "type": "edit", "key": "G"}]})", "must name an editing key"},
                      BadScript{R"({"events": [{"t": 0, "type": "text", "text": 5}]})", "\"text\" must be a string"}));

}  // namespace
