/*
 * Gives a test a world, a small renderer drawing it and helpers to sample the result. SetUp ties
 * the two together, then the test fills the world with cameras and shapes. Frame steps the world
 * and hands back the picture, which At and ColorDistance turn into numbers to compare.
 */
#pragma once
// An offscreen GL target for render tests; skips the test when no context can be made.

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/render/camera.h"
#include "engine/render/material.h"
#include "engine/render/render_system.h"
#include "engine/render/renderer.h"
#include "engine/window/window.h"
#include "support/offscreen.h"

namespace engine::render::testing {

class RenderTest : public ::testing::Test {
 protected:
  static constexpr int kWidth = 160;
  static constexpr int kHeight = 120;

  void SetUp() override {
    system = testing_support::DrawOffscreen(world, kWidth, kHeight);
    // Skipping in SetUp keeps the test body from running, so tests may use system without a null
    // check.
    if (!system) GTEST_SKIP() << "no offscreen GL context could be made (SDL offscreen driver / EGL)";
  }

  // Runs a frame and returns its picture.
  const Image& Frame() {
    world.Step(0.02f);
    // Returned by reference, so copy out any colours that must outlast the next frame.
    return system->LastFrame();
  }

  Camera& AddCamera(Vector3 position, Vector3 lookAt, Color background = {0, 0, 1, 1}) {
    SceneObject* o = world.CreateObject("Camera");
    o->GetTransform().SetPosition(position);
    o->GetTransform().LookAt(lookAt);
    auto* c = o->AddComponent<Camera>();
    c->clearFlags = ClearFlags::SolidColor;
    c->backgroundColor = background;
    return *c;
  }

  static std::shared_ptr<Material> Colored(const char* shader, Color color) {
    auto m = std::make_shared<Material>(Shader::Find(shader));
    m->SetColor(color);
    return m;
  }

  SceneObject& AddShape(const char* primitive, Vector3 position, std::shared_ptr<Material> material,
                        Vector3 size = {1, 1, 1}) {
    SceneObject* o = world.CreateObject(primitive);
    o->GetTransform().SetPosition(position);
    auto* f = o->AddComponent<MeshFilter>();
    f->primitive = primitive;
    f->size = size;
    o->AddComponent<MeshRenderer>()->SetSharedMaterial(std::move(material));
    return *o;
  }

  // The colour at a fraction of the picture (0..1 from the bottom left), averaged over 5x5.
  static Color At(const Image& image, float fx, float fy) {
    // The middle of a 160 x 120 picture is (80, 60); the box then runs from 78 to 82 and 58 to 62,
    // as the end is exclusive.
    int x = static_cast<int>(fx * image.width), y = static_cast<int>(fy * image.height);
    return image.Average(x - 2, y - 2, x + 3, y + 3);
  }

  World world;
  // Null until SetUp has run.
  RenderSystem* system = nullptr;
};

// Sums the channel differences and ignores alpha: equal colours give 0, red against blue gives 2.
inline float ColorDistance(Color a, Color b) {
  return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b);
}

}  // namespace engine::render::testing
