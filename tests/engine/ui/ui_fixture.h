#pragma once
// A world with one overlay canvas scaled from the 1080x1920 portrait reference, and helpers
// to add elements to it.

#include <gtest/gtest.h>

#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/pointer_router.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_system.h"
#include "engine/window/screen.h"

namespace uitest {

using namespace engine;
using namespace engine::ui;

struct Placement {
  Vector2 anchorMin{0.5f, 0.5f};
  Vector2 anchorMax{0.5f, 0.5f};
  Vector2 position{};
  Vector2 size{100, 100};
  Vector2 pivot{0.5f, 0.5f};
};

// Anchored at the parent's centre.
inline Placement Centred(Vector2 size, Vector2 position = {}) {
  Placement p;
  p.size = size;
  p.position = position;
  return p;
}

inline SceneObject* AddElement(World& world, SceneObject* parent, const std::string& name,
                               const Placement& p) {
  SceneObject* o = world.CreateObject(name);
  if (parent) o->SetParent(parent, false);
  auto* rect = o->AddComponent<RectTransform>();
  rect->SetAnchors(p.anchorMin, p.anchorMax);
  rect->SetPivot(p.pivot);
  rect->SetSizeDelta(p.size);
  rect->SetAnchoredPosition(p.position);
  return o;
}

struct UiWorld : ::testing::Test {
  World world;
  UISystem& ui = world.GetSystem<UISystem>();
  SceneObject* canvas = nullptr;

  // A landscape window showing a portrait layout: the canvas is 3413.3 x 1920 units at 0.375.
  void SetUp() override {
    screen::SetSize(1280, 720);
    canvas = world.CreateObject("UICanvas");
    canvas->AddComponent<RectTransform>();
    canvas->AddComponent<CanvasScaler>();
    canvas->AddComponent<Canvas>();
  }
  void TearDown() override { screen::SetSize(1280, 720); }

  SceneObject* Element(const std::string& name, const Placement& p, SceneObject* parent = nullptr) {
    return AddElement(world, parent ? parent : canvas, name, p);
  }
  // A full-canvas image.
  Image* Cover(const std::string& name, SceneObject* parent = nullptr) {
    return Element(name, {{0, 0}, {1, 1}, {}, {0, 0}}, parent)->AddComponent<Image>();
  }
  void Click(Vector2 at) {
    ui.Pointer().Down(at);
    ui.Pointer().Up(at);
  }
  void Frame() { world.Step(0.02f); }
};

}  // namespace uitest
