// Offscreen pictures of the menu's home pages and of the panels it pushes, checked by region
// rather than by pixel: the bars and buttons where the layout puts them, their labels written
// on them, and every text of the screen inside the window, in a portrait window and in the
// desktop's landscape one. Kept in $HUNTER_PICTURE_DIR when that is set, for looking at.

#include <cstdlib>
#include <filesystem>

#include "engine/core/resources.h"
#include "engine/render/image.h"
#include "engine/render/render_system.h"
#include "engine/ui/image.h"
#include "engine/ui/raw_image.h"
#include "engine/ui/rect_mask.h"
#include "engine/ui/snap_list_view.h"
#include "engine/window/window.h"
#include "menu_fixture.h"
#include "menus/weapons/weapon_item.h"
#include "menus/weapons/weapon_panel.h"
#include "menus/weapons/weapon_studio.h"
#include "support/offscreen.h"

namespace menus_test {
namespace {

using core::UIPanelType;

float Brightness(engine::Color c) { return (c.r + c.g + c.b) / 3; }
bool Gold(engine::Color c) { return c.r > 0.75f && c.g > 0.55f && c.b < 0.35f; }
bool Green(engine::Color c) { return c.g > 0.6f && c.g > c.r + 0.2f && c.g > c.b + 0.2f; }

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
  static Box ScreenBox(const engine::SceneObject& element) {
    const auto corners = element.GetComponent<engine::ui::RectTransform>()->GetWorldCorners();
    return {static_cast<int>(corners[0].x), static_cast<int>(corners[0].y), static_cast<int>(corners[2].x),
            static_cast<int>(corners[2].y)};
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

TEST_F(MenuPicture, StageSelectShowsTheStageTheWeaponAndAGreenPlayButton) {
  OpenIn(540, 960);
  const auto& p = Picture("stage_select");
  ExpectTheBars(p);
  EXPECT_TRUE(Mostly(p, StageSelect().btn_Play->GetObject(), Green)) << "the green play button";
  EXPECT_TRUE(Written(p, *StageSelect().btn_Play->GetObject().Find("Text")));
  engine::ui::SnapListRow* row = StageSelect().listView2->ShownRowByIndex(1);
  ASSERT_NE(row, nullptr);
  EXPECT_TRUE(Written(p, *row->GetObject().FindDescendant("text_Level"))) << "stage 1's number on its row";
  engine::SceneObject* gun = StageSelect().modelContent->Find("SR01");
  ASSERT_TRUE(Shown(gun));
  EXPECT_GT(Count(p, ScreenBox(*gun), [](engine::Color c) { return Brightness(c) > 0.25f; }), 100)
      << "the gun";
  ExpectTextsInside(Menu().GetObject());
}

TEST_F(MenuPicture, TheWeaponPageListsEveryWeaponWithItsPriceOrOwnedMark) {
  OpenIn(540, 960);
  Click(Menu().btn_Weapon);
  const auto& p = Picture("weapons");
  ExpectTheBars(p);
  menus::WeaponPanel* page = menus::WeaponPanel::Instance();
  ASSERT_EQ(page->Rows().size(), 18u);
  menus::WeaponItem& owned = *page->Rows()[0];
  menus::WeaponItem& forSale = *page->Rows()[1];
  EXPECT_TRUE(Written(p, owned.text_Name->GetObject()));
  EXPECT_TRUE(Mostly(p, *owned.obj_Got, Green, 0.1f)) << "owned";
  EXPECT_TRUE(Mostly(p, forSale.btn_Buy->GetObject(), Gold, 0.1f)) << "a gold buy button";
  const Box price = ScreenBox(forSale.text_Money->GetObject());
  EXPECT_GT(Count(p, price, Gold), 20)
      << "its price, in gold " << price.x0 << "," << price.y0 << " " << price.x1 << "," << price.y1;
  EXPECT_GT(Count(p, ScreenBox(owned.rawImage_Gun->GetObject()),
                  [](engine::Color c) { return Brightness(c) > 0.3f; }),
            50)
      << "the gun's picture";
  ExpectTextsInside(Menu().GetObject());
}

TEST_F(MenuPicture, ThePagesStillToComeSayComingSoonOnTheirCards) {
  OpenIn(540, 960);
  const std::pair<engine::Ref<engine::ui::Button>, const char*> pages[] = {{Menu().btn_Shop, "shop"},
                                                                           {Menu().btn_Setting, "settings"}};
  for (const auto& [tab, name] : pages) {
    Click(tab);
    const auto& p = Picture(name);
    ExpectTheBars(p);
    engine::SceneObject* card = Menu().LastOpen->Find("Card");
    ASSERT_NE(card, nullptr) << name;
    EXPECT_GT(Count(p, ScreenBox(*card->Find("Text")), Gold), 30) << name << ": \"Coming soon\" in gold";
    EXPECT_TRUE(Written(p, *Menu().LastOpen->Find("Title/Text"))) << name << ": its title";
    ExpectTextsInside(Menu().GetObject());
  }
}

// The offers, each opened over the menu: the card, its title, the weapon's picture, its
// bullets and power, and the buttons.
struct OfferCase {
  UIPanelType type;
  const char* name;
  std::vector<const char*> buttons;
};

class OfferPicture : public MenuPicture, public testing::WithParamInterface<OfferCase> {};

TEST_P(OfferPicture, TheOfferShowsItsWeaponItsFiguresAndItsButtons) {
  OpenIn(540, 960);
  Panels().PushPanel(GetParam().type);
  const auto& p = Picture(GetParam().name);
  core::UIBase* panel = Panels().Top();
  ASSERT_NE(panel, nullptr);
  engine::SceneObject& content = panel->Content()->Object();
  EXPECT_TRUE(Written(p, *content.Find("Title/Text"))) << "the title";
  EXPECT_GT(Count(p, ScreenBox(*content.Find("Frame/rawImage_Weapon")),
                  [](engine::Color c) { return Brightness(c) > 0.3f; }),
            150)
      << "the weapon's picture";
  EXPECT_TRUE(Written(p, *content.Find("Stats/text_Bullet")));
  EXPECT_TRUE(Written(p, *content.Find("Stats/text_Power")));
  for (const char* button : GetParam().buttons) {
    engine::SceneObject* b = content.Find(button);
    ASSERT_NE(b, nullptr) << button;
    EXPECT_TRUE(Shown(b)) << button;
    EXPECT_TRUE(Written(p, *b->Find("Text"))) << button << "'s label";
  }
  ExpectTextsInside(panel->GetObject());
}

INSTANTIATE_TEST_SUITE_P(
    Offers, OfferPicture,
    testing::Values(OfferCase{UIPanelType::TryWeaponPanel, "try_weapon", {"btn_AdFree", "btn_No"}},
                    OfferCase{UIPanelType::SuperWeaponPanel, "super_weapon", {"btn_Purchase", "btn_No"}},
                    OfferCase{UIPanelType::RookiePanel, "rookie", {"btn_AdFree", "btn_No"}},
                    OfferCase{UIPanelType::FirstPurchasePanel, "first_purchase", {"btn_AD"}}),
    [](const testing::TestParamInfo<OfferCase>& info) { return std::string(info.param.name); });

TEST_F(MenuPicture, TheSmallPanelsShowTheirQuestionsAndButtons) {
  OpenIn(540, 960);
  Panels().PushPanel(UIPanelType::RatePanel);
  const auto& rate = Picture("rate");
  engine::SceneObject& card = Panels().Top()->Content()->Object();
  EXPECT_TRUE(Written(rate, *card.Find("RateObj/btn_Yes/Text")));
  EXPECT_TRUE(Written(rate, *card.Find("RateObj/btn_No/Text")));
  Panels().PopPanel(Panels().Top()->GetObject().Name());
  Run(0.3f);  // shrunk away before the question stops the clock
  Panels().PushPanel(UIPanelType::LeaveStagePanel);
  const auto& leave = Picture("leave_stage");
  engine::SceneObject& ask = Panels().Top()->Content()->Object();
  EXPECT_TRUE(Written(leave, *ask.Find("btn_Leave/Text")));
  EXPECT_TRUE(Written(leave, *ask.Find("btn_Stay/Text")));
  EXPECT_TRUE(Mostly(leave, *ask.Find("btn_Stay"), Green));
}

TEST_F(MenuPicture, InTheDesktopsLandscapeWindowTheMenuSpansItAndKeepsEveryTextInside) {
  OpenIn(1280, 720, false);
  const auto& p = Picture("landscape_gift");
  ExpectTextsInside(Panels().Top()->GetObject());
  Panels().PopPanel("FirstPurchasePanel(Clone)");
  const auto& menu = Picture("landscape_stage_select");
  ExpectTheBars(menu);
  EXPECT_TRUE(Mostly(menu, StageSelect().btn_Play->GetObject(), Green));
  const Box bar = ScreenBox(Menu().tr_DownPanel->GetObject());
  EXPECT_LE(bar.x0, 0);
  EXPECT_GE(bar.x1, 1280) << "the tab bar spans the window";
  ExpectTextsInside(Menu().GetObject());
  Click(Menu().btn_Weapon);
  Picture("landscape_weapons");
  ExpectTextsInside(Menu().GetObject());
  (void)p;
}

// The layout only: an offscreen surface keeps its first size, so its pixels say nothing here.
TEST_F(MenuPicture, AResizedWindowLaysTheMenuOutAgain) {
  OpenIn(540, 960);
  engine::window::Window::Current()->SetSize(1280, 720);
  width_ = 1280;
  height_ = 720;
  Run(0.1f);
  const Box bar = ScreenBox(Menu().tr_DownPanel->GetObject());
  EXPECT_LE(bar.x0, 0);
  EXPECT_GE(bar.x1, 1280) << "the tab bar follows the new width";
  const Box play = ScreenBox(StageSelect().btn_Play->GetObject());
  EXPECT_NEAR((play.x0 + play.x1) / 2, 640, 2) << "play stays in the middle";
  EXPECT_GT(play.y0, bar.y1) << "above the tab bar";
  ExpectTextsInside(Menu().GetObject());
}

}  // namespace
}  // namespace menus_test
