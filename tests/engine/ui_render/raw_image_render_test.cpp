/*
 * Renders a red cube through a second camera into a texture, shows it in a canvas element and
 * checks the colours inside and outside that element.
 */
#include "engine/render/material.h"
#include "engine/render/renderer.h"
#include "engine/ui/raw_image.h"
#include "ui_render_fixture.h"

using namespace uirender;

TEST_F(UiRenderTest, ARawImageShowsWhatACameraRendersIntoATexture) {
  auto target = std::make_shared<render::RenderTexture>(64, 64, "cube view");
  SceneObject* eye = world.CreateObject("Cube Camera");
  eye->GetTransform().SetPosition({100, 0, -3});
  eye->GetTransform().LookAt({100, 0, 0});
  auto* cubeCamera = eye->AddComponent<render::Camera>();
  cubeCamera->clearFlags = render::ClearFlags::SolidColor;
  // Green tells the texture's own clear colour from both the cube and the main camera's blue, so a
  // red centre proves the cube was drawn.
  cubeCamera->backgroundColor = {0, 1, 0, 1};
  cubeCamera->targetTexture = target;
  cubeCamera->depth = -1;

  // Far off the main camera's view: only the texture shows it.
  SceneObject* cube = world.CreateObject("Cube");
  cube->GetTransform().SetPosition({100, 0, 0});
  auto* filter = cube->AddComponent<render::MeshFilter>();
  filter->primitive = "Cube";
  filter->size = {2.5f, 2.5f, 2.5f};
  auto red = std::make_shared<render::Material>(render::Shader::Find("Unlit"));
  red->SetColor({1, 0, 0, 1});
  cube->AddComponent<render::MeshRenderer>()->SetSharedMaterial(red);

  Element("view", 100, 60, 120, 120)->AddComponent<RawImage>()->texture = target;
  // Only the second frame is checked, so the texture need not be filled and shown within the
  // first.
  Frame();
  const render::Image& image = Frame();
  // The element spans 100..220 by 60..180, so this box surrounds its centre (160, 120).
  Color centre = image.Average(155, 115, 165, 125);
  EXPECT_GT(centre.r, 0.6f);
  EXPECT_LT(centre.g, 0.3f);
  EXPECT_LT(centre.b, 0.3f);
  EXPECT_LT(Distance(image.Average(20, 20, 30, 30), kBackground), 0.1f)
      << "outside it the main camera's view";
}
