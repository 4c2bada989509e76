// Offscreen pictures of the menu's home pages and of the panels it pushes, checked by region
// rather than by pixel: the bars and buttons where the layout puts them, their labels written
// on them, and every text of the screen inside the window, in a portrait window and in the
// desktop's landscape one.

#include "engine/ui/snap_list_view.h"
#include "menu_picture_fixture.h"
#include "menus/weapons/weapon_item.h"
#include "menus/weapons/weapon_panel.h"

namespace menus_test {
namespace {

using core::UIPanelType;

// Opens the menu, or a panel over it, in an offscreen window and checks regions of the drawn
// picture for colour and writing. A test first brings the scene to the wanted state and then calls
// Picture, which runs 0.3 s and hands back the renderer's last frame. The rectangles are read from
// the live scene, so they fit the pixels only while nothing has run since that picture. The offers
// share one parameterised test, and the last two tests turn to the landscape layout and to a
// resize.
TEST_F(MenuPicture, StageSelectShowsTheStageTheWeaponAndAGreenPlayButton) {
  OpenIn(540, 960);
  const auto& p = Picture("stage_select");
  ExpectTheBars(p);
  EXPECT_TRUE(Mostly(p, StageSelect().btn_Play->GetObject(), Green)) << "the green play button";
  EXPECT_TRUE(Written(p, *StageSelect().btn_Play->GetObject().Find("Text")));
  // Index 1, not 0, is the row of stage 1. The assertion stops the test if that row is not among
  // the shown ones, because the next line dereferences it.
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
  // A tenth of the rectangle is enough here, where the play button must reach the default share of
  // 0.3. A mark of 60 by 40 pixels needs 240 green ones.
  EXPECT_TRUE(Mostly(p, *owned.obj_Got, Green, 0.1f)) << "owned";
  EXPECT_TRUE(Mostly(p, forSale.btn_Buy->GetObject(), Gold, 0.1f)) << "a gold buy button";
  // Kept in a variable so that a failure can print where the price was looked for.
  const Box price = ScreenBox(forSale.text_Money->GetObject());
  EXPECT_GT(Count(p, price, Gold), 20)
      << "its price, in gold " << price.x0 << "," << price.y0 << " " << price.x1 << "," << price.y1;
  EXPECT_GT(Count(p, ScreenBox(owned.rawImage_Gun->GetObject()),
                  [](engine::Color c) { return Brightness(c) > 0.3f; }),
            50)
      << "the gun's picture";
  ExpectTextsInside(Menu().GetObject());
}

// The offers, each opened over the menu: the card, its title, the weapon's picture, its
// bullets and power, and the buttons.
struct OfferCase {
  UIPanelType type;
  // Used both as the picture's name and as the ending of the test's name, so it must be unique and
  // hold only letters, digits and underscores, as GoogleTest requires.
  const char* name;
  // Paths looked up under the panel's content. Each button must be shown and have a child called
  // Text with its label.
  std::vector<const char*> buttons;
};

class OfferPicture : public MenuPicture, public testing::WithParamInterface<OfferCase> {};

TEST_P(OfferPicture, TheOfferShowsItsWeaponItsFiguresAndItsButtons) {
  OpenIn(540, 960);
  // The push has to come before Picture, whose 0.3 s lets the card grow to its full size. Measured
  // earlier, its rectangles would be smaller.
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

// The pictures are taken one after the other in the same menu, so the checks on the first are
// finished before its panel is popped.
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

// Passing false for declineGift leaves the gift offer on top of the menu. It is pictured first and
// then popped by its object's name, so that the bars and the play button can be checked uncovered.
TEST_F(MenuPicture, InTheDesktopsLandscapeWindowTheMenuSpansItAndKeepsEveryTextInside) {
  OpenIn(1280, 720, false);
  const auto& p = Picture("landscape_gift");
  ExpectTextsInside(Panels().Top()->GetObject());
  Panels().PopPanel("FirstPurchasePanel(Clone)");
  const auto& menu = Picture("landscape_stage_select");
  ExpectTheBars(menu);
  EXPECT_TRUE(Mostly(menu, StageSelect().btn_Play->GetObject(), Green));
  const Box bar = ScreenBox(Menu().tr_DownPanel->GetObject());
  // ScreenBox cuts fractions off, so a left edge at 0.4 counts as 0 and still passes.
  EXPECT_LE(bar.x0, 0);
  EXPECT_GE(bar.x1, 1280) << "the tab bar spans the window";
  ExpectTextsInside(Menu().GetObject());
  Click(Menu().btn_Weapon);
  // The returned picture is not used, but the call is needed: it runs the 0.3 s in which the page
  // is laid out, and keeps the file when a folder is set.
  Picture("landscape_weapons");
  ExpectTextsInside(Menu().GetObject());
  (void)p;
}

// The layout only: an offscreen surface keeps its first size, so its pixels say nothing here.
TEST_F(MenuPicture, AResizedWindowLaysTheMenuOutAgain) {
  OpenIn(540, 960);
  engine::window::Window::Current()->SetSize(1280, 720);
  // ExpectTextsInside compares with these members, not with the window, so they must follow the
  // new size. With 540 left in place, texts in the right half would be reported as outside.
  width_ = 1280;
  height_ = 720;
  Run(0.1f);
  const Box bar = ScreenBox(Menu().tr_DownPanel->GetObject());
  EXPECT_LE(bar.x0, 0);
  EXPECT_GE(bar.x1, 1280) << "the tab bar follows the new width";
  const Box play = ScreenBox(StageSelect().btn_Play->GetObject());
  // Half of 1280 is 640. The two pixels of slack take up the fractions lost in ScreenBox and in
  // the integer division.
  EXPECT_NEAR((play.x0 + play.x1) / 2, 640, 2) << "play stays in the middle";
  EXPECT_GT(play.y0, bar.y1) << "above the tab bar";
  ExpectTextsInside(Menu().GetObject());
}

}  // namespace
}  // namespace menus_test
