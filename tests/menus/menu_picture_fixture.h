#pragma once
// Offscreen pictures of the menu, checked by region rather than by pixel: a window of a given
// size drawing the real menu, the rectangles of its elements on screen, and tests of colour
// and of written text inside them. Pictures are kept in $HUNTER_PICTURE_DIR when that is set,
// for looking at.

#include <cstdlib>
#include <filesystem>

#include "engine/core/resources.h"
#include "engine/render/image.h"
#include "engine/render/render_system.h"
#include "engine/ui/image.h"
#include "engine/ui/raw_image.h"
#include "engine/ui/rect_mask.h"
#include "engine/window/window.h"
#include "menu_fixture.h"
#include "menus/weapons/weapon_studio.h"
#include "support/offscreen.h"

namespace menus_test {

inline float Brightness(engine::Color c) { return (c.r + c.g + c.b) / 3; }
inline bool Gold(engine::Color c) { return c.r > 0.75f && c.g > 0.55f && c.b < 0.35f; }
inline bool Green(engine::Color c) { return c.g > 0.6f && c.g > c.r + 0.2f && c.g > c.b + 0.2f; }

class MenuPicture : public MenuTest {
 protected:
  // Opens the menu in a window of width x height; false (the test skips) without GL.
  void OpenIn(int width, int height, bool declineGift = true) {
    if (!engine::resources::Find("Sprites/coin", {".png"}))
      GTEST_SKIP() << "the generated sprites are not built";
    if (!testing_support::OpenOffscreenWindow(width, height)) GTEST_SKIP() << "no offscreen GL context";
    width_ = width;
    height_ = height;
    // Drawn from the first frame, as the game is, so the showroom's photographs are taken.
    Open(declineGift, [&] { render_ = testing_support::DrawOffscreen(world_, width, height); });
    ASSERT_TRUE(render_);
    auto* studio = world_.FindObjectOfType<menus::WeaponStudio>();
    ASSERT_NE(studio, nullptr);
    ASSERT_GT(FramesUntil([&] { return studio->Done(); }), -1);
  }
  const engine::render::Image& Picture(const std::string& name) {
    Run(0.3f);  // laid out for the window, grown in
    const engine::render::Image& picture = render_->LastFrame();
    if (const char* dir = std::getenv("HUNTER_PICTURE_DIR"))
      engine::render::WritePng(picture, std::filesystem::path(dir) / (name + ".png"));
    return picture;
  }

  // The element's rectangle on screen, pixels from the bottom-left: x0, y0, x1, y1.
  struct Box {
    int x0, y0, x1, y1;
  };
  // (Of a turned element, the box around its corners.)
  static Box ScreenBox(const engine::SceneObject& element) {
    const auto corners = element.GetComponent<engine::ui::RectTransform>()->GetWorldCorners();
    float x0 = corners[0].x, y0 = corners[0].y, x1 = x0, y1 = y0;
    for (const auto& c : corners) {
      x0 = std::min(x0, c.x), y0 = std::min(y0, c.y);
      x1 = std::max(x1, c.x), y1 = std::max(y1, c.y);
    }
    return {static_cast<int>(x0), static_cast<int>(y0), static_cast<int>(x1), static_cast<int>(y1)};
  }
  template <class Test>
  static int Count(const engine::render::Image& p, Box b, Test test) {
    int count = 0;
    for (int x = std::max(b.x0, 0); x < std::min(b.x1, p.width); ++x)
      for (int y = std::max(b.y0, 0); y < std::min(b.y1, p.height); ++y) count += test(p.Pixel(x, y)) ? 1 : 0;
    return count;
  }
  static int Area(Box b) { return std::max(0, b.x1 - b.x0) * std::max(0, b.y1 - b.y0); }
  // A share of the element's pixels passes the test.
  template <class Test>
  static bool Mostly(const engine::render::Image& p, const engine::SceneObject& element, Test test,
                     float share = 0.3f) {
    const Box b = ScreenBox(element);
    return Area(b) > 0 && Count(p, b, test) >= share * static_cast<float>(Area(b));
  }
  // Light glyph pixels and dark outline pixels inside the text's own rectangle.
  static bool Written(const engine::render::Image& p, const engine::SceneObject& label) {
    const Box b = ScreenBox(label);
    return Count(p, b, [](engine::Color c) { return Brightness(c) > 0.8f || Gold(c); }) > 3 &&
           Count(p, b, [](engine::Color c) { return Brightness(c) < 0.3f; }) > 0;
  }
  // Every non-empty text shown under root lies inside the window.
  void ExpectTextsInside(const engine::SceneObject& root) {
    for (engine::ui::Text* text : root.GetComponentsInChildren<engine::ui::Text>()) {
      if (text->text().empty() || !text->Enabled() || text->color.a <= 0) continue;
      if (text->GetTransform().LocalScale().x == 0) continue;
      Box b = ScreenBox(text->GetObject());
      // A list's mask draws only what lies inside it.
      for (const engine::SceneObject* o = text->GetObject().Parent(); o; o = o->Parent())
        if (o->GetComponent<engine::ui::RectMask>()) {
          const Box m = ScreenBox(*o);
          b = {std::max(b.x0, m.x0), std::max(b.y0, m.y0), std::min(b.x1, m.x1), std::min(b.y1, m.y1)};
        }
      if (b.x1 <= b.x0 || b.y1 <= b.y0) continue;  // collapsed with a closed panel, or masked away
      EXPECT_TRUE(b.x0 >= -1 && b.y0 >= -1 && b.x1 <= width_ + 1 && b.y1 <= height_ + 1)
          << text->GetObject().Name() << " \"" << text->text() << "\" at " << b.x0 << "," << b.y0 << " - "
          << b.x1 << "," << b.y1;
    }
  }
  void ExpectTheBars(const engine::render::Image& p) {
    EXPECT_TRUE(Written(p, Menu().text_Money->GetObject())) << "the money in the top bar";
    EXPECT_GT(Count(p, ScreenBox(Menu().text_Money->GetObject()), Gold), 20) << "written in gold";
    EXPECT_TRUE(Mostly(p, Menu().image_Money->GetObject(), Gold, 0.2f)) << "the coin";
    EXPECT_TRUE(Written(p, *Menu().btn_Stage->GetObject().Find("Label"))) << "the tab labels";
    EXPECT_TRUE(Written(p, *Menu().btn_Setting->GetObject().Find("Label")));
  }

  int width_ = 0, height_ = 0;
  engine::render::RenderSystem* render_ = nullptr;
};

}  // namespace menus_test
