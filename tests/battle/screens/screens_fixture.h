#pragma once
// Offscreen pictures of a played stage: the stage runs headless (BotStage) until the moment to
// look at; the window comes then, and pictures are measured by regions. Each picture is kept in
// $HUNTER_PICTURE_DIR when that is set, for looking at.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "../bot/bot_fixture.h"
#include "engine/input/input_system.h"
#include "engine/render/image.h"
#include "engine/render/render_system.h"
#include "engine/ui/rect_transform.h"
#include "support/offscreen.h"

namespace battle::testing {

constexpr int kWidth = 640;
constexpr int kHeight = 360;

struct Region {
  int x0, y0, x1, y1;
};

float Difference(engine::Color a, engine::Color b) {
  return std::fabs(a.r - b.r) + std::fabs(a.g - b.g) + std::fabs(a.b - b.b);
}

float Brightness(engine::Color c) { return (c.r + c.g + c.b) / 3; }

class BattleScreens : public BotStage {
 protected:
  // Drawing every frame of a played stage is slow in a sanitizer build: the window comes when
  // there is something to look at, before the regions are measured (its size lays them out).
  void SetUp() override {
    if (!testing_support::OpenOffscreenWindow(kWidth, kHeight))
      GTEST_SKIP() << "no offscreen GL context could be made";
  }

  void Attach() {
    if (render_) return;
    render_ = testing_support::DrawOffscreen(world_, kWidth, kHeight);
    ASSERT_TRUE(render_);
    Run(0.1f);  // laid out for the new screen
  }

  const engine::render::Image& Picture(const std::string& name) {
    Attach();
    world_.Step(0.02f);
    const engine::render::Image& picture = render_->LastFrame();
    if (const char* dir = std::getenv("HUNTER_PICTURE_DIR"))
      engine::render::WritePng(picture, std::filesystem::path(dir) / (name + ".png"));
    return picture;
  }

  // Where an element lies on the screen (overlay canvases place elements in screen pixels).
  static Region On(const engine::SceneObject& element) {
    const auto corners = element.GetComponent<engine::ui::RectTransform>()->GetWorldCorners();
    auto clampX = [](float v) { return std::clamp(static_cast<int>(v), 0, kWidth); };
    auto clampY = [](float v) { return std::clamp(static_cast<int>(v), 0, kHeight); };
    return {clampX(corners[0].x), clampY(corners[0].y), clampX(corners[2].x), clampY(corners[2].y)};
  }

  static engine::Color Mean(const engine::render::Image& picture, Region r) {
    return picture.Average(r.x0, r.y0, std::max(r.x1, r.x0 + 1), std::max(r.y1, r.y0 + 1));
  }

  void Finger(bool down) {
    world_.GetSystem<engine::input::InputSystem>().Feed({engine::input::InputEventType::MouseButton,
                                                         static_cast<int>(engine::input::MouseButton::Left),
                                                         down, kWidth / 2.0f, kHeight / 2.0f});
  }

  engine::render::RenderSystem* render_ = nullptr;
};

}  // namespace battle::testing
