/*
 * Feeds lines into the engine's log and checks what the on-screen viewer keeps, draws and filters.
 * The fixture makes a viewer from its template and turns off the echo to stderr for the length of
 * a test. Lines() tells what the viewer has kept, while the text of its lines element tells what
 * it draws once a frame has run, without the levels that are switched off. Other tests make the
 * viewer late, hide, close or destroy it, or log from several threads.
 */
#include "engine/ui/log_viewer.h"

#include <thread>

#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "ui_fixture.h"

using namespace uitest;

namespace {

// The viewer as the debug menu makes it, from its template.
struct LogViewers : UiWorld {
  LogViewer* viewer = nullptr;
  void SetUp() override {
    UiWorld::SetUp();
    log::SetEchoToStderr(false);
    SceneObject* o = world.Instantiate("QuartoFramework/Reporter");
    ASSERT_TRUE(o);
    viewer = o->GetComponent<LogViewer>();
    ASSERT_TRUE(viewer);
  }
  void TearDown() override {
    // The echo is a setting of the whole log, not of this world, so it has to be put back for the
    // tests that follow.
    log::SetEchoToStderr(true);
    UiWorld::TearDown();
  }
  // Counts matching lines among those kept, whether or not a toggle hides them at the moment.
  int Count(const std::string& fragment) const {
    int n = 0;
    for (auto& line : viewer->Lines()) n += line.text.find(fragment) != std::string::npos;
    return n;
  }
  std::string Shown() {
    // The text is refreshed by a frame, so reading it directly after a log call or a toggle would
    // show the old state.
    Frame();
    return viewer->lines->text();
  }
};

}  // namespace

TEST_F(LogViewers, ShowsLinesOfEveryLevelWithTheirLevel) {
  log::Info("probe: one");
  log::Warning("probe: two");
  log::Error("probe: three");
  std::string text = Shown();
  EXPECT_NE(text.find("[info] probe: one"), std::string::npos);
  EXPECT_NE(text.find("[warning] probe: two"), std::string::npos);
  EXPECT_NE(text.find("[error] probe: three"), std::string::npos);
}

TEST_F(LogViewers, TheTogglesFilterEachLevel) {
  log::Info("toggle probe: info");
  log::Warning("toggle probe: warning");
  log::Error("toggle probe: error");
  struct Case {
    Toggle* off;
    const char* hidden;
  } cases[] = {{viewer->info, "toggle probe: info"},
               {viewer->warning, "toggle probe: warning"},
               {viewer->error, "toggle probe: error"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.hidden);
    c.off->SetIsOn(false);
    std::string text = Shown();
    EXPECT_EQ(text.find(c.hidden), std::string::npos);
    for (const Case& other : cases) {
      if (other.off != c.off) {
        EXPECT_NE(text.find(other.hidden), std::string::npos);
      }
    }
    EXPECT_EQ(Count("toggle probe: "), 3) << "filtered lines are kept";
    // Switched on again so that the next round has just one level hidden.
    c.off->SetIsOn(true);
  }
}

TEST_F(LogViewers, AViewerMadeLateStillShowsWhatWasLoggedBeforeIt) {
  log::Warning("probe: before the late viewer");
  SceneObject* late = world.Instantiate("QuartoFramework/Reporter");
  ASSERT_TRUE(late);
  auto lines = late->GetComponent<LogViewer>()->Lines();
  ASSERT_FALSE(lines.empty());
  // The probe must be the last line, so making the viewer may not log anything itself.
  EXPECT_EQ(lines.back().text, "probe: before the late viewer");
  EXPECT_EQ(lines.back().level, log::Level::Warning);
  log::Info("probe: after the late viewer");
  EXPECT_EQ(late->GetComponent<LogViewer>()->Lines().back().text, "probe: after the late viewer");
}

TEST_F(LogViewers, KeepsOnlyTheNewestLines) {
  for (int i = 0; i < 600; ++i) log::Info("probe: " + std::to_string(i));
  auto lines = viewer->Lines();
  ASSERT_EQ(lines.size(), 500u);
  // 600 lines into a limit of 500 push out the oldest 100, numbers 0 to 99.
  EXPECT_EQ(lines.front().text, "probe: 100");
  EXPECT_EQ(lines.back().text, "probe: 599");
  std::string text = Shown();
  EXPECT_NE(text.find("probe: 599"), std::string::npos);
  EXPECT_EQ(text.find("probe: 100\n"), std::string::npos) << "only the newest are drawn";
}

TEST_F(LogViewers, CollectsLinesFromWorkerThreads) {
  std::vector<std::thread> workers;
  for (int t = 0; t < 4; ++t)
    workers.emplace_back([] {
      for (int i = 0; i < 50; ++i) log::Warning("probe: worker");
    });
  // Joined before counting, so no thread is still logging while the lines are read.
  for (auto& w : workers) w.join();
  // Four threads with 50 lines each make 200, below the limit of 500, so a lower count would mean
  // lost lines and not dropped old ones.
  EXPECT_EQ(Count("probe: worker"), 200);
}

TEST_F(LogViewers, TheCloseButtonHidesItAndCallsBackOnce) {
  int closed = 0;
  viewer->Show([&] { ++closed; });
  EXPECT_TRUE(viewer->GetObject().ActiveSelf());
  viewer->close->Press();
  EXPECT_FALSE(viewer->GetObject().ActiveSelf());
  // Closing a viewer that is already closed must not call back a second time.
  viewer->Close();
  EXPECT_EQ(closed, 1);
}

TEST_F(LogViewers, KeepsCollectingWhileHiddenAndStopsOnceDestroyed) {
  viewer->Hide();
  log::Info("probe: hidden");
  // Collecting may not depend on the viewer's object being active, so that reopening it shows what
  // was logged meanwhile.
  EXPECT_EQ(Count("probe: hidden"), 1);
  world.Destroy(&viewer->GetObject());
  // Lets the destruction take effect before the next line is logged.
  Frame();
  log::Info("probe: after");  // must not reach a dead viewer
}
