// Game code called from the UI and the input never ends the frame: each throwing call ends
// alone, logged with its owner, and the game goes on.
#include <stdexcept>

#include "engine/core/log.h"
#include "engine/input/input_system.h"
#include "engine/ui/button.h"
#include "engine/tween/tween.h"
#include "engine/ui/slider.h"
#include "ui_fixture.h"

using namespace uitest;

namespace {

// Game code behind the play button: a method wired in content that throws, a pointer handler
// that throws, and a frame counter that shows the game still runs.
class PlayPanel : public Behaviour, public IPointerClickHandler {
 public:
  int frames = 0;
  int clicksSeen = 0;
  // Exposes StartStage by name, which is how the MethodCall in the click test refers to it.
  static void Describe(FieldList<PlayPanel>& f) { f.Method("StartStage", &PlayPanel::StartStage); }
  void StartStage() { throw std::runtime_error("stage table missing"); }
  void OnPointerClick(const PointerEvent&) override {
    // Counted before the throw, so the test can tell that the handler was really entered.
    ++clicksSeen;
    throw std::logic_error("panel not ready");
  }
  void Update() override { ++frames; }
};
ENGINE_REGISTER_COMPONENT(PlayPanel);

struct GuardedCallbacks : UiWorld {
  engine::input::InputSystem& input = world.GetSystem<engine::input::InputSystem>();
  // The middle of the 1280 by 720 screen, where the elements placed with Centred lie.
  const Vector2 kCentre{640, 360};

  // Presses and releases in separate frames, as a real click would arrive. It runs two frames
  // itself, which the frame count in the click test includes.
  void ClickThroughTheInput() {
    using engine::input::InputEvent;
    using engine::input::MouseButton;
    input.Feed(InputEvent::MouseMove(kCentre.x, kCentre.y));
    input.Feed(InputEvent::Mouse(MouseButton::Left, true, kCentre.x, kCentre.y));
    Frame();
    input.Feed(InputEvent::Mouse(MouseButton::Left, false, kCentre.x, kCentre.y));
    Frame();
  }
};

}  // namespace

TEST_F(GuardedCallbacks, AThrowingClickHandlerLeavesTheGameRunning) {
  // Created before anything can throw, so that the messages logged during the click are caught.
  log::Capture capture;
  SceneObject* play = Element("Play", Centred({400, 200}));
  play->AddComponent<Image>();
  auto* panel = play->AddComponent<PlayPanel>();
  auto* button = play->AddComponent<Button>();
  int laterListener = 0;
  // Added ahead of the counting listener, so that the counter proves the list goes on after an
  // exception.
  button->onClick.AddListener([] { throw std::runtime_error("no save loaded"); });
  button->onClick.AddListener([&] { ++laterListener; });
  MethodCall call;
  call.target = play;
  call.component = "PlayPanel";
  call.method = "StartStage";
  // The same failing call twice: a second log entry shows that the first failure did not cut the
  // list short.
  button->onClickCalls = {call, call};
  Frame();

  ASSERT_NO_THROW(ClickThroughTheInput());
  Frame();

  EXPECT_EQ(laterListener, 1) << "the listener after the throwing one still ran";
  EXPECT_EQ(panel->clicksSeen, 1);
  // One frame before the click, two inside it and one after. An exception that left a frame early
  // could have skipped the panel's Update.
  EXPECT_EQ(panel->frames, 4) << "every frame ran whole";
  EXPECT_TRUE(capture.Contains(log::Level::Error, "Button on \"Play\": exception in onClick (no save loaded)"));
  EXPECT_EQ(capture.Count("PlayPanel on \"Play\": exception in StartStage (stage table missing)"), 2)
      << "each content call ends alone";
  EXPECT_TRUE(capture.Contains("PlayPanel on \"Play\": exception in OnPointerClick (panel not ready)"));
}

TEST_F(GuardedCallbacks, AThrowingSliderListenerAndInputListenerEndOnlyTheirOwnCall) {
  log::Capture capture;
  auto* slider = Element("Volume", Centred({400, 100}))->AddComponent<Slider>();
  // Starts at a value that the test never sets, so 0.75 can only come from the listener.
  float shown = -1;
  slider->onValueChanged.AddListener([](float) { throw std::runtime_error("mixer gone"); });
  slider->onValueChanged.AddListener([&](float v) { shown = v; });
  int heard = 0;
  // The name given here is what the log reports as the owner, since a bare lambda belongs to no
  // behaviour.
  input.AddListener([](const engine::input::InputEvent&) { throw std::runtime_error("recorder full"); }, "replay recorder");
  input.AddListener([&](const engine::input::InputEvent&) { ++heard; });

  slider->SetValue(0.75f);
  // A single event is fed, so the second listener must hear exactly one although the first one
  // throws.
  input.Feed(engine::input::InputEvent::MouseMove(10, 10));
  ASSERT_NO_THROW(Frame());

  EXPECT_FLOAT_EQ(shown, 0.75f);
  EXPECT_EQ(heard, 1);
  EXPECT_TRUE(capture.Contains("Slider on \"Volume\": exception in onValueChanged (mixer gone)"));
  EXPECT_TRUE(capture.Contains("replay recorder: exception in an input listener (recorder full)"));
}

namespace {

// A countdown that breaks: its routine and its tween's completion throw.
class Countdown : public Behaviour {
 public:
  void Start() override {
    StartRoutine(Tick());
    // The tween names no target and its getter and setter touch nothing, so the owner in the log
    // must come from the behaviour that was running when it was started.
    tween::To<float>([] { return 0.0f; }, [](float) {}, 1, 0.1f)->OnComplete([] {
      throw std::runtime_error("no clock face");
    });
  }
  Routine Tick() {
    // The throw comes after the wait, so it happens while the routine is being resumed and not
    // within Start.
    co_await WaitSeconds{0.05f};
    throw std::runtime_error("tick failed");
  }
};

}  // namespace

TEST_F(GuardedCallbacks, AThrowingRoutineOrTweenIsLoggedWithTheBehaviourThatOwnsIt) {
  log::Capture capture;
  world.CreateObject("Clock")->AddComponent<Countdown>();
  // Ten frames are 0.2 s, enough for both the routine's 0.05 s wait and the tween's 0.1 s to end.
  ASSERT_NO_THROW(for (int i = 0; i < 10; ++i) Frame());
  EXPECT_TRUE(capture.Contains("Countdown on \"Clock\": exception in a routine, which ends (tick failed)"));
  EXPECT_TRUE(capture.Contains("Countdown on \"Clock\": exception in a tween's callback (no clock face)"));
}
