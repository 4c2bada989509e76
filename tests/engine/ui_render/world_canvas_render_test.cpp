#include "engine/render/material.h"
#include "engine/render/renderer.h"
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

TEST_F(UiRenderTest, TheSceneIsDepthTestedAgainInTheFrameAfterTheOverlayWasDrawn) {
  // An overlay that draws something: the UI switches depth testing off for it.
  Element("badge", 4, 4, 20, 20)->AddComponent<Image>()->color = {1, 1, 0, 1};
  // Opaque draws go by material, then distance: the far wall's material comes last, so only
  // the depth test keeps it behind the near cube.
  auto first = std::make_shared<render::Material>(render::Shader::Find("Unlit"));
  auto second = std::make_shared<render::Material>(render::Shader::Find("Unlit"));
  if (second.get() < first.get()) std::swap(first, second);
  std::shared_ptr<render::Material> red = first, blue = second;
  red->SetColor({1, 0, 0, 1});
  blue->SetColor({0, 0, 1, 1});
  auto add = [&](Vector3 at, Vector3 size, std::shared_ptr<render::Material> material) {
    SceneObject* o = world.CreateObject("shape");
    o->GetTransform().SetPosition(at);
    auto* filter = o->AddComponent<render::MeshFilter>();
    filter->primitive = "Cube";
    filter->size = size;
    o->AddComponent<render::MeshRenderer>()->SetSharedMaterial(std::move(material));
  };
  add({0, 0, 4}, {1, 1, 1}, red);
  add({0, 0, 12}, {20, 20, 0.5f}, blue);
  for (int i = 0; i < 3; ++i) {
    const render::Image& image = Frame();
    const Color centre = image.Average(kWidth / 2 - 2, kHeight / 2 - 2, kWidth / 2 + 3, kHeight / 2 + 3);
    EXPECT_GT(centre.r, 0.8f) << "frame " << i << ": the near red cube covers the far blue wall";
    EXPECT_LT(centre.b, 0.2f) << "frame " << i;
  }
}
