/*
 * Follows a panel's opening and closing animation through two scales, that of its root transform
 * and that of its content. The fixture pushes one FailPanel onto a fresh layer and keeps a pointer
 * to it; the tests then advance time with Run and read both scales between steps. Opening and
 * closing go through the panel manager, and the pointer is still used after a pop.
 */
#include "core/ui/ui_base.h"

#include <gtest/gtest.h>

#include "panel_fixture.h"

namespace core::paneltest {
namespace {

class PanelAnimation : public PanelWorld {
 protected:
  void SetUp() override {
    MakePanelLayer();
    Panels().PushPanel(UIPanelType::FailPanel);
    panel_ = Panels().GetUI(UIPanelType::FailPanel);
    ASSERT_NE(panel_, nullptr);
  }
  float RootScale() const { return panel_->GetTransform().LocalScale().x; }
  float ContentScale() const { return panel_->Content()->LocalScale().x; }

  UIBase* panel_ = nullptr;
};

TEST_F(PanelAnimation, AShownPanelGrowsItsContentFromNothingToFullSizeInAFifthOfASecond) {
  EXPECT_FLOAT_EQ(RootScale(), 1);
  EXPECT_FLOAT_EQ(ContentScale(), 0);
  Run(0.1f);
  // Linear growth over 0.2 s would stand at 0.5 here; the bound of 0.2 accepts other curves too.
  EXPECT_GT(ContentScale(), 0.2f);
  Run(0.12f);
  EXPECT_FLOAT_EQ(ContentScale(), 1);
  EXPECT_FLOAT_EQ(RootScale(), 1);
}

TEST_F(PanelAnimation, AClosedPanelShrinksAwayAndStaysActiveScaledToNothing) {
  Run(0.3f);
  Panels().PopPanel("FailPanel(Clone)");
  Run(0.1f);
  EXPECT_FLOAT_EQ(RootScale(), 1);  // the root goes only once the content has shrunk
  Run(0.12f);
  EXPECT_FLOAT_EQ(ContentScale(), 0);
  EXPECT_FLOAT_EQ(RootScale(), 0);
  EXPECT_TRUE(panel_->GetObject().ActiveSelf());
}

TEST_F(PanelAnimation, APanelShownAgainWhileItShrinksEndsUpShown) {
  Run(0.3f);
  Panels().PopPanel("FailPanel(Clone)");
  // Stops about halfway through the shrink, so the push meets an unfinished close. The 0.5 s that
  // follow outlast both animations, and a leftover close step would show as a root scale of 0.
  Run(0.1f);
  Panels().PushPanel(UIPanelType::FailPanel);
  Run(0.5f);
  EXPECT_FLOAT_EQ(RootScale(), 1);
  EXPECT_FLOAT_EQ(ContentScale(), 1);
}

TEST_F(PanelAnimation, APanelWithoutContentIsScaledToNothingAtOnceWhenClosed) {
  Panels().PushPanel(UIPanelType::HookPanel);
  UIBase* hook = Panels().GetUI(UIPanelType::HookPanel);
  ASSERT_NE(hook, nullptr);
  EXPECT_EQ(hook->Content(), nullptr);
  EXPECT_FLOAT_EQ(hook->GetTransform().LocalScale().x, 1);
  Panels().PopPanel("HookPanel(Clone)");
  EXPECT_FLOAT_EQ(hook->GetTransform().LocalScale().x, 0);
}

}  // namespace
}  // namespace core::paneltest
