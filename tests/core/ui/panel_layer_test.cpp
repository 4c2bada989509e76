// The first scene's panel layer, where every pushed panel is placed: the menu's canvas keeps it
// under "DontDestroy".
#include <gtest/gtest.h>

#include "core/ui/ui_manager.h"
#include "engine/core/world.h"
#include "engine/ui/canvas.h"
#include "panel_fixture.h"
#include "support/temp_data_dir.h"

namespace core::paneltest {
namespace {

class FirstScenePanelLayer : public PanelWorld {
 protected:
  // A failed ASSERT in SetUp makes gtest skip the test body, so the lookups below run only once
  // the scene has loaded.
  void SetUp() override { ASSERT_TRUE(world_.LoadScene("Main")); }
  testing_support::TempDataDir data_;
};

TEST_F(FirstScenePanelLayer, IsAPersistentPortraitScreenCanvasThatReceivesThePushedPanels) {
  engine::SceneObject* layer = world_.Find("DontDestroy/Menu/UICanvas/bg/PopPanel");
  ASSERT_NE(layer, nullptr);
  // Addresses are compared, so the layer has to belong to the persistent scene itself; sitting
  // under an object named DontDestroy would not be enough.
  EXPECT_EQ(layer->GetScene(), &world_.PersistentScene());
  engine::SceneObject& canvas = *world_.Find("DontDestroy/Menu/UICanvas");
  auto* scaler = canvas.GetComponent<engine::ui::CanvasScaler>();
  ASSERT_NE(scaler, nullptr);
  EXPECT_EQ(scaler->referenceResolution, (engine::Vector2{1080, 1920}));
  ASSERT_NE(canvas.GetComponent<engine::ui::Canvas>(), nullptr);
  EXPECT_TRUE(canvas.GetComponent<engine::ui::Canvas>()->IsOverlay());

  // The push takes no parent, so the last check ties the layer UIManager finds by itself to the
  // object that the full path gives here.
  UIManager::Instance()->PushPanel(UIPanelType::FailPanel);
  ASSERT_NE(UIManager::Instance()->Top(), nullptr);
  EXPECT_EQ(UIManager::Instance()->Top()->GetObject().Parent(), layer);
}

}  // namespace
}  // namespace core::paneltest
