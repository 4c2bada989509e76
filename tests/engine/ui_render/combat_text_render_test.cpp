/*
 * Shows one combat number at a world point and counts changed pixels to check that it lands where
 * the camera projects that point.
 */
#include "engine/ui/combat_text.h"
#include "ui_render_fixture.h"

using namespace uirender;

TEST_F(UiRenderTest, CombatTextIsDrawnWhereItsWorldPointProjects) {
  auto* service = world.CreateObject("Combat Text System")->AddComponent<CombatText>();
  service->Init(*canvas->GetComponent<Canvas>());
  service->riseDistance = 0;
  service->life = 10;
  service->fontSize = 24;
  Vector3 target{4, 0, 10};
  Vector3 expected = camera->WorldToScreenPoint(target);
  // With x at least 200 of 320, the mirrored box ends by 160, where the real one begins, so they
  // cannot overlap.
  ASSERT_GT(expected.x, 200);
  service->Show(888, true, target);
  const render::Image& image = Frame();
  int px = static_cast<int>(expected.x), py = static_cast<int>(expected.y);
  EXPECT_GT(CountDiffering(image, px - 40, py - 20, px + 40, py + 20, kBackground), 50);
  // Nothing drawn across the screen from it.
  int mirror = kWidth - px;
  EXPECT_EQ(CountDiffering(image, mirror - 40, py - 20, mirror + 40, py + 20, kBackground), 0);
}
