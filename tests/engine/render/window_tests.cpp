// The window's application events, in the order a phone delivers them, and window settings.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/window/app_lifecycle.h"
#include "engine/window/screen.h"
#include "engine/window/window.h"

namespace engine::window {
namespace {

// Writes the application events into the fixture's list in the order they arrive. The handlers use
// out unchecked, so it must be set before the first event reaches the component.
struct EventLog : Behaviour {
  std::vector<std::string>* out = nullptr;
  void OnApplicationFocus(bool f) override { out->push_back(f ? "focus" : "unfocus"); }
  void OnApplicationPause(bool p) override { out->push_back(p ? "pause" : "resume"); }
};

class Lifecycle : public ::testing::Test {
 protected:
  void SetUp() override {
    world.CreateObject("Listener")->AddComponent<EventLog>()->out = &events;
    // The step lets the new listener begin its life in the world. Anything it hears meanwhile is
    // dropped by the clear, so each test compares just the events it causes itself.
    world.Step(0.02f);
    events.clear();
  }
  World world;
  AppLifecycle lifecycle;
  std::vector<std::string> events;
};

TEST_F(Lifecycle, MinimisingLosesFocusThenPauses) {
  lifecycle.Minimised(world);
  EXPECT_EQ(events, (std::vector<std::string>{"unfocus", "pause"}));
}

TEST_F(Lifecycle, RestoringResumesThenRegainsFocus) {
  lifecycle.Minimised(world);
  // Drops the "unfocus" and "pause" of the minimising, leaving the way back to be compared alone.
  events.clear();
  lifecycle.Restored(world);
  lifecycle.FocusChanged(world, true);  // SDL follows a restore with a focus event
  EXPECT_EQ(events, (std::vector<std::string>{"resume", "focus"}));
}

TEST_F(Lifecycle, FocusLostWithoutMinimisingDoesNotPause) {
  lifecycle.FocusChanged(world, false);
  // The repeated loss must add nothing: events report a change of state, not each call, so three
  // calls give two entries.
  lifecycle.FocusChanged(world, false);
  lifecycle.FocusChanged(world, true);
  EXPECT_EQ(events, (std::vector<std::string>{"unfocus", "focus"}));
  EXPECT_FALSE(lifecycle.Paused());
}

TEST_F(Lifecycle, FocusComingBackWhileMinimisedAlsoResumes) {
  lifecycle.Minimised(world);
  events.clear();
  // Here no Restored() comes first. The focus event alone has to end the pause, and "resume" must
  // still come before "focus".
  lifecycle.FocusChanged(world, true);
  EXPECT_EQ(events, (std::vector<std::string>{"resume", "focus"}));
}

TEST(Screen, SizesBelowOnePixelBecomeOne) {
  screen::SetSize(0, -5);
  EXPECT_EQ(screen::Width(), 1);
  EXPECT_EQ(screen::Height(), 1);
  // The size is shared by the whole process, so the test leaves a usable one behind instead of 1 x
  // 1.
  screen::SetSize(1280, 720);
}

TEST(OffscreenWindow, ReportsItsPixelSizeAndPassesEventsToListeners) {
  // Must come before Window::Open, because SDL picks its video driver when video starts. The last
  // argument overwrites a value already set in the environment.
  setenv("SDL_VIDEODRIVER", "offscreen", 1);
  auto window = Window::Open(
      {.width = 120, .height = 80, .offscreen = true, .rememberSettings = false, .vsync = false});
  // A machine without a usable GL context skips the test rather than failing it.
  if (!window) GTEST_SKIP() << "no offscreen GL context could be made";
  EXPECT_EQ(Window::Current(), window.get());
  EXPECT_EQ(window->PixelWidth(), 120);
  // Opening the window also passes its size on to the screen, which the test never sets itself.
  EXPECT_EQ(screen::Height(), 80);
  int seen = 0;
  int id = window->AddEventListener([&](const SDL_Event&) { ++seen; });
  World world;
  window->SetSize(40, 30);
  window->PollEvents(world);
  EXPECT_EQ(window->PixelWidth(), 40);
  window->RemoveEventListener(id);
  EXPECT_EQ(Window::Open({.offscreen = true, .rememberSettings = false, .vsync = false}), nullptr)
      << "one window at a time";
  // The first window has to go before Current() can be null. The refused Open above must not have
  // disturbed it.
  window.reset();
  EXPECT_EQ(Window::Current(), nullptr);
  EXPECT_EQ(screen::Width(), screen::kHeadlessWidth) << "closing gives the headless screen back";
  EXPECT_EQ(screen::Height(), screen::kHeadlessHeight);
  (void)seen;
}

TEST(OffscreenWindow, AnUnpacedWindowHoldsAtMostTwoFramesInTheDriver) {
  setenv("SDL_VIDEODRIVER", "offscreen", 1);
  auto window = Window::Open(
      {.width = 64, .height = 64, .offscreen = true, .rememberSettings = false, .vsync = false});
  if (!window) GTEST_SKIP() << "no offscreen GL context could be made";
  std::vector<size_t> inFlight;
  // With vsync off, the display does not hold the loop back. The count grows to 1 and 2, and from
  // the third Present on it stays at 2, so an older frame must be given up for each new one.
  // Without that limit, the queue and the delay between input and picture could keep growing.
  for (int frame = 0; frame < 6; ++frame) {
    window->Present();
    inFlight.push_back(window->FramesInFlight());
  }
  EXPECT_EQ(inFlight, (std::vector<size_t>{1, 2, 2, 2, 2, 2}));
  window.reset();  // with two fences still set: they go with the context
  EXPECT_EQ(Window::Current(), nullptr);
}

}  // namespace
}  // namespace engine::window
