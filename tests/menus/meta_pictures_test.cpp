// Offscreen pictures of the shop, the settings, the prize wheels, idle income, the leaderboard
// and the player's profile, each in English, Chinese and Arabic, in the portrait window and the
// desktop's landscape one, checked by region: labels written where the layout puts them, in
// the CJK font for Chinese, every text inside the window and none wider than its box.

#include "data/data_manager.h"
#include "data/m_text_add.h"
#include "engine/platform/open_url.h"
#include "engine/ui/detail/font_face.h"
#include "engine/ui/dropdown.h"
#include "engine/ui/slider.h"
#include "engine/ui/toggle.h"
#include "menu_picture_fixture.h"
#include "menus/settings/desktop_settings.h"
#include "menus/settings/setting_panel.h"
#include "menus/shop/purchase_panel.h"
#include "menus/shop/shop_panel.h"
#include "menus/small/ju_hua_panel.h"
#include "menus/small/rate_panel.h"
#include "menus/small/tips_panel.h"
#include "data/save/save_data2.h"
#include "engine/ui/input_field.h"
#include "engine/ui/snap_list_view.h"
#include "menus/rank/player_info_panel.h"
#include "menus/rank/rank_item.h"
#include "menus/rank/rank_panel.h"
#include "menus/revenue/online_revenue_panel.h"
#include "menus/wheels/lucky_wheel_panel.h"
#include "menus/wheels/turntable_panel.h"
#include "menus/wheels/turntable_table.h"

namespace menus_test {
namespace {

// Draws the menu's pages and panels in three languages and two window sizes and checks their
// labels, colours and text sizes. A test opens its page once and gives InEachLanguage a check,
// which is called with a fresh picture after each change of language. The checks combine the
// region tests of MenuPicture with ExpectLabel, which also looks at the font for Chinese, and
// ExpectTextsFit, which compares texts with their boxes. The language stays changed after the
// loop, so what a test does next happens in the last one of the table.
struct Language {
  // The number data::ChangeLanguage takes. ExpectLabel compares it with 6 to recognise Chinese, so
  // the two places must agree.
  int code;
  const char* name;
};
// The order matters to the tests that go on after InEachLanguage: they continue in Arabic, the
// last entry.
constexpr Language kLanguages[] = {{10, "en"}, {6, "zh"}, {1, "ar"}};

struct WindowCase {
  int width, height;
  // Ends both the picture's name and the test's name, so it must be unique and hold only letters,
  // digits and underscores.
  const char* name;
};

// Each test runs once for each window and takes a picture for each language, so one name such as
// "shop" gives 2 x 3 = 6 pictures.
class MetaPicture : public MenuPicture, public testing::WithParamInterface<WindowCase> {
 protected:
  // Keeps OpenIn's default of declining the gift, so that the first-purchase offer does not lie
  // over the page to be checked.
  void OpenWindow() { OpenIn(GetParam().width, GetParam().height); }
  // The picture of what is on screen now in each language, handed to check.
  template <class Check>
  void InEachLanguage(const std::string& name, Check check) {
    for (const Language& language : kLanguages) {
      // Changed before the picture is taken, so the time Picture runs also lets the texts be laid
      // out in the new language.
      data::ChangeLanguage(language.code);
      // For example "settings_zh_portrait". The window's name keeps the two runs of a test from
      // writing over each other's files.
      const auto& p = Picture(name + "_" + language.name + "_" + GetParam().name);
      // Adds the language and the window to the message of any failure inside check, which could
      // not be told apart otherwise, as the same lines run for each language.
      SCOPED_TRACE(std::string(language.name) + " " + GetParam().name);
      check(p, language.code);
    }
  }
  // Written, and in Chinese drawn from the CJK face.
  void ExpectLabel(const engine::render::Image& p, const engine::SceneObject& label, int language) {
    EXPECT_TRUE(Written(p, label)) << label.Name() << " of " << label.Parent()->Name();
    // The other languages need only be written. The search through the fonts below is for Chinese
    // alone.
    if (language != 6) return;
    auto* text = label.GetComponent<engine::ui::Text>();
    ASSERT_NE(text, nullptr);
    // A text without a font of its own is looked up in the default font, as the face numbers of
    // its glyphs mean nothing without the right list of faces.
    const engine::ui::Font& font = text->font ? *text->font : *engine::ui::Font::Default();
    int cjk = 0;
    // A glyph's face is an index into the font's faces, and a name containing "wqy" marks the CJK
    // one. A single such glyph is enough, so digits or Latin letters drawn from another face in
    // the same label do no harm.
    for (const engine::ui::GlyphQuad& quad : text->Layout().quads)
      cjk += font.Faces()[quad.face]->Name().find("wqy") != std::string::npos ? 1 : 0;
    EXPECT_GT(cjk, 0) << label.Parent()->Name() << ": \"" << text->text() << "\" not in the CJK font";
  }
  // Every shown text under root fits its own box.
  void ExpectTextsFit(const engine::SceneObject& root) {
    for (engine::ui::Text* text : root.GetComponentsInChildren<engine::ui::Text>()) {
      // A hidden text is left out because its size says nothing about what is on screen, and an
      // empty one has nothing to overflow.
      if (text->text().empty() || !text->IsActiveAndEnabled()) continue;
      // Compares the text's laid-out size with the rectangle's own size, not with ScreenBox's
      // whole pixels. One unit of slack is allowed: in a box 100 wide, a text of 101 passes and
      // one of 101.5 fails.
      const engine::Vector2 box = text->GetRectTransform()->Size();
      const engine::Vector2 size = text->Layout().size;
      EXPECT_TRUE(size.x <= box.x + 1 && size.y <= box.y + 1)
          << text->GetObject().Parent()->Name() << "/" << text->GetObject().Name() << " \"" << text->text()
          << "\" is " << size.x << "x" << size.y << " in " << box.x << "x" << box.y;
    }
  }
};

// The page is checked closed in each language, and only then is the language list opened, because
// the open list would lie in the pictures of the rows.
TEST_P(MetaPicture, TheSettingsPageShowsEveryRowWithItsLabelAndControl) {
  OpenWindow();
  Click(Menu().btn_Setting);
  auto& settings = *world_.FindObjectOfType<menus::SettingPanel>();
  engine::SceneObject& page = *settings.page;
  InEachLanguage("settings", [&](const engine::render::Image& p, int language) {
    ExpectTheBars(p);
    ExpectLabel(p, *page.Find("Title/Text"), language);
    for (const char* row : {"Music", "Effects", "Sensitivity", "Mouse", "Gamepad", "WindowSize", "Language"})
      ExpectLabel(p, *page.Find(row)->Find("Label"), language);
    // The headers are tested for gold pixels only, so unlike the rows' labels they are not checked
    // for the CJK font.
    for (const char* header : {"SoundHeader", "ControlsHeader", "GeneralHeader"})
      EXPECT_GT(Count(p, ScreenBox(*page.Find(header)->Find("Text")), Gold), 20) << header << " in gold";
    for (const char* row : {"Music", "Effects", "Sensitivity"}) {
      EXPECT_TRUE(Written(p, *page.Find(row)->Find("Value"))) << row << "'s value";
      // The knob is found by its light pixels: more than 20 must be brighter than 0.7 on the
      // average of red, green and blue.
      EXPECT_GT(Count(p, ScreenBox(*page.Find(row)->Find("Slider/Handle Area/Handle")),
                      [](engine::Color c) { return Brightness(c) > 0.7f; }),
                20)
          << row << "'s knob";
    }
    EXPECT_TRUE(Written(p, settings.dropdown_Language->captionText->GetObject())) << "the chosen language";
    ExpectTextsInside(Menu().GetObject());
    ExpectTextsFit(page);
  });
  // The list is opened once, with the menu still in Arabic from the loop above.
  Click(settings.dropdown_Language->GetObject());
  const auto& open = Picture(std::string("settings_languages_") + GetParam().name);
  // The entries of the open list are found as siblings of the dropdown's item. An inactive sibling
  // is not drawn and would fail the test of its text, so it is passed over.
  for (engine::SceneObject* item : settings.dropdown_Language->item->Parent()->Children()) {
    if (!item->ActiveSelf()) continue;
    EXPECT_TRUE(Written(open, *item->Find("Text"))) << item->Name();
  }
}

// The gift is taken only after the language loop, since taking it changes the card whose green
// button the loop checks.
TEST_P(MetaPicture, TheShopShowsTheGiftTheVideoTheWheelAndFivePacks) {
  OpenWindow();
  Click(Menu().btn_Shop);
  menus::ShopPanel& shop = *menus::ShopPanel::Instance();
  engine::SceneObject& page = *shop.page;
  InEachLanguage("shop", [&](const engine::render::Image& p, int language) {
    ExpectTheBars(p);
    ExpectLabel(p, *page.Find("Title/Text"), language);
    for (const char* card : {"DailyGift", "FreeMoney"}) ExpectLabel(p, *page.Find(card)->Find("Title"), language);
    EXPECT_TRUE(Mostly(p, shop.btn_Free->GetObject(), Green)) << "the gift's green button";
    ExpectLabel(p, *shop.btn_Free->GetObject().Find("Text"), language);
    ExpectLabel(p, *shop.btn_AdFree->GetObject().Find("Text"), language);
    ExpectLabel(p, *page.Find("LuckyWheel/Title"), language);
    ExpectLabel(p, *shop.btn_LuckyWheel->GetObject().Find("Text"), language);
    for (const auto& pack : shop.list_PackButtons) {
      ExpectLabel(p, *pack->GetObject().Find("Text"), language);
      // The amount is not part of the button but stands beside it in the pack's card, so it is
      // reached through the button's parent.
      EXPECT_GT(Count(p, ScreenBox(*pack->GetObject().Parent()->Find("Amount")), Gold), 20) << "the pack's money";
    }
    ExpectLabel(p, *page.Find("Pack0/NoAds/Text"), language);
    ExpectTextsInside(Menu().GetObject());
    ExpectTextsFit(page);
  });
  // Replaces the offer with the received mark, which is then looked for in a new picture, as the
  // earlier ones show the card before the click.
  Click(shop.btn_Free);
  const auto& taken = Picture(std::string("shop_gift_taken_") + GetParam().name);
  EXPECT_TRUE(Written(taken, *shop.obj_Received->Find("Text"))) << "received";
}

TEST_P(MetaPicture, APacksConfirmationSaysNothingIsSold) {
  OpenWindow();
  Click(Menu().btn_Shop);
  // The first pack is chosen because its card carries the no-ads mark, which the confirmation must
  // repeat in obj_NoAds.
  Click(menus::ShopPanel::Instance()->list_PackButtons[0]);
  auto* confirm = TopPanel<menus::PurchasePanel>();
  ASSERT_NE(confirm, nullptr);
  engine::SceneObject& card = confirm->Content()->Object();
  InEachLanguage("purchase", [&](const engine::render::Image& p, int language) {
    ExpectLabel(p, *card.Find("Title/Text"), language);
    EXPECT_GT(Count(p, ScreenBox(confirm->text_Money->GetObject()), Gold), 50) << "the money";
    ExpectLabel(p, *card.Find("obj_NoAds/Text"), language);
    ExpectLabel(p, *card.Find("Note"), language);
    EXPECT_TRUE(Mostly(p, confirm->btn_Yes->GetObject(), Green));
    ExpectLabel(p, *confirm->btn_Yes->GetObject().Find("Text"), language);
    ExpectLabel(p, *confirm->btn_No->GetObject().Find("Text"), language);
    ExpectTextsInside(confirm->GetObject());
    ExpectTextsFit(card);
  });
}

// The panel is pushed directly, without going through the shop's button. Its wheel turns by itself
// on opening, so the pictures have to wait.
TEST_P(MetaPicture, TheLuckyWheelShowsItsSevenAmountsAndItsButtons) {
  OpenWindow();
  Panels().PushPanel(core::UIPanelType::LuckyWheelPanel);
  auto* wheel = TopPanel<menus::LuckyWheelPanel>();
  ASSERT_NE(wheel, nullptr);
  // The amounts are checked at rest, because the screen rectangle of a turned text is only the box
  // around its corners. The result must be above 0, where the leaderboard's wait is content with
  // anything above -1.
  ASSERT_GT(FramesUntil([&] { return !wheel->isRotate; }), 0);
  engine::SceneObject& card = wheel->Content()->Object();
  InEachLanguage("lucky_wheel", [&](const engine::render::Image& p, int language) {
    ExpectLabel(p, *card.Find("Title/Text"), language);
    for (const auto& amount : wheel->list_WheelText) EXPECT_TRUE(Written(p, amount->GetObject())) << amount->text();
    // Red is told from gold by its green part: (0.9, 0.2, 0.2) passes, while (0.9, 0.7, 0.2),
    // which Gold accepts, does not.
    EXPECT_GT(Count(p, ScreenBox(*card.Find("Wheel/Pointer")), [](engine::Color c) { return c.r > 0.6f && c.g < 0.4f; }),
              50)
        << "the red pointer";
    ExpectLabel(p, *wheel->btn_Again->GetObject().Find("Text"), language);
    ExpectLabel(p, *wheel->btn_AD->GetObject().Find("Text"), language);
    ExpectTextsInside(wheel->GetObject());
    ExpectTextsFit(card);
  });
}

// This wheel is an overlay the menu holds itself, not a panel taken from the top of the stack, so
// its parts are looked up from its own object and not from a panel's content.
TEST_P(MetaPicture, TheTurntableShowsItsAmountsItsPointerAndItsButton) {
  OpenWindow();
  Menu().ShowTurntable();
  menus::TurntablePanel& overlay = *Menu().turntable;
  InEachLanguage("turntable", [&](const engine::render::Image& p, int language) {
    ExpectLabel(p, *overlay.GetObject().Find("Title/Text"), language);
    for (const auto& amount : overlay.turntable->moneyTexts) EXPECT_TRUE(Written(p, amount->GetObject()));
    ExpectLabel(p, *overlay.but_yes->GetObject().Find("Text"), language);
    // The predicate wants light pixels, and the share is lowered to a tenth, so a light sign on a
    // darker button is enough.
    EXPECT_TRUE(Mostly(p, overlay.getout->GetObject(), [](engine::Color c) { return Brightness(c) > 0.7f; }, 0.1f))
        << "the close button";
    ExpectTextsInside(overlay.GetObject());
    ExpectTextsFit(overlay.GetObject());
  });
}

TEST_P(MetaPicture, IdleIncomeShowsTheAmountAndBothWaysToCollect) {
  OpenWindow();
  Click(Menu().btn_OnlineRevenue);
  auto* income = TopPanel<menus::OnlineRevenuePanel>();
  ASSERT_NE(income, nullptr);
  engine::SceneObject& card = income->Content()->Object();
  InEachLanguage("idle_income", [&](const engine::render::Image& p, int language) {
    ExpectLabel(p, *card.Find("Title/Text"), language);
    EXPECT_GT(Count(p, ScreenBox(income->text_Money->GetObject()), Gold), 50) << "the amount";
    ExpectLabel(p, *card.Find("Note"), language);
    ExpectLabel(p, *income->btn_No->GetObject().Find("Text"), language);
    ExpectLabel(p, *income->btn_AD->GetObject().Find("Text"), language);
    // Only the plain way of collecting is held to be green. The button for the video is checked by
    // its label alone.
    EXPECT_TRUE(Mostly(p, income->btn_No->GetObject(), Green));
    ExpectTextsInside(income->GetObject());
    ExpectTextsFit(card);
  });
}

TEST_P(MetaPicture, TheLeaderboardShowsItsRowsAndThePlayersOwnAfterTheClimb) {
  OpenWindow();
  // The stars must be there before the board is opened, as the climb is worked out from them.
  // Without any, the player's row shows no climb and the check of text_Up below would fail.
  data::SaveData2::Instance().SetLevelStarCount(1, 3);
  Click(Menu().btn_Rank);
  auto* board = TopPanel<menus::RankPanel>();
  ASSERT_NE(board, nullptr);
  // Waits for the count and for the glide of the list, so that the three languages are pictured
  // with the rows at rest.
  ASSERT_GT(FramesUntil([&] { return !board->Climbing() && !board->rankListView->IsSnapping(); }), -1);
  engine::SceneObject& content = board->Content()->Object();
  InEachLanguage("rank", [&](const engine::render::Image& p, int language) {
    ExpectLabel(p, *content.Find("Title/Text"), language);
    ExpectLabel(p, *content.Find("Hint"), language);
    ExpectLabel(p, *board->btn_Profile->GetObject().Find("Text"), language);
    int rows = 0;
    for (engine::ui::SnapListRow* shown : board->rankListView->ShownRows()) {
      auto& row = *shown->GetComponent<menus::RankItem>();
      // The list can keep rows beyond its visible part. Since y grows upwards, a row whose top is
      // under the list's bottom edge is out of view and is not counted.
      if (ScreenBox(row.GetObject()).y1 < ScreenBox(board->rankListView->GetObject()).y0) continue;
      // A row counts only when both its place and its name are written. Rows that fail are not
      // reported one by one, only through the total below.
      rows += Written(p, row.text_Rank->GetObject()) && Written(p, row.text_Name->GetObject()) ? 1 : 0;
    }
    EXPECT_GE(rows, 8) << "the rows in view";
    menus::RankItem& me = *board->MyRank;
    // A wider gold than Gold, which wants blue below 0.35: (0.9, 0.7, 0.5) passes here, because
    // red is more than 0.25 above blue, but would fail there.
    EXPECT_TRUE(Mostly(
        p, me.GetObject(), [](engine::Color c) { return c.r > 0.7f && c.g > 0.5f && c.r > c.b + 0.25f; }, 0.2f))
        << "the player's golden row";
    EXPECT_TRUE(Written(p, me.text_Name->GetObject()));
    EXPECT_TRUE(Written(p, me.text_Up->GetObject())) << "the climb";
    ExpectTextsInside(board->GetObject());
  });
}

TEST_P(MetaPicture, TheProfileShowsTheNameFieldAndTheFlagsWithTheChosenOneFramed) {
  OpenWindow();
  Click(Menu().btn_PlayerInfo);
  auto* profile = TopPanel<menus::PlayerInfoPanel>();
  ASSERT_NE(profile, nullptr);
  engine::SceneObject& card = profile->Content()->Object();
  InEachLanguage("profile", [&](const engine::render::Image& p, int language) {
    ExpectLabel(p, *card.Find("Title/Text"), language);
    ExpectLabel(p, *card.Find("NameLabel"), language);
    ExpectLabel(p, *card.Find("CountryLabel"), language);
    EXPECT_TRUE(Written(p, profile->nameInputField->textComponent->GetObject())) << "the saved name";
    // Hidden children of the grid are passed over, since they leave no pixels to count.
    for (engine::SceneObject* flag : profile->countryContent->Children()) {
      if (!flag->ActiveSelf()) continue;
      EXPECT_GT(Count(p, ScreenBox(*flag), [](engine::Color c) { return Brightness(c) > 0.2f; }), 100)
          << "flag " << flag->Name();
    }
    // The frame sits on the chosen flag, and it is recognised by its gold alone, whichever flag it
    // surrounds.
    EXPECT_GT(Count(p, ScreenBox(*profile->tr_Selected), Gold), 20) << "the frame";
    ExpectLabel(p, *profile->btn_OK->GetObject().Find("Text"), language);
    ExpectTextsInside(profile->GetObject());
    ExpectTextsFit(card);
  });
}

TEST_P(MetaPicture, TheSpinnerTurnsOverTheBlackCoverWithItsLoadingLabel) {
  OpenWindow();
  Menu().blackBg->color = engine::Color::Black();  // a stage's load behind the cover
  menus::JuHuaPanel& spinner = *Menu().JuHuaPanel;
  spinner.Show();
  InEachLanguage("spinner", [&](const engine::render::Image& p, int language) {
    // Its pale bars, turning about the middle of the window.
    auto pale = [](engine::Color c) { return c.r > 0.6f && c.g > 0.55f; };
    // Read again for each language, because the spinner goes on turning while Picture runs and the
    // box around its corners changes with the angle.
    const Box wheel = ScreenBox(*spinner.JuHua);
    EXPECT_GT(Count(p, wheel, pale), 300);
    const int middle = width_ / 2;
    auto lit = [](engine::Color c) { return Brightness(c) > 0.03f; };  // the faded bars too
    // Count leaves out the right edge of a box, so the middle column falls into the right half
    // only and no pixel is counted twice.
    const int left = Count(p, {wheel.x0, wheel.y0, middle, wheel.y1}, lit);
    const int right = Count(p, {middle, wheel.y0, wheel.x1, wheel.y1}, lit);
    // The allowed difference is a quarter of the sum. With 400 and 300 it is 175, and the 100
    // between them passes; with 600 and 300 it is 225, and 300 fails.
    EXPECT_NEAR(left, right, (left + right) / 4) << "as many bars left and right of the middle";
    const Box beside = ScreenBox(Menu().tr_UpPanel->GetObject());
    // A strip 80 pixels high across the whole window, from 100 to 20 pixels under the top bar's
    // lower edge. With that edge at 860 it covers 760 to 839, where no pixel may be brighter than
    // 0.1.
    EXPECT_EQ(Count(p, {0, beside.y0 - 100, width_, beside.y0 - 20}, [](engine::Color c) { return Brightness(c) > 0.1f; }),
              0)
        << "black around it";
    ExpectLabel(p, *spinner.GetObject().Find("Text"), language);
    ExpectTextsFit(spinner.GetObject());
  });
}

TEST_P(MetaPicture, TheRatingPromptAsksThenThanksWithItsReward) {
  OpenWindow();
  // Set before Yes is clicked, so that the click starts no process while the panel is told that it
  // did.
  engine::platform::SetProcessSpawner([](const std::vector<std::string>&) { return true; });  // no browser
  Panels().PushPanel(core::UIPanelType::RatePanel);
  auto* prompt = TopPanel<menus::RatePanel>();
  ASSERT_NE(prompt, nullptr);
  engine::SceneObject& card = prompt->Content()->Object();
  InEachLanguage("rate", [&](const engine::render::Image& p, int language) {
    ExpectLabel(p, *card.Find("Title/Text"), language);
    ExpectLabel(p, *card.Find("RateObj/Question"), language);
    EXPECT_GT(Count(p, ScreenBox(*card.Find("RateObj/Stars")), Gold), 200) << "five gold stars";
    ExpectLabel(p, *prompt->btn_Yes->GetObject().Find("Text"), language);
    ExpectLabel(p, *prompt->btn_No->GetObject().Find("Text"), language);
    ExpectTextsInside(prompt->GetObject());
    ExpectTextsFit(card);
  });
  // The same card goes on from the question to the thanks, so the reference to it stays in use,
  // and the second loop begins again with English.
  Click(prompt->btn_Yes);
  // Given an empty function right after the click, so that the replacement does not outlast the
  // one step that needs it.
  engine::platform::SetProcessSpawner({});
  InEachLanguage("rate_thanks", [&](const engine::render::Image& p, int language) {
    ExpectLabel(p, *card.Find("RewardObj/Thanks"), language);
    EXPECT_GT(Count(p, ScreenBox(*card.Find("RewardObj/Amount")), Gold), 50) << "the 2000";
    ExpectLabel(p, *prompt->btn_Get->GetObject().Find("Text"), language);
    ExpectTextsFit(card);
  });
}

TEST_P(MetaPicture, ATipSlidesInWithItsMessage) {
  OpenWindow();
  // InEachLanguage does not serve here, because the message is handed over as finished text. The
  // tip has to be shown anew after each change of language.
  for (const Language& language : kLanguages) {
    SCOPED_TRACE(language.name);
    data::ChangeLanguage(language.code);
    // Looked up after ChangeLanguage, since GetLocalText gives the text of the language in force
    // at the call.
    Menu().ShowTips(data::DataManager::GetLocalText("1047"));
    const auto& p = Picture(std::string("tip_") + language.name + "_" + GetParam().name);
    auto* tip = dynamic_cast<menus::TipsPanel*>(Panels().GetUI(core::UIPanelType::TipsPanel));
    ASSERT_NE(tip, nullptr);
    ExpectLabel(p, tip->tipsText->GetObject(), language.code);
    // The strip is judged by its dark pixels, which must fill the default 0.3 of it, so the light
    // letters on top do not matter.
    EXPECT_TRUE(Mostly(p, tip->image->GetObject(), [](engine::Color c) { return Brightness(c) < 0.35f; }))
        << "on its dark strip";
    ExpectTextsInside(tip->GetObject());
    ExpectTextsFit(tip->GetObject());
  }
}

INSTANTIATE_TEST_SUITE_P(Windows, MetaPicture,
                         testing::Values(WindowCase{540, 960, "portrait"}, WindowCase{1280, 720, "landscape"}),
                         [](const testing::TestParamInfo<WindowCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace menus_test
