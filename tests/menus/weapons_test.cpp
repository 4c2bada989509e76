// The weapon page and the four weapon offers: buying with game money, the tip when it falls
// short, the owned list kept in id order, and each offer's request, reward event and grant.

#include "core/views/sdk_base.h"
#include "data/data_manager.h"
#include "data/my_data.h"
#include "engine/core/log.h"
#include "engine/ui/raw_image.h"
#include "engine/ui/slider.h"
#include "menu_fixture.h"
#include "menus/offers/first_purchase_panel.h"
#include "menus/offers/rookie_panel.h"
#include "menus/offers/super_weapon_panel.h"
#include "menus/offers/try_weapon_panel.h"
#include "menus/small/tips_panel.h"
#include "menus/weapons/weapon_display.h"
#include "menus/weapons/weapon_item.h"
#include "menus/weapons/weapon_panel.h"
#include "menus/weapons/weapon_studio.h"

namespace menus_test {
namespace {

using core::EventTypeEnum;
using core::GameState;
using core::UIPanelType;

// Helpers shared by the tests below. Rows are reached by weapon id because the page's row index is
// the id, and prices are looked up in the weapon table instead of being written out, so the
// purchase tests keep working when a price changes.
class WeaponsTest : public MenuTest {
 protected:
  menus::WeaponPanel& Page() { return *menus::WeaponPanel::Instance(); }
  menus::WeaponItem& RowOf(int id) { return *Page().Rows()[id]; }
  std::vector<int> Owned() { return Save().List_WeaponGot().Items(); }
  // The lookup result is dereferenced at once, so id must be one the weapon table holds.
  int Price(int id) { return data::MyData::GetMyWeaponDataByID(id)->money; }
  // True when one recorded event has this id and, among its own parameters, this exact key and
  // value. Events sharing an id are all searched, so a test that cares which action sent the event
  // must clear the record first.
  bool Tracked(const std::string& id, const std::string& key, const std::string& value) {
    for (const auto& e : Sdk().tracked)
      if (e.id == id)
        for (const auto& [k, v] : e.parameters)
          if (k == key && v == value) return true;
    return false;
  }
  // Stage 1 started from stage select, as the player does.
  void Hunt() {
    // ASSERT_TRUE returns from the function it stands in, so this helper has to stay void. A
    // failure here ends Hunt, while the calling test runs on.
    ASSERT_TRUE(StageSelect().Play());
    Run(1.2f);
  }
  // Shows the panel, lets one step pass and returns it as Offer. The cast result is dereferenced,
  // so Offer must be the panel's class or a base of it; the reward tests pass the common base
  // WeaponOfferPanel.
  template <class Offer>
  Offer& Push(UIPanelType type) {
    Panels().PushPanel(type);
    Step();
    return *dynamic_cast<Offer*>(Panels().GetUI(type));
  }
  // The id of the weapon held in the hunt, or -1 when there is none, so a comparison with a real
  // id fails instead of reading through null.
  int GunInHand() { return Game().nowWeapon ? Game().nowWeapon->id : -1; }
};

// ---- the page ----

TEST_F(WeaponsTest, ANewSaveOwnsExactlyTheStarterWeaponAndThePageListsEveryWeapon) {
  // The texts and the picture are checked on weapon 4 before the page is opened; what is shown or
  // hidden is checked only after the click on the menu's weapon button.
  Open();
  EXPECT_EQ(Owned(), std::vector<int>{0});
  ASSERT_EQ(Page().Rows().size(), data::DataManager::list_WeaponData().size());
  EXPECT_EQ(RowOf(4).text_Name->text(), "SR05");
  EXPECT_EQ(RowOf(4).text_Money->text(), std::to_string(Price(4)));
  EXPECT_EQ(RowOf(4).text_Bullet->text(), "22");
  EXPECT_EQ(RowOf(4).text_Power->text(), "110");
  EXPECT_FLOAT_EQ(RowOf(4)._Power_Slider->Value(), 1) << "the strongest fills its bar";
  EXPECT_EQ(RowOf(4).rawImage_Gun->texture->Name(), "RenderTextures/Weapons/SR05");
  Click(Menu().btn_Weapon);
  EXPECT_TRUE(Shown(RowOf(0).obj_Got));
  EXPECT_FALSE(Shown(RowOf(0).btn_Buy));
  EXPECT_TRUE(Shown(RowOf(4).btn_Buy));
}

// Together with the next test this fixes the edge of the price check: money equal to the price
// buys, one less does not.
TEST_F(WeaponsTest, APriceEqualToTheMoneyBuysTheWeaponAndLeavesNothing) {
  Open();
  Click(Menu().btn_Weapon);
  Save().SetMoney(Price(10));
  // Cleared after the money is set and before the press, so the events found below can only come
  // from the purchase.
  Sdk().tracked.clear();
  RowOf(10).btn_Buy->Press();
  EXPECT_EQ(Save().Money(), 0);
  EXPECT_EQ(Owned(), (std::vector<int>{0, 10}));
  EXPECT_EQ(Save().nowSelectWeapon, 10) << "the bought weapon is the one carried";
  EXPECT_TRUE(Shown(RowOf(10).obj_Got));
  EXPECT_FALSE(Shown(RowOf(10).btn_Buy));
  EXPECT_TRUE(PlayedSound(core::AudioType::购买));
  // One purchase sends two events: the money change, whose type carries the weapon's name, and the
  // item change, whose type names the shop as the source.
  EXPECT_TRUE(Tracked("money_change", "type", "购买Pistol01"));
  EXPECT_TRUE(Tracked("item_change", "type", "商店购买"));
}

// One coin short is the nearest failing amount. The button is pressed without opening the page
// first, and the money and the owned list must both come out untouched.
TEST_F(WeaponsTest, BuyingWithoutEnoughMoneyShowsTheTipAndChangesNothing) {
  Open();
  Save().SetMoney(Price(1) - 1);
  RowOf(1).btn_Buy->Press();
  EXPECT_EQ(Save().Money(), Price(1) - 1);
  EXPECT_EQ(Owned(), std::vector<int>{0});
  // The first check ties the tip to its text id and the second to the words themselves, so a
  // lookup that gave back something else for 1047 would not pass unnoticed.
  EXPECT_EQ(menus::TipsPanel::tipsStr, data::DataManager::GetLocalText("1047"));
  EXPECT_EQ(menus::TipsPanel::tipsStr, "Not enough money!");
  EXPECT_NE(Panels().GetUI(UIPanelType::TipsPanel), nullptr) << "the tip shows";
}

// The purchase order 14, 5, 9 is neither rising nor falling, so plain appending (0, 14, 5, 9) and
// inserting at the front would both fail; only a list kept by id gives 0, 5, 9, 14.
TEST_F(WeaponsTest, TheOwnedListStaysInIdOrderWhateverTheOrderOfPurchase) {
  Open();
  Save().SetMoney(1000000);
  for (int id : {14, 5, 9}) RowOf(id).btn_Buy->Press();
  EXPECT_EQ(Owned(), (std::vector<int>{0, 5, 9, 14}));
}

// ---- the 3D displays ----

TEST_F(WeaponsTest, EveryWeaponsModelIsPhotographedOnceIntoItsRenderTextureAndPutAway) {
  Open();
  auto* studio = world_.FindObjectOfType<menus::WeaponStudio>();
  ASSERT_NE(studio, nullptr);
  // -1 stands for a condition that was not met in time, so anything greater means the studio
  // finished.
  EXPECT_GT(FramesUntil([&] { return studio->Done(); }), -1);
  engine::SceneObject& displays = *Page().WeaponContent;
  ASSERT_EQ(displays.ChildCount(), static_cast<int>(Page().Rows().size()));
  for (int id = 0; id < displays.ChildCount(); ++id) {
    engine::SceneObject& setup = *displays.Child(id);
    EXPECT_EQ(setup.Name(), data::MyData::GetMyWeaponDataByID(id)->prefab_name) << "child index = weapon id";
    EXPECT_FALSE(setup.ActiveSelf()) << setup.Name() << " is put away after its photograph";
    auto* display = setup.GetComponent<menus::WeaponDisplay>();
    ASSERT_NE(display, nullptr);
    // Compares the texture objects, not their names: the row must hold the very picture the
    // display rendered, not another one called the same.
    EXPECT_EQ(display->Picture().get(), RowOf(id).rawImage_Gun->texture.get())
        << "the row shows that photograph";
  }
}

TEST_F(WeaponsTest, AnOffersWeaponTurnsToAndFroWhileShownAndIsPutAwayWithIt) {
  Open();
  auto& rookie = Push<menus::RookiePanel>(UIPanelType::RookiePanel);
  auto* display = rookie.tempObj->GetComponent<menus::WeaponDisplay>();
  ASSERT_NE(display, nullptr);
  // The angle is taken before time passes and compared by its absolute difference, because the
  // model swings both ways and may be on either side of the start.
  const float start = display->model->GetTransform().LocalEulerAngles().y;
  Run(1.0f);
  EXPECT_GT(std::abs(display->model->GetTransform().LocalEulerAngles().y - start), 5) << "it turns";
  Click(rookie.btn_No);
  // The panel is still read after it was closed, so closing must hide the offer and its picture
  // set-up without destroying them.
  EXPECT_FALSE(rookie.tempObj->ActiveSelf());
}

// ---- the offers' rewarded videos ----

struct RewardCase {
  // One offer with a rewarded video: the panel, the number it leaves in WhitchAd when it asks for
  // the video, and the event that reports the reward. The number and the event have to belong to
  // the same offer.
  UIPanelType type;
  int request;
  EventTypeEnum reward;
  bool hunting;  // offered during a hunt
};

// WeaponsTest already brings the test base class, so only the parameter interface is added;
// TestWithParam would bring that base in a second time.
class OfferRewards : public WeaponsTest, public testing::WithParamInterface<RewardCase> {};

TEST_P(OfferRewards, TheVideoButtonAsksForItsRequestAndTheRewardEventGrants) {
  Open();
  const RewardCase& c = GetParam();
  // The hunt has to be running before the offer is pushed, since the reward is then also expected
  // to change the gun in hand.
  if (c.hunting) Hunt();
  auto& offer = Push<menus::WeaponOfferPanel>(c.type);
  // The weapon and its picture set-up are remembered now because they are checked after the reward
  // has closed the offer.
  const int weapon = offer.WeaponIndex;
  engine::Ref<engine::SceneObject> shown = offer.tempObj;
  ASSERT_TRUE(Shown(shown)) << "the weapon's picture set-up is shown";
  EXPECT_EQ(offer.rawImage_Weapon->texture->Name(),
            "RenderTextures/Weapons/" + data::MyData::GetMyWeaponDataByID(weapon)->prefab_name);
  // Found by object name, so the same lookup serves each offer in the table through the common
  // base class.
  engine::SceneObject* video = offer.Content()->Object().Find("btn_AdFree");
  ASSERT_TRUE(Shown(video));
  Click(*video);
  // The click may only send the request and note its number. The offer staying on top shows that
  // the grant waits for the event.
  EXPECT_EQ(Sdk().rewardedRequests, 1);
  EXPECT_EQ(Game().WhitchAd, c.request);
  EXPECT_EQ(Panels().Top(), &offer) << "nothing is granted before the video";
  // Takes the place of the SDK reporting that the video was watched to its end.
  core::EventCenter::Broadcast<>(c.reward);
  EXPECT_NE(Panels().Top(), &offer) << "granted and closed";
  EXPECT_FALSE(Shown(shown)) << "the picture set-up is hidden again";
  // The trial only lends its weapon: it must not enter the owned list, while the other two offers
  // add theirs and select it.
  const bool kept = c.type != UIPanelType::TryWeaponPanel;
  EXPECT_EQ(Save().List_WeaponGot().Contains(weapon), kept);
  if (kept) {
    EXPECT_EQ(Save().nowSelectWeapon, weapon);
  }
  if (c.hunting) {
    // A few steps let the hunter take the new gun. The bullet count must then be the full one of
    // the new weapon, not what was left of the old.
    Step(6);
    EXPECT_EQ(GunInHand(), weapon) << "the hunter's gun is swapped";
    EXPECT_EQ(Game().BulletNumber(), data::MyData::GetMyWeaponDataByID(weapon)->bulletCount);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Offers, OfferRewards,
    testing::Values(RewardCase{UIPanelType::TryWeaponPanel, 7, EventTypeEnum::AdTryWeapon, true},
                    RewardCase{UIPanelType::SuperWeaponPanel, 4, EventTypeEnum::AdFreeWeapon, true},
                    RewardCase{UIPanelType::RookiePanel, 8, EventTypeEnum::AdRookieWeapon, false}));

// The video was asked for and the offer then declined, so the reward event finds no open offer. A
// listener that outlived the panel would add weapon 2 here.
TEST_F(WeaponsTest, ARewardArrivingAfterTheOfferClosedGrantsNothing) {
  Open();
  auto& rookie = Push<menus::RookiePanel>(UIPanelType::RookiePanel);
  Click(*rookie.Content()->Object().Find("btn_AdFree"));
  Click(rookie.btn_No);
  core::EventCenter::Broadcast<>(EventTypeEnum::AdRookieWeapon);  // the video ends late
  EXPECT_EQ(Owned(), std::vector<int>{0});
}

TEST_F(WeaponsTest, InTestModeTheVideoButtonGrantsAtOnce) {
  Open();
  // Set before the offer is pushed. In this mode the button skips the request, so the weapon is
  // owned without any reward event.
  Game().isceshi = true;
  auto& rookie = Push<menus::RookiePanel>(UIPanelType::RookiePanel);
  rookie.btn_AdFree->Press();
  EXPECT_EQ(Sdk().rewardedRequests, 0);
  EXPECT_TRUE(Save().List_WeaponGot().Contains(2));
}

TEST_F(WeaponsTest, TheAirDropWeaponGrantedTwiceIsOwnedOnceAndItsButtonGoes) {
  Open();
  // The second round pushes the offer although weapon 2 is already owned; the grant must then
  // leave a single entry in the list.
  for (int time = 0; time < 2; ++time) {
    Push<menus::RookiePanel>(UIPanelType::RookiePanel);
    core::EventCenter::Broadcast<>(EventTypeEnum::AdRookieWeapon);
    Run(0.3f);
  }
  EXPECT_EQ(Owned(), (std::vector<int>{0, 2}));
  EXPECT_EQ(Save().nowSelectWeapon, 2);
  EXPECT_FALSE(Shown(Menu().btn_Airdrop));
}

TEST_F(WeaponsTest, EveryWeaponOwnedTheOffersFallBackToTheTopOfTheTable) {
  Open();
  std::vector<int> all;
  for (const auto& weapon : data::MyData::myweapondatas()) all.push_back(weapon.id);
  Save().List_WeaponGot().Assign(all);
  Hunt();
  // With nothing left to offer, the index falls back to the highest weapon id instead of to no
  // weapon.
  EXPECT_EQ(Push<menus::TryWeaponPanel>(UIPanelType::TryWeaponPanel).WeaponIndex,
            data::MyData::WeaponMaxID());
  // Stage 3 would otherwise bring the trial, as the next test shows, so the refusal here comes
  // from the full list alone.
  EXPECT_FALSE(menus::TryWeaponPanel::OfferedOnStage(3)) << "nothing left to try";
}

TEST_F(WeaponsTest, TheTrialIsOfferedWhenPlayStartsEveryThirdStageAndHoldsTheAimUntilAnswered) {
  // Two completed levels make stage 3 the current one, a multiple of three. Stage 4, asked about
  // at the end, is not, and brings no trial.
  Open(true, [] { data::SaveData::Instance().CompleteLevel = 2; });
  EXPECT_EQ(Game().NowLevel(), 3);
  ASSERT_TRUE(StageSelect().Play());
  Step();
  auto* trial = TopPanel<menus::TryWeaponPanel>();
  ASSERT_NE(trial, nullptr);
  // Aiming stays locked while the offer is open; either answer has to release it, or the player
  // could not move the view.
  EXPECT_TRUE(Game().CantMoveScreen);
  Click(trial->btn_No);
  EXPECT_FALSE(Game().CantMoveScreen);
  EXPECT_EQ(Panels().Top()->GetObject().Name(), "BattlePanel(Clone)");
  EXPECT_FALSE(menus::TryWeaponPanel::OfferedOnStage(4));
}

// ---- the strongest weapon after a lost hunt ----

TEST_F(WeaponsTest, AfterALostHuntTheSuperOfferGivesTheTopWeaponAndTheHuntGoesOn) {
  Open();
  Hunt();
  // The state is set before the push because the offer chooses its buttons by it: after a loss it
  // shows the purchase button, while the reward test, still in battle, finds the video button.
  Game().gameState = GameState::Fail;
  auto& offer = Push<menus::SuperWeaponPanel>(UIPanelType::SuperWeaponPanel);
  EXPECT_EQ(offer.WeaponIndex, data::MyData::WeaponMaxID());
  EXPECT_TRUE(Shown(offer.btn_Purchase));
  EXPECT_FALSE(Shown(offer.btn_AdFree));
  EXPECT_TRUE(PlayedSound(core::AudioType::失败));
  Click(offer.btn_Purchase);
  EXPECT_TRUE(Save().List_WeaponGot().Contains(offer.WeaponIndex));
  // Buying turns the lost hunt back into a running one, and the new gun has to arrive in it
  // without the stage being started again.
  EXPECT_EQ(Game().gameState, GameState::Battle);
  Step(6);
  EXPECT_EQ(GunInHand(), offer.WeaponIndex);
}

TEST_F(WeaponsTest, NoOnTheSuperOfferAfterALostHuntOpensTheFailScreen) {
  Open();
  Hunt();
  Game().gameState = GameState::Fail;
  auto& offer = Push<menus::SuperWeaponPanel>(UIPanelType::SuperWeaponPanel);
  // Declining has to lead on to the fail screen; otherwise the player would be left in a lost hunt
  // with no panel to answer.
  Click(offer.btn_No);
  EXPECT_EQ(Panels().Top()->GetObject().Name(), "FailPanel(Clone)");
  EXPECT_EQ(Owned(), std::vector<int>{0});
}

// ---- the first-purchase gift ----

TEST_F(WeaponsTest, TheFirstPurchaseGiftGrantsItsWeaponAndMoneyOnce) {
  // Opened with false, the menu still has the gift on top, which is where the test picks it up.
  Open(false);
  auto* gift = TopPanel<menus::FirstPurchasePanel>();
  ASSERT_NE(gift, nullptr);
  EXPECT_EQ(gift->tempObj->Name(), "SR04") << "weapon 3's picture, found by its prefab name";
  Click(gift->btn_AD);
  EXPECT_EQ(Save().RemoveAds, 1);
  // 3000 is the money a new save starts with, so the sum shows the gift was added to it and not
  // set in its place.
  EXPECT_EQ(Save().Money(), 3000 + menus::FirstPurchasePanel::kGiftMoney);
  EXPECT_EQ(Owned(), (std::vector<int>{0, 3}));
  EXPECT_EQ(Save().nowSelectWeapon, 3);
  EXPECT_TRUE(Save().GetFirstPurchaseGift);
  EXPECT_FALSE(Shown(StageSelect().firstPurechaseObj)) << "the stage page's badge goes";
  EXPECT_EQ(Panels().Top(), nullptr);
  Panels().PushPanel(UIPanelType::FirstPurchasePanel);
  Step();
  // Pushing the panel again brings back the same object, so the old pointer stays good. The
  // received mark shows, and the press below must leave the money alone.
  EXPECT_TRUE(Shown(gift->obj_Received));
  gift->btn_AD->Press();
  EXPECT_EQ(Save().Money(), 3000 + menus::FirstPurchasePanel::kGiftMoney) << "a second press grants nothing";
}

// With the game's own ad facade: once the gift has removed ads, no interstitial is asked for.
class GiftWithTheAdFacade : public MenuTest {};

// Loads the scene itself instead of calling Open, and judges by the log, because the facade's own
// line is the sign that an interstitial was asked for.
TEST_F(GiftWithTheAdFacade, TheGiftEndsInterstitials) {
  core::EventCenter::ClearForTests();
  ASSERT_TRUE(world_.LoadScene("Main"));
  Run(0.5f);
  engine::log::Capture log;
  Quarto::SDKBase::Instance()->ShowIV();
  // Seen to appear first, so that its absence after the gift means something.
  EXPECT_TRUE(log.Contains("播放插屏广告")) << "before the gift an interstitial is asked for";
  auto* gift = TopPanel<menus::FirstPurchasePanel>();
  ASSERT_NE(gift, nullptr);
  gift->btn_AD->Press();
  // Emptied between the two calls; the line from the first one would otherwise fail the last
  // check.
  log.Clear();
  Quarto::SDKBase::Instance()->ShowIV();
  EXPECT_FALSE(log.Contains("播放插屏广告"));
}

}  // namespace
}  // namespace menus_test
