#pragma once
// An offscreen window with a main camera and one overlay canvas at one canvas unit per pixel;
// skips the test when no GL context can be made.

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/render/camera.h"
#include "engine/render/image.h"
#include "engine/render/render_system.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/window/window.h"
#include "support/offscreen.h"

namespace uirender {

using namespace engine;
using namespace engine::ui;

inline const Color kBackground{0, 0, 0.5f, 1};

struct UiRenderTest : ::testing::Test {
  static constexpr int kWidth = 320;
  static constexpr int kHeight = 240;

  void SetUp() override {
    system = testing_support::DrawOffscreen(world, kWidth, kHeight);
    if (!system) GTEST_SKIP() << "no offscreen GL context could be made (SDL offscreen driver / EGL)";
    SceneObject* cam = world.CreateObject("Main Camera");
    cam->SetTag("MainCamera");
    camera = cam->AddComponent<render::Camera>();
    camera->clearFlags = render::ClearFlags::SolidColor;
    camera->backgroundColor = kBackground;
    canvas = world.CreateObject("Canvas");
    canvas->AddComponent<RectTransform>();
    canvas->AddComponent<Canvas>();
  }

  // An element of the canvas with its lower-left corner at (x, y) pixels.
  SceneObject* Element(const std::string& name, float x, float y, float width, float height) {
    SceneObject* o = world.CreateObject(name);
    o->SetParent(canvas, false);
    auto* rect = o->AddComponent<RectTransform>();
    rect->SetAnchors({0, 0}, {0, 0});
    rect->SetPivot({0, 0});
    rect->SetSizeDelta({width, height});
    rect->SetAnchoredPosition({x, y});
    return o;
  }

  const render::Image& Frame() {
    world.Step(0.02f);
    return system->LastFrame();
  }

  World world;
  render::RenderSystem* system = nullptr;
  render::Camera* camera = nullptr;
  SceneObject* canvas = nullptr;
};

inline float Distance(Color a, Color b) {
  return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b);
}

// Pixels of the box (x0, y0 inclusive, x1, y1 exclusive) that differ from the colour.
inline int CountDiffering(const render::Image& image, int x0, int y0, int x1, int y1, Color from) {
  int n = 0;
  for (int y = y0; y < y1; ++y)
    for (int x = x0; x < x1; ++x) n += Distance(image.Pixel(x, y), from) > 0.3f;
  return n;
}

}  // namespace uirender
