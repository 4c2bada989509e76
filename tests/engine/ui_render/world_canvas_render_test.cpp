#include "engine/ui/image.h"
#include "ui_render_fixture.h"

using namespace uirender;

namespace {

constexpr int kBarLayer = 5;

// A red world canvas two metres square at the origin, on the health bars' layer.
void AddHealthBar(World& world) {
  SceneObject* bar = world.CreateObject("Health Bar");
  bar->SetLayer(kBarLayer);
  auto* rect = bar->AddComponent<RectTransform>();
  rect->SetSizeDelta({2, 2});
  bar->AddComponent<Canvas>()->renderMode = RenderMode::WorldSpace;
  SceneObject* fill = world.CreateObject("Fill");
  fill->SetLayer(kBarLayer);
  fill->SetParent(bar, false);
  auto* fillRect = fill->AddComponent<RectTransform>();
  fillRect->SetAnchors({0, 0}, {1, 1});
  fillRect->SetSizeDelta({0, 0});
  fill->AddComponent<Image>()->color = {1, 0, 0, 1};
}

}  // namespace

TEST_F(UiRenderTest, AWorldCanvasIsDrawnByEveryCameraWhoseMaskHoldsItsLayer) {
  canvas->SetActive(false);
  AddHealthBar(world);
  // The main camera (left half) leaves the bars' layer out, as the gun camera does; the scope
  // camera (right half), not the main one, holds it.
  camera->GetTransform().SetPosition({0, 0, -5});
  camera->rect = {0, 0, 0.5f, 1};
  camera->cullingMask = ~(1 << kBarLayer);
  SceneObject* scope = world.CreateObject("Scope Camera");
  scope->GetTransform().SetPosition({0, 0, -5});
  auto* scopeCamera = scope->AddComponent<render::Camera>();
  scopeCamera->clearFlags = render::ClearFlags::SolidColor;
  scopeCamera->backgroundColor = kBackground;
  scopeCamera->rect = {0.5f, 0, 0.5f, 1};
  scopeCamera->cullingMask = 1 << kBarLayer;
  scopeCamera->depth = 1;

  const render::Image& image = Frame();
  const Color left = image.Average(kWidth / 4 - 3, kHeight / 2 - 3, kWidth / 4 + 3, kHeight / 2 + 3);
  const Color right = image.Average(3 * kWidth / 4 - 3, kHeight / 2 - 3, 3 * kWidth / 4 + 3, kHeight / 2 + 3);
  EXPECT_LT(Distance(left, kBackground), 0.1f) << "the main camera's mask leaves the bar out";
  EXPECT_GT(right.r, 0.8f) << "the scope camera's mask holds the bar's layer";
  EXPECT_LT(right.b, 0.2f);
}
