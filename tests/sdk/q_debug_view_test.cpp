// The debug menu as a tester uses it: every step is a click or a drag of the mouse on the
// drawn widgets, delivered through the input system.

#include "sdk/debug/q_debug_view.h"

#include <gtest/gtest.h>

#include "engine/core/scene.h"
#include "engine/ui/button.h"
#include "engine/ui/log_viewer.h"
#include "engine/ui/text.h"
#include "player_pointer.h"
#include "sdk/debug/q_debug.h"
#include "sdk/tracking/q_attribution_mgr.h"
#include "sdk_test_env.h"

namespace {

using Quarto::DebugMenu;
using Quarto::QDebug;

// Runs the debug menu over a bare root. The helpers go through QDebug::View(), so a test calls
// Open before it looks up or clicks a widget.
class DebugMenuScreen : public ::testing::Test {
 protected:
  DebugMenuScreen() {
    root = env.World().CreateObject("SDK")->AddComponent<sdk_test::BareRoot>();
    root->AttrMgr = std::make_unique<Quarto::QAttributionMgr>();
    QDebug::Init(*root);
  }
  // Opens the menu's button on the screen, as an id report from a test device does.
  Quarto::QDebugView& Open() {
    // The short run gives the widgets their places; without it a click would have no settled
    // position to aim at.
    QDebug::InitDebugMenu(*root);
    env.Run(0.04f);  // laid out
    return *QDebug::View();
  }
  engine::SceneObject& Named(const char* name) {
    engine::SceneObject* found = QDebug::View()->GetObject().FindDescendant(name);
    EXPECT_NE(found, nullptr) << name;
    return *found;
  }
  // Relies on the caption's Text being on the button's first child.
  static std::string Label(const engine::SceneObject* button) {
    return button->Child(0)->GetComponent<engine::ui::Text>()->text();
  }
  // Entries are numbered from 0 in the order of Captions(). A failed ASSERT returns from this
  // helper only, so the calling test goes on without the click.
  void ClickEntry(int index) {
    engine::SceneObject* button = QDebug::View()->EntryButton(index);
    ASSERT_NE(button, nullptr) << "entry " << index;
    sdk_test::Click(env, *button);
  }

  sdk_test::Env env;
  Quarto::QSDKBehaviour* root;
};

TEST_F(DebugMenuScreen, TheButtonOpensAPanelWithOneDrawnButtonPerEntryAndClosesIt) {
  bool on = false;
  // The callback reads the value after the flip, so the first click on a switch that starts false
  // sets `on` to true.
  QDebug::RegistDebugMenu(
      {DebugMenu::Switch("激励免广告", false, [&](DebugMenu& e) { on = e.SwitchValue(); })});
  Quarto::QDebugView& view = Open();
  EXPECT_TRUE(Named("BtnDebug").ActiveInHierarchy());
  EXPECT_FALSE(view.ContentShown());

  sdk_test::Click(env, Named("BtnDebug"));
  ASSERT_TRUE(view.ContentShown());
  EXPECT_EQ(Named("biName").GetComponent<engine::ui::Text>()->text(), "Hunter QA");
  // Registered entries come before the built-in ones, and a switch's caption carries its state
  // after a colon. Here the built-in entries therefore start at index 1; in the tests that
  // register nothing they start at 0.
  const std::vector<std::string> expected = {"激励免广告:False", "日志开关", "清空存档", "设备id"};
  ASSERT_EQ(view.Captions(), expected);
  for (int i = 0; i < 4; ++i) {
    ASSERT_TRUE(view.EntryButton(i) && view.EntryButton(i)->ActiveInHierarchy());
    EXPECT_EQ(Label(view.EntryButton(i)), expected[i]);
  }

  ClickEntry(0);
  EXPECT_TRUE(on);
  EXPECT_EQ(Label(view.EntryButton(0)), "激励免广告:True");
  ClickEntry(0);
  EXPECT_FALSE(on);
  EXPECT_EQ(Label(view.EntryButton(0)), "激励免广告:False");

  // The panel's buttons are made at the first opening. Closing and reopening it does not rebuild
  // them, so the count stays 4 and index 4 yields null.
  QDebug::RegistDebugMenu({DebugMenu::Button("late", {})});
  sdk_test::Click(env, Named("BtnDebug"));
  EXPECT_FALSE(view.ContentShown());
  sdk_test::Click(env, Named("BtnDebug"));
  EXPECT_TRUE(view.ContentShown());
  EXPECT_EQ(view.Captions().size(), 4u) << "an entry registered after the first opening gets no button";
  EXPECT_EQ(view.EntryButton(4), nullptr);
}

TEST_F(DebugMenuScreen, WipingTheStoredSettingsAsksFirst) {
  // A stored value to lose: it must survive the first click, which only turns the caption into a
  // question, and be gone after the second, which also restores the caption.
  env.Prefs().SetInt("QSDKAd_IsRVPass", 1);
  Open();
  sdk_test::Click(env, Named("BtnDebug"));
  ClickEntry(1);  // 清空存档
  EXPECT_EQ(env.Prefs().GetInt("QSDKAd_IsRVPass"), 1);
  EXPECT_EQ(Label(QDebug::View()->EntryButton(1)), "确认清空存档?");
  ClickEntry(1);
  EXPECT_FALSE(env.Prefs().HasKey("QSDKAd_IsRVPass"));
  EXPECT_EQ(Label(QDebug::View()->EntryButton(1)), "清空存档");
}

TEST_F(DebugMenuScreen, TheDeviceIdEntryShowsTheIdSetAndGrowsToHoldIt) {
  // Two kinds of id are set so that the entry has a set of several lines to show rather than a
  // single one.
  root->AttrMgr->DeviceId.UpdateId(Quarto::QIdEnum::USERID, "u-42");
  root->AttrMgr->DeviceId.UpdateId(Quarto::QIdEnum::DEVICEID, "d-7");
  Open();
  sdk_test::Click(env, Named("BtnDebug"));
  engine::SceneObject* entry = QDebug::View()->EntryButton(2);
  // Taken before the click, because the click replaces the caption and with it the height the
  // button needs.
  const float before = entry->GetComponent<engine::ui::RectTransform>()->Size().y;
  engine::log::Capture log;
  ClickEntry(2);
  const std::string label = Label(entry);
  EXPECT_NE(label.find("\"userid\": \"u-42\""), std::string::npos) << label;
  // The same ids also go to the log, at error level.
  EXPECT_TRUE(log.Contains(engine::log::Level::Error, "u-42"));
  EXPECT_GT(entry->GetComponent<engine::ui::RectTransform>()->Size().y, before)
      << "every line of the set shows";
}

TEST_F(DebugMenuScreen, TheDebugButtonFollowsTheDragAndADragIsNoClick) {
  Open();
  engine::SceneObject& button = Named("BtnDebug");
  // Both centres are measured on screen, so the check compares the button's real movement with the
  // pointer's: 300 right and 150 down, give or take 1.5.
  const engine::Vector2 start = sdk_test::CentreOf(button);
  sdk_test::Drag(env, button, {300, -150});
  const engine::Vector2 end = sdk_test::CentreOf(button);
  EXPECT_NEAR(end.x - start.x, 300, 1.5f);
  EXPECT_NEAR(end.y - start.y, -150, 1.5f);
  EXPECT_FALSE(QDebug::View()->ContentShown()) << "the drag did not open the panel";
  sdk_test::Click(env, button);
  EXPECT_TRUE(QDebug::View()->ContentShown()) << "the button still answers where it was left";
}

TEST_F(DebugMenuScreen, TheLogViewerShowsTheStartUpAndItsCloseButtonTakesTheMaskDown) {
  // Written before the menu or a viewer is opened, so finding this line in the viewer later proves
  // that it also shows what was logged earlier.
  engine::log::Info("probe: logged at start-up, long before the viewer");
  Open();
  sdk_test::Click(env, Named("BtnDebug"));
  ClickEntry(0);  // 日志开关
  engine::ui::LogViewer* viewer = QDebug::View()->LogViewer();
  ASSERT_NE(viewer, nullptr);
  EXPECT_TRUE(viewer->GetObject().ActiveInHierarchy());
  EXPECT_TRUE(QDebug::View()->MaskShown());
  EXPECT_EQ(viewer->GetObject().Parent()->Name(), "Sacrificial Lamb");
  EXPECT_NE(viewer->lines->text().find("probe: logged at start-up"), std::string::npos);

  // Closing must do two things: hide the viewer and, through its callback, take down the mask
  // behind it.
  sdk_test::Click(env, viewer->close->GetObject());
  EXPECT_FALSE(viewer->GetObject().ActiveInHierarchy());
  EXPECT_FALSE(QDebug::View()->MaskShown()) << "closed through its callback";

  ClickEntry(0);  // the same viewer again
  // The same pointer as before shows that the viewer was only hidden by its close button and is
  // reused, not made a second time.
  EXPECT_EQ(QDebug::View()->LogViewer(), viewer);
  EXPECT_TRUE(viewer->GetObject().ActiveInHierarchy());
  EXPECT_TRUE(QDebug::View()->MaskShown());
}

TEST_F(DebugMenuScreen, AViewerTheSceneHoldsIsMovedUnderTheHolderAndUsed) {
  // Gives the viewer an ordinary scene to live in; the assertion below makes sure it does not
  // start out in the persistent one, or the later move would prove nothing.
  env.World().CreateScene("Main");
  engine::SceneObject* own = env.World().Instantiate(Quarto::QDebugView::kLogViewerTemplate);
  ASSERT_NE(own, nullptr);
  ASSERT_FALSE(own->GetScene()->IsPersistent());
  // Switched off, so the test also covers that an inactive viewer is found and that the click
  // activates it.
  own->SetActive(false);
  Open();
  sdk_test::Click(env, Named("BtnDebug"));
  ClickEntry(0);
  ASSERT_EQ(QDebug::View()->LogViewer(), own->GetComponent<engine::ui::LogViewer>());
  EXPECT_EQ(own->Parent()->Name(), "Sacrificial Lamb");
  // Hanging it under the holder also moves it to the persistent scene.
  EXPECT_TRUE(own->GetScene()->IsPersistent());
  EXPECT_TRUE(own->ActiveInHierarchy());
}

}  // namespace
