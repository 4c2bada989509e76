/*
 * Checks how the panel manager orders its stack and its lifecycle calls. Panels are pushed by kind
 * and popped by object name, and the probe panels write each created, enter, pause, resume, exit
 * and autopop into one shared Journal, which the tests compare as an exact sequence. The Journal
 * is cleared after the setup pushes where only the later calls matter. Besides the stack, the
 * tests cover tips, taps on the backdrop, unusable templates and a scene without a panel layer.
 */
#include "core/ui/ui_manager.h"

#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "panel_fixture.h"

namespace core::paneltest {

ENGINE_REGISTER_COMPONENT(ProbePanel);

namespace {

using Calls = std::vector<std::string>;

class PanelStack : public PanelWorld {
 protected:
  void SetUp() override { layer_ = MakePanelLayer(); }
  engine::SceneObject* layer_ = nullptr;
};

TEST_F(PanelStack, TheFailPanelOverTheHudPausesItAndClosingTheFailPanelResumesIt) {
  Panels().PushPanel(UIPanelType::BattlePanel);
  Panels().PushPanel(UIPanelType::FailPanel);
  UIBase* fail = Panels().GetUI(UIPanelType::FailPanel);
  ASSERT_NE(fail, nullptr);
  EXPECT_EQ(Panels().Top(), fail);
  EXPECT_EQ(fail->GetObject().Name(), "FailPanel(Clone)");
  EXPECT_EQ(fail->GetObject().Parent(), layer_);
  EXPECT_EQ(layer_->Children().back(), &fail->GetObject());
  // The order matters: the HUD is paused before the new panel is even created, and a new panel is
  // created before it is entered.
  EXPECT_EQ(Journal(),
            (Calls{"BattlePanel(Clone):created", "BattlePanel(Clone):enter", "BattlePanel(Clone):pause",
                   "FailPanel(Clone):created", "FailPanel(Clone):enter"}));

  Journal().clear();
  Panels().PopPanel("FailPanel(Clone)");
  EXPECT_EQ(Journal(), (Calls{"FailPanel(Clone):exit", "BattlePanel(Clone):resume"}));
  EXPECT_EQ(Panels().Top(), Panels().GetUI(UIPanelType::BattlePanel));
}

TEST_F(PanelStack, PoppingANameThatIsNotOnTopChangesNothing) {
  Panels().PopPanel("BattlePanel(Clone)");  // empty stack
  Panels().PushPanel(UIPanelType::BattlePanel);
  Panels().PushPanel(UIPanelType::FailPanel);
  Journal().clear();
  // The four names are a panel lower in the stack, the top panel without its "(Clone)" suffix, a
  // panel that was never pushed, and an empty name. A pop needs the exact object name of the top
  // panel.
  for (const char* name : {"BattlePanel(Clone)", "FailPanel", "SuccessPanel(Clone)", ""}) {
    Panels().PopPanel(name);
    EXPECT_EQ(Panels().Stack().size(), 2u) << name;
  }
  EXPECT_TRUE(Journal().empty());
  EXPECT_EQ(Panels().Top(), Panels().GetUI(UIPanelType::FailPanel));
}

TEST_F(PanelStack, GetUIIsEmptyBeforeTheFirstPushAndThenAlwaysTheSamePanel) {
  EXPECT_EQ(Panels().GetUI(UIPanelType::BattlePanel), nullptr);
  Panels().PushPanel(UIPanelType::BattlePanel);
  UIBase* first = Panels().GetUI(UIPanelType::BattlePanel);
  ASSERT_NE(first, nullptr);
  Panels().PopPanel("BattlePanel(Clone)");
  // Lets the closing animation end, so the second push meets a panel that is fully closed and
  // still has to reuse it.
  Run(0.3f);
  Panels().PushPanel(UIPanelType::BattlePanel);
  EXPECT_EQ(Panels().GetUI(UIPanelType::BattlePanel), first);
  EXPECT_EQ(layer_->ChildCount(), 1);
  // One "created" over two pushes, together with a single child in the layer, shows that the
  // closed panel was reused and not built again.
  EXPECT_EQ(std::count(Journal().begin(), Journal().end(), "BattlePanel(Clone):created"), 1);
}

TEST_F(PanelStack, PushingAKindAlreadyOnTheStackStacksItAgain) {
  Panels().PushPanel(UIPanelType::BattlePanel);
  Panels().PushPanel(UIPanelType::BattlePanel);
  UIBase* hud = Panels().GetUI(UIPanelType::BattlePanel);
  // Both entries are the same object, since there is one panel per kind; the stack may hold
  // duplicates.
  EXPECT_EQ(Panels().Stack(), (std::vector<UIBase*>{hud, hud}));
  Journal().clear();
  Panels().PopPanel("BattlePanel(Clone)");
  // The panel that exits is also the one left on top, so it receives exit and then resume.
  EXPECT_EQ(Journal(), (Calls{"BattlePanel(Clone):exit", "BattlePanel(Clone):resume"}));
  Panels().PopPanel("BattlePanel(Clone)");
  EXPECT_EQ(Panels().Top(), nullptr);
}

TEST_F(PanelStack, AKindWithoutAUsableTemplateIsLoggedAndChangesNothing) {
  Panels().PushPanel(UIPanelType::BattlePanel);
  Journal().clear();
  struct Case {
    UIPanelType type;
    const char* logged;
  };
  for (const Case& c :
       {Case{UIPanelType::MaxAskPanel, "UIManager: missing panel template (Prefabs/UI/MaxAskPanel)"},
        Case{UIPanelType::ShopPanel,
             "UIManager: panel template has no UIBase at its root (Prefabs/UI/ShopPanel)"}}) {
    // Constructed anew in each pass, so a message logged for the first kind cannot satisfy the
    // check for the second.
    engine::log::Capture log;
    Panels().PushPanel(c.type);
    // Tips load their template too, so both ways of opening are tried; neither may leave a
    // registered panel or a child in the layer.
    Panels().PushTips(c.type, false);
    EXPECT_TRUE(log.Contains(engine::log::Level::Error, c.logged)) << c.logged;
    EXPECT_EQ(Panels().GetUI(c.type), nullptr);
  }
  EXPECT_TRUE(Journal().empty());  // the HUD was not paused
  EXPECT_EQ(Panels().Stack(), (std::vector<UIBase*>{Panels().GetUI(UIPanelType::BattlePanel)}));
  EXPECT_EQ(layer_->ChildCount(), 1);
}

TEST_F(PanelStack, TappingTheBackdropOfAnAutoPopPanelClosesItAndThenRunsItsAutoPopEvent) {
  Panels().PushPanel(UIPanelType::BattlePanel);
  Panels().PushPanel(UIPanelType::RatePanel);
  // Lets the opening animation finish, so that the tap meets the panel at full size.
  Run(0.3f);
  Journal().clear();
  Tap(kBackdropPoint);
  // The autopop event comes last, after the panel below has resumed, so its handler already sees
  // the stack without the closed panel.
  EXPECT_EQ(Journal(),
            (Calls{"RatePanel(Clone):exit", "BattlePanel(Clone):resume", "RatePanel(Clone):autopop"}));
  EXPECT_EQ(Panels().Top(), Panels().GetUI(UIPanelType::BattlePanel));
}

TEST_F(PanelStack, TappingTheBackdropOfAPanelWithoutAutoPopKeepsItOpen) {
  Panels().PushPanel(UIPanelType::FailPanel);
  Run(0.3f);
  Journal().clear();
  Tap(kBackdropPoint);
  EXPECT_TRUE(Journal().empty());
  EXPECT_EQ(Panels().Top(), Panels().GetUI(UIPanelType::FailPanel));
}

TEST_F(PanelStack, TipsShowOverThePanelsWithoutPausingThem) {
  Panels().PushPanel(UIPanelType::BattlePanel);
  Journal().clear();
  Panels().PushTips(UIPanelType::TipsPanel, true);
  // With true the tip is only created; the call with false then enters the same object, with no
  // second "created". The HUD gets no pause in either case, because a tip does not join the stack.
  EXPECT_EQ(Journal(), Calls{"TipsPanel(Clone):created"});
  Panels().PushTips(UIPanelType::TipsPanel, false);
  EXPECT_EQ(Journal(), (Calls{"TipsPanel(Clone):created", "TipsPanel(Clone):enter"}));
  EXPECT_TRUE(Panels().GetUI(UIPanelType::TipsPanel)->GetObject().ActiveSelf());
  EXPECT_EQ(Panels().Stack(), (std::vector<UIBase*>{Panels().GetUI(UIPanelType::BattlePanel)}));
}

TEST_F(PanelStack, ATimesTipGoesOnTopOfThePanelLayerAtItsOrigin) {
  Panels().PushPanel(UIPanelType::BattlePanel);
  engine::SceneObject* tip = world_.CreateObject("TimesTip");
  // The tip starts off-origin, inactive and outside the layer, so each check below can pass only
  // if ShowTimesTip changed that property. The z of 5 has to go as well.
  tip->GetTransform().SetPosition({300, 200, 5});
  tip->SetActive(false);
  Panels().ShowTimesTip(*tip);
  EXPECT_EQ(tip->Parent(), layer_);
  EXPECT_EQ(layer_->Children().back(), tip);
  EXPECT_EQ(tip->GetTransform().LocalPosition(), engine::Vector3::Zero());
  EXPECT_TRUE(tip->ActiveSelf());
}

using NoPanelLayer = PanelWorld;

// The fixture is the plain PanelWorld and no layer is made. A null parent means the panel sits at
// the scene root, and two pushes must still give one log line.
TEST_F(NoPanelLayer, PanelsStillOpenAtTheSceneRootAndTheMissingLayerIsLoggedOnce) {
  engine::log::Capture log;
  UIManager* panels = UIManager::Instance();
  panels->PushPanel(UIPanelType::BattlePanel);
  panels->PushPanel(UIPanelType::FailPanel);
  ASSERT_NE(panels->Top(), nullptr);
  EXPECT_EQ(panels->Top()->GetObject().Parent(), nullptr);
  EXPECT_EQ(log.Count("UIManager: no panel layer in the scene (UICanvas/bg/PopPanel)"), 1);
}

}  // namespace
}  // namespace core::paneltest
