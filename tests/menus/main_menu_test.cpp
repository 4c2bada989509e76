// The main menu: its six home pages switched in place by the tabs, the highlight under the
// active tab, the top bar following the save, the side buttons, the coin fly-in of every
// money grant, the menu's slide-away and return around a hunt, the failure overlay, the
// start-up gift and the prompts that wait for the menu.

#include "battle/results/add_money_tween.h"
#include "core/views/stage_panel_base.h"
#include "data/m_text_add.h"
#include "data/save/save_data2.h"
#include "engine/audio/audio_source.h"
#include "engine/input/input_system.h"
#include "engine/render/camera.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/graphic.h"
#include "engine/ui/image.h"
#include "engine/ui/raw_image.h"
#include "engine/window/screen.h"
#include "hunt/spawner/wave_manager.h"
#include "menu_fixture.h"
#include "menus/small/tips_panel.h"
#include "sdk/platform/house_ad_strip.h"

namespace menus_test {
namespace {

using core::UIPanelType;

// Exercises the home menu as a player would, with clicks through the pointer, and reads the result
// from the live controls, the save, the panel stack and the sound log. Each test opens its own
// menu first, by default with the start-up gift closed so that it does not cover the buttons. Some
// tests set the game state or the save directly to reach situations around a hunt. Checks made
// without stepping a frame demand an immediate effect, while those after Run wait for a tween or
// delay.
TEST_F(MenuTest, TheMenuOpensOnStageSelectWithItsTabHighlighted) {
  Open();
  EXPECT_TRUE(ShowsPage(2));
  EXPECT_EQ(PagesShown(), 1);
  EXPECT_EQ(Menu().LastClick.Get(), Menu().btn_Stage.Get());
  EXPECT_EQ(Menu().tr_Select->GetObject().Parent(), &Menu().btn_Stage->GetObject());
  EXPECT_EQ(core::AudioManager::Instance()->Bgm()->clip,
            core::AudioManager::Instance()->getaudio(core::AudioType::主界面))
      << "the menu music plays";
}

TEST_F(MenuTest, EachTabShowsItsOwnPageInPlaceOfTheOpenOne) {
  Open();
  const engine::Ref<engine::ui::Button> tabs[] = {Menu().btn_Shop,   Menu().btn_Trophy, Menu().btn_Stage,
                                                  Menu().btn_Weapon, Menu().btn_Hook,   Menu().btn_Setting};
  // The tabs stand in page order, so one index serves both lists. The visiting order starts away
  // from page 2, which is open already, and never repeats a page in a row, so each click must
  // really switch.
  for (int page : {3, 0, 5, 1, 4, 2}) {
    Click(tabs[page]);
    EXPECT_TRUE(ShowsPage(page)) << page;
    EXPECT_EQ(PagesShown(), 1) << page;
    EXPECT_EQ(Menu().LastClick.Get(), tabs[page].Get());
    auto* select = Menu().tr_Select.Get();
    EXPECT_EQ(select->GetObject().Parent(), &tabs[page]->GetObject()) << "the highlight moves under the tab";
    EXPECT_EQ(select->GetObject().SiblingIndex(), 0);
    // The offsets are checked on every tab because moving the highlight to a new parent must not
    // carry over a shift from the old one.
    EXPECT_EQ(select->OffsetMin(), (engine::Vector2{0, -5}));
    EXPECT_EQ(select->OffsetMax(), (engine::Vector2{0, 4}));
  }
  EXPECT_TRUE(PlayedSound(core::AudioType::按钮点击));
}

TEST_F(MenuTest, ClickingTheOpenTabAgainKeepsItsPageAndRunsItsStepAgain) {
  Open();
  Click(Menu().btn_Weapon);
  // The page looks the same after the second click, so the growing sound log is the evidence that
  // the tab's step ran again.
  const size_t clicks = core::AudioManager::Instance()->played().size();
  Click(Menu().btn_Weapon);
  EXPECT_TRUE(ShowsPage(3));
  EXPECT_GT(core::AudioManager::Instance()->played().size(), clicks) << "the click sound again";
}

TEST_F(MenuTest, TheShopAndAquariumTabsLoseTheirAttentionDotsOnceVisited) {
  Open();
  engine::SceneObject* dot = Menu().btn_Shop->GetObject().Find("RedPoint");
  ASSERT_TRUE(Shown(dot));
  Click(Menu().btn_Shop);
  EXPECT_FALSE(Shown(dot));
  // Only the visited tab loses its dot; the other must stay until its own visit.
  EXPECT_TRUE(Shown(Menu().btn_Trophy->GetObject().Find("RedPoint")));
}

TEST_F(MenuTest, PagesThatCoverTheStageStopItsRenderingAndStageSelectResumesIt) {
  Open();
  hunt::WaveManager* stage = hunt::WaveManager::_instance.Get();
  ASSERT_TRUE(stage);
  engine::render::Camera* camera =
      Game().sceneCamera ? Game().sceneCamera->GetComponent<engine::render::Camera>() : nullptr;
  ASSERT_TRUE(camera);
  // Remembered before the switch, since the test demands that the camera's own mask returns,
  // whatever it was. A mask of 0 draws no layer at all.
  const int mask = camera->cullingMask;
  Click(Menu().btn_Weapon);
  EXPECT_EQ(camera->cullingMask, 0);
  Click(Menu().btn_Stage);
  EXPECT_EQ(camera->cullingMask, mask);
}

TEST_F(MenuTest, GetPanelAnswersThePanelsOfTheHomePagesOnly) {
  Open();
  EXPECT_EQ(Menu().GetPanel(UIPanelType::StagePanel), &StageSelect());
  EXPECT_NE(Menu().GetPanel(UIPanelType::WeaponPanel), nullptr);
  // Neither of these is a home page. The rank panel does exist in the menu, but it is opened on
  // the panel stack, so the answer here is null.
  EXPECT_EQ(Menu().GetPanel(UIPanelType::BattlePanel), nullptr);
  EXPECT_EQ(Menu().GetPanel(UIPanelType::RankPanel), nullptr);
}

// ---- the top bar ----

TEST_F(MenuTest, TheTopBarShowsTheSavedPlayerAndFollowsItsChanges) {
  Open();
  EXPECT_EQ(Menu().text_Money->text(), "3000");
  EXPECT_EQ(Menu().text_PlayerName->text(), Save().PlayerName());
  EXPECT_EQ(Menu().text_Rank->text(), "NO." + std::to_string(Save().NowRank()));
  EXPECT_EQ(Menu().image_Country->sprite, Menu().list_County[0]);
  // No frame is stepped between these setters and the checks, so the top bar has to follow the
  // save at once and not by polling on the next frame.
  Save().SetPlayerName("Ranger");
  Save().SetNowRank(42);
  Save().SetCountry(3);
  EXPECT_EQ(Menu().text_PlayerName->text(), "Ranger");
  EXPECT_EQ(Menu().text_Rank->text(), "NO.42");
  EXPECT_EQ(Menu().image_Country->sprite, Menu().list_County[3]);
  EXPECT_EQ(Menu().list_County.size(), 24u) << "every flag of the profile's list";
}

TEST_F(MenuTest, AMoneyChangePunchesTheCounterAndSettlesItBackAtHalfSize) {
  Open();
  Save().SetMoney(4321);
  EXPECT_EQ(Menu().text_Money->text(), "4321");
  // Four frames, 0.08 s, land in the middle of the punch. The counter rests at scale 0.5, not 1,
  // so anything above 0.5 shows it swelling.
  Step(4);
  EXPECT_GT(Menu().text_Money->GetTransform().LocalScale().x, 0.5f);
  Run(0.3f);
  EXPECT_NEAR(Menu().text_Money->GetTransform().LocalScale().x, 0.5f, 1e-4f);
}

// ---- money ----

TEST_F(MenuTest, AGrantWithNothingPressedFliesItsCoinsFromTheEffectsDefaultPlace) {
  Open();
  // The selected object decides where the coins start, so it is cleared to get the default place.
  Pointer().SetSelected(nullptr);
  Menu().AddMoney(250, 3);
  auto* flyIn = world_.FindObjectOfType<battle::AddMoneyTween>();
  ASSERT_NE(flyIn, nullptr);
  EXPECT_EQ(flyIn->GetObject().Parent(), Menu().tr_AddMoneyPanel.Get());
  EXPECT_EQ(flyIn->itemCount, 3);
  EXPECT_EQ(flyIn->GetTransform().LocalPosition(), engine::Vector3::Zero());
  // The fresh save's 3000 plus 250. The money is credited at once, before the coins have flown,
  // and the second argument sets only how many coins are shown.
  EXPECT_EQ(Save().Money(), 3250);
  EXPECT_TRUE(PlayedSound(core::AudioType::获得钱));
}

TEST_F(MenuTest, AGrantFromAPressedButtonFliesItsCoinsFromThatButton) {
  Open();
  // Selecting the button directly gives the coins their origin without the click that would open
  // the rank panel.
  Pointer().SetSelected(&Menu().btn_Rank->GetObject());
  Menu().AddMoney(10, 1);
  Step();
  auto* flyIn = world_.FindObjectOfType<battle::AddMoneyTween>();
  EXPECT_LT(
      engine::Vector3::Distance(flyIn->GetTransform().Position(), Menu().btn_Rank->GetTransform().Position()),
      0.5f);
}

// ---- around a hunt ----

TEST_F(MenuTest, TheMenuSlidesAwayForAHuntAndComesBackWithItsMusic) {
  Open();
  Menu().HideDownPanel(0.5f);
  EXPECT_FALSE(core::AudioManager::Instance()->Bgm()->IsPlaying()) << "the music pauses";
  // Slightly longer than the 0.5 s slide, so the menu has reached its hidden place.
  Run(0.6f);
  EXPECT_EQ(Menu().tr_DownPanel->AnchoredPosition(), Menu().downPanelHidden);
  EXPECT_EQ(StageSelect().image_BlackBg->GetRectTransform()->AnchoredPosition(), (engine::Vector2{0, -300}));
  // A duration of 0 must put everything back within the call, as no frame runs before the checks.
  Menu().ShowDownPanel(0);
  EXPECT_EQ(Menu().tr_DownPanel->AnchoredPosition(), Menu().downPanelShown);
  EXPECT_EQ(StageSelect().image_BlackBg->GetRectTransform()->AnchoredPosition(), (engine::Vector2{0, 0}));
  EXPECT_TRUE(core::AudioManager::Instance()->Bgm()->IsPlaying());
}

TEST_F(MenuTest, TheFailureOverlayCoversTheMenuUntilItComesBack) {
  Open();
  EXPECT_EQ(Menu().M_GameFailedCanvasGroup->alpha, 0);
  Menu().GameFailedExit();
  EXPECT_EQ(Menu().M_GameFailedCanvasGroup->alpha, 1);
  EXPECT_TRUE(Menu().M_FailImage->Enabled());
  EXPECT_TRUE(Menu().M_GameFailedImage->raycastTarget) << "it catches touches";
  world_.GetSystem<engine::ui::UISystem>().LayoutNow();
  // The ray goes through the weapon tab's centre and must meet the overlay first, which proves
  // that touches no longer reach the tabs beneath.
  EXPECT_EQ(
      world_.GetSystem<engine::ui::UISystem>().Raycast(CentreOf(Menu().btn_Weapon->GetObject())).graphic,
      Menu().M_GameFailedImage.Get());
  Menu().ShowDownPanel(0);
  EXPECT_EQ(Menu().M_GameFailedCanvasGroup->alpha, 0);
  EXPECT_FALSE(Menu().M_FailImage->Enabled());
  EXPECT_FALSE(Menu().M_GameFailedImage->raycastTarget);
}

TEST_F(MenuTest, EnteringTheMenuShowsTheBannerAFifthOfASecondLater) {
  Open();
  // Opening the menu may already have shown the banner, so the flag is cleared to watch only the
  // Enter below.
  Sdk().bannerShown = false;
  Menu().Enter();
  // The checks fall at 0.1 s and 0.3 s after Enter, one on each side of the 0.2 s delay.
  Run(0.1f);
  EXPECT_FALSE(Sdk().bannerShown);
  Run(0.2f);
  EXPECT_TRUE(Sdk().bannerShown);
}

TEST_F(MenuTest, TheGiftButtonGoesOnlyOnceWeaponElevenIsOwned) {
  Open();
  Save().List_WeaponGot().Add(3);
  // The button's visibility is judged again on Enter, so each change to the owned weapons is
  // followed by a new call.
  Menu().Enter();
  EXPECT_TRUE(Shown(Menu().btn_FirstPurchase)) << "the gift's own weapon does not hide it";
  Save().List_WeaponGot().Add(11);
  Menu().Enter();
  EXPECT_FALSE(Shown(Menu().btn_FirstPurchase));
}

// ---- start-up and prompts ----

TEST_F(MenuTest, ANewPlayerFindsTheFirstPurchaseGiftOpenAboveTheMenu) {
  Open(false);
  EXPECT_EQ(Panels().Top(), Panels().GetUI(UIPanelType::FirstPurchasePanel));
  EXPECT_TRUE(Shown(Menu().btn_Airdrop)) << "the air-drop weapon is not owned yet";
}

TEST_F(MenuTest, APlayerWhoOwnsTheGiftWeaponStartsOnTheBareMenu) {
  // The weapons are set before the first frame, so the start-up code already sees them. Weapon 3
  // stops the gift from opening by itself, though its button stays until weapon 11 is owned.
  Open(false, [this] { Save().List_WeaponGot().Assign({0, 3}); });
  EXPECT_EQ(Panels().Top(), nullptr);
}

TEST_F(MenuTest, TheRatingPromptWaitsUntilTheGameIsBackInTheMenu) {
  Open();
  // Any prompt shown during the next half second would be too early, as the state is not Menu yet.
  // Once it is, two frames are enough.
  Game().gameState = core::GameState::Success;
  Menu().ShowRate();
  Run(0.5f);
  EXPECT_EQ(Panels().Top(), nullptr);
  Game().gameState = core::GameState::Menu;
  Step(2);
  EXPECT_EQ(Panels().Top(), Panels().GetUI(UIPanelType::RatePanel));
}

TEST_F(MenuTest, TheTrophyFlourishStartedDuringAHuntPlaysOnlyBackInTheMenu) {
  Open();
  Game().gameState = core::GameState::Battle;
  Game().SetGetTrophy(true);
  Menu().rawImage_Trophy->color = engine::Color::White();
  Menu().ShowTrophy(1);
  // A whole second passes in battle and the trophy must still have scale 0, so the flourish is
  // held back and not merely running unseen.
  Run(1.0f);
  EXPECT_EQ(Menu().rawImage_Trophy->GetTransform().LocalScale().x, 0);
  Game().gameState = core::GameState::Menu;
  // 36 frames after the return the trophy stands at its full size of about 1.5; the further second
  // covers the flight and the shrinking to 0.
  Run(0.72f);
  EXPECT_NEAR(Menu().rawImage_Trophy->GetTransform().LocalScale().x, 1.5f, 0.05f);
  Run(1.0f);
  EXPECT_NEAR(Menu().rawImage_Trophy->GetTransform().LocalScale().x, 0, 1e-3f);
  EXPECT_LT(engine::Vector3::Distance(Menu().rawImage_Trophy->GetTransform().Position(),
                                      Menu().btn_Trophy->GetTransform().Position()),
            1.0f)
      << "it flies into the aquarium tab";
}

TEST_F(MenuTest, EverySideButtonOpensItsOwnPanel) {
  // Owning weapon 3 keeps the gift panel from covering the menu at start-up, and lacking weapon 11
  // keeps its button available for the loop.
  Open(false, [this] { Save().List_WeaponGot().Assign({0, 3}); });  // the gift's badge stays
  const std::pair<engine::Ref<engine::ui::Button>, UIPanelType> sides[] = {
      {Menu().btn_Rank, UIPanelType::RankPanel},
      {Menu().btn_PlayerInfo, UIPanelType::PlayerInfoPanel},
      {Menu().btn_FirstPurchase, UIPanelType::FirstPurchasePanel},
      {Menu().btn_OnlineRevenue, UIPanelType::OnlineRevenuePanel},
      {Menu().btn_Airdrop, UIPanelType::RookiePanel}};
  for (const auto& [button, type] : sides) {
    ASSERT_TRUE(Shown(button)) << core::PanelName(type);
    Click(button);
    ASSERT_NE(Panels().Top(), nullptr) << core::PanelName(type);
    EXPECT_EQ(Panels().Top(), Panels().GetUI(type)) << core::PanelName(type);
    Panels().PopPanel(Panels().Top()->GetObject().Name());
    // Lets the closing panel go away before the next click, which could otherwise land on it
    // instead of the side button.
    Run(0.4f);
  }
  EXPECT_EQ(Panels().GetUI(UIPanelType::TipsPanel), nullptr) << "no \"coming soon\" tip";
}

TEST_F(MenuTest, TheAirDropButtonOpensTheAirDropWeapon) {
  Open();
  Click(Menu().btn_Airdrop);
  EXPECT_EQ(Panels().Top(), Panels().GetUI(UIPanelType::RookiePanel));
}

TEST_F(MenuTest, TheXKeyOpensTheRatingPanel) {
  Open();
  auto& input = world_.GetSystem<engine::input::InputSystem>();
  // Press and release are fed in separate frames, so the menu has a full frame in which to see the
  // key go down.
  input.Feed(engine::input::InputEvent::KeyEvent(engine::input::KeyCode::X, true));
  Step();
  input.Feed(engine::input::InputEvent::KeyEvent(engine::input::KeyCode::X, false));
  Step();
  EXPECT_EQ(Panels().Top(), Panels().GetUI(UIPanelType::RatePanel));
}

// ---- what a desktop player expects ----

TEST_F(MenuTest, EveryButtonOfTheMenuAndItsPanelsAnswersHoverAndPress) {
  Open();
  // Each panel is opened and closed once so that its buttons exist below the menu. The search that
  // follows includes inactive objects and so finds them after closing. The pop needs the
  // instance's name, which ends in (Clone).
  for (UIPanelType type :
       {UIPanelType::FirstPurchasePanel, UIPanelType::TryWeaponPanel, UIPanelType::SuperWeaponPanel,
        UIPanelType::RookiePanel, UIPanelType::RatePanel, UIPanelType::LeaveStagePanel,
        UIPanelType::RefreshTrophyPanel}) {
    Panels().PushPanel(type);
    Panels().PopPanel(std::string(core::PanelName(type)) + "(Clone)");
  }
  int buttons = 0;
  for (engine::ui::Button* button : Menu().GetObject().GetComponentsInChildren<engine::ui::Button>(true)) {
    ++buttons;
    // A button without a target graphic is judged by the graphic on its own object.
    engine::ui::Graphic* shown =
        button->targetGraphic ? button->targetGraphic.Get() : button->GetComponent<engine::ui::Graphic>();
    ASSERT_NE(shown, nullptr) << button->GetObject().Name();
    // A tint on a fully transparent graphic would change nothing the player can see, so different
    // colours alone are not enough.
    EXPECT_GT(shown->color.a, 0) << button->GetObject().Name() << " shows its state on a visible graphic";
    EXPECT_NE(button->colors.highlightedColor, button->colors.normalColor) << button->GetObject().Name();
    EXPECT_NE(button->colors.pressedColor, button->colors.normalColor) << button->GetObject().Name();
  }
  // Guards against an empty or shortened search, with which the loop would pass without checking
  // much.
  EXPECT_GT(buttons, 30);
  Run(0.3f);  // the panels have shrunk away
  // And on screen: the play button lights up under the pointer and darkens when pressed.
  engine::ui::Button& play = *StageSelect().btn_Play;
  auto* face = play.GetComponent<engine::ui::Graphic>();
  const engine::Vector2 at = CentreOf(play.GetObject());
  Pointer().Move(at);
  Step();
  EXPECT_EQ(face->Tint(), play.colors.highlightedColor);
  Pointer().Down(at);
  Step();
  EXPECT_EQ(face->Tint(), play.colors.pressedColor);
  // The pointer leaves before the release, so the press does not count as a click on play and no
  // hunt starts, while the tint must still return to normal.
  Pointer().Move({1, 1});
  Pointer().Up({1, 1});
  Step();
  EXPECT_EQ(face->Tint(), play.colors.normalColor);
}

// The simulated network's banner, drawn where a phone's is, in the portrait window and the
// desktop's landscape one: every tab button stays clear of it.
TEST_F(MenuTest, TheBannerAtTheBottomNeverCoversTheTabBarsButtons) {
  Open();
  Quarto::platform::HouseAdStrip banner(world_, Quarto::platform::AdFormat::Banner,
                                        Quarto::platform::AdViewPosition::BottomCenter, [] {});
  banner.SetShown(true);
  ASSERT_NE(banner.Strip(), nullptr);
  // The first and last sizes are portrait and the middle one landscape, since the bar and the
  // banner may scale differently in each shape.
  for (auto [width, height] : {std::pair{540, 960}, std::pair{1280, 720}, std::pair{720, 1280}}) {
    engine::screen::SetSize(width, height);
    Step();
    world_.GetSystem<engine::ui::UISystem>().LayoutNow();
    // Corner 1 is the strip's top left and corner 0 below is a tab's bottom left, so the check
    // compares the banner's upper edge with the tab's lower one, allowing half a pixel for
    // rounding.
    const float bannerTop = banner.Strip()->GetComponent<engine::ui::RectTransform>()->GetWorldCorners()[1].y;
    for (const auto& tab : {Menu().btn_Shop, Menu().btn_Trophy, Menu().btn_Stage, Menu().btn_Weapon,
                            Menu().btn_Hook, Menu().btn_Setting})
      EXPECT_GE(tab->GetComponent<engine::ui::RectTransform>()->GetWorldCorners()[0].y, bannerTop - 0.5f)
          << tab->GetObject().Name() << " in " << width << "x" << height;
  }
  // The screen size is global and would otherwise carry over into later tests.
  engine::screen::SetSize(engine::screen::kHeadlessWidth, engine::screen::kHeadlessHeight);
}

TEST_F(MenuTest, TheMenuSpeaksThePlayersLanguageAndFollowsAChange) {
  Open();
  auto label = [](const engine::Ref<engine::ui::Button>& button, const char* path) {
    return button->GetObject().Find(path)->GetComponent<engine::ui::Text>()->text();
  };
  EXPECT_EQ(label(Menu().btn_Shop, "Label"), "Shop");
  // The labels are read straight after the change with no frame between, so texts already on
  // screen must be rewritten by the call itself.
  data::ChangeLanguage(6);  // Chinese
  EXPECT_EQ(label(Menu().btn_Shop, "Label"), "商店");
  EXPECT_EQ(label(StageSelect().btn_Play, "Text"), "开始");
  // This panel is opened only now, which covers texts created after the change as well as those
  // that were showing when it happened.
  Click(Menu().btn_Rank);
  ASSERT_NE(Panels().Top(), nullptr);
  EXPECT_EQ(Panels().Top()->GetObject().Find("bg/content/Title/Text")->GetComponent<engine::ui::Text>()->text(),
            "排行榜")
      << "a panel opened after the change speaks the new language";
  data::ChangeLanguage(30);  // Russian
  EXPECT_EQ(label(Menu().btn_Weapon, "Label"), "Оружие");
  data::ChangeLanguage(1);  // Arabic
  EXPECT_EQ(label(StageSelect().btn_Play, "Text"), "العب");
}

}  // namespace
}  // namespace menus_test
