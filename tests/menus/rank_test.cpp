// The leaderboard and the player's profile in the real menu: places and stars from the board's
// arithmetic (halves to even), the climb from the total of stars, and the name typed through
// the engine's text entry with the flag chosen from the grid.

#include "data/save/save_data2.h"
#include "engine/ui/image.h"
#include "engine/ui/input_field.h"
#include "engine/ui/snap_list_view.h"
#include "menu_fixture.h"
#include "menus/rank/player_info_panel.h"
#include "menus/rank/rank_board.h"
#include "menus/rank/rank_item.h"
#include "menus/rank/rank_panel.h"

namespace menus_test {
namespace {

using menus::rank_board::PlaceOfStars;
using menus::rank_board::RowOffset;
using menus::rank_board::StarsOfRow;

// Checks the leaderboard first as plain arithmetic and then in the real menu, and after it the
// player's profile. A row's stars are its index times 15000 over the number of places, so row 48
// of 160000 gives 4.5 and, with halves going to the even number, 4. The menu tests fill the save
// before opening the board, let the climb and the glide end, and compare the texts with that
// arithmetic. The profile tests follow a typed name and a chosen flag, which reach the save only
// through OK.
TEST(RankBoard, RowsStandForPlacesWithStarsRoundedHalvesToEven) {
  EXPECT_EQ(StarsOfRow(0, 170000), 0);
  EXPECT_EQ(StarsOfRow(169999, 170000), 15000) << "the last row is place 1";
  EXPECT_EQ(StarsOfRow(16, 160000), 2) << "1.5";
  EXPECT_EQ(StarsOfRow(48, 160000), 4) << "4.5";
  EXPECT_EQ(StarsOfRow(80, 160000), 8) << "7.5";
  EXPECT_EQ(StarsOfRow(17, 160000), 2) << "1.59375";
}

// The places climbed are stars times the number of places over 15000, rounded like the rows. One
// star among 170000 gives 11.33, so 11, and the place is 169989. With 15000 stars the sum comes to
// 0 and more stars go below it, so the result is held at 1.
TEST(RankBoard, ThePlaceFollowsTheStarsAnd15000ReachFirstPlace) {
  EXPECT_EQ(PlaceOfStars(0, 170000), 170000);
  EXPECT_EQ(PlaceOfStars(1, 170000), 170000 - 11) << "11.33";
  EXPECT_EQ(PlaceOfStars(15000, 170000), 1);
  EXPECT_EQ(PlaceOfStars(15000, 199999), 1);
  EXPECT_EQ(PlaceOfStars(40000, 170000), 1) << "never above first";
  EXPECT_EQ(PlaceOfStars(1, 22500), 22500 - 2) << "1.5";
  EXPECT_EQ(PlaceOfStars(3, 22500), 22500 - 4) << "4.5";
  EXPECT_EQ(PlaceOfStars(5, 22500), 22500 - 8) << "7.5";
}

// The offsets are distances down from the anchor, so a larger one stands lower. From fifth place
// on it stays at 400.
TEST(RankBoard, ThePlayersRowStandsLowerForTheFirstFourPlaces) {
  const std::pair<int, float> offsets[] = {{1, 700}, {2, 630}, {3, 560}, {4, 480}, {5, 400}, {120000, 400}};
  for (auto [place, offset] : offsets) EXPECT_EQ(RowOffset(place), offset) << place;
}

TEST(RankNames, TheBoardDrawsFrom846NamesInAlphabeticalOrder) {
  const auto& names = menus::RankItem::array_Name();
  EXPECT_EQ(names.size(), 846u);
  EXPECT_TRUE(std::is_sorted(names.begin(), names.end()));
}

class RankTest : public MenuTest {
 protected:
  // Opens the menu with the board of totalRank places, the player at place, and stars
  // earned in stage 1, then the board.
  void OpenBoard(int totalRank, int place, int stars) {
    // The save is filled in through the callback given to Open, so it is complete by the time the
    // board reads it.
    Open(true, [&] {
      Save().totalRank = totalRank;
      Save().SetNowRank(place);
      // With 0 stars nothing is written at all, which leaves the save as a new player has it.
      if (stars > 0) data::SaveData2::Instance().SetLevelStarCount(1, stars);
    });
    Click(Menu().btn_Rank);
    Step();
  }
  menus::RankPanel& Board() { return *TopPanel<menus::RankPanel>(); }
  // Turns the sign of the row's y position, so that it can be compared directly with the positive
  // values of RowOffset.
  float RowOffsetShown() {
    return -Board().MyRank->GetComponent<engine::ui::RectTransform>()->AnchoredPosition().y;
  }
  // Until the climb's count and the board's glide are over.
  void Settle() {
    // The count is waited for before the glide. Asked the other way round, a list that has not yet
    // begun to move would pass as settled.
    ASSERT_GT(FramesUntil([&] { return !Board().Climbing(); }), -1);
    ASSERT_GT(FramesUntil([&] { return !Board().rankListView->IsSnapping(); }), -1);
    Run(0.3f);
  }
};

// Without stars the arithmetic would give place 170005, the last one. The saved 170000 must stand
// instead, as no climb takes place.
TEST_F(RankTest, ANewSaveWithNoStarsShowsNoClimbAndKeepsItsSavedPlace) {
  OpenBoard(170005, 170000, 0);
  ASSERT_NE(TopPanel<menus::RankPanel>(), nullptr);
  menus::RankItem& me = *Board().MyRank;
  EXPECT_FALSE(Board().Climbing());
  EXPECT_EQ(me.text_Rank->text(), "NO.170000");
  EXPECT_EQ(me.text_Name->text(), Save().PlayerName());
  EXPECT_EQ(me.text_Star->text(), "0");
  EXPECT_FALSE(Shown(me.text_Up));
  EXPECT_FALSE(Shown(me.image_Rank));
  EXPECT_EQ(RowOffsetShown(), 400);
  EXPECT_EQ(Board().rankListView->TopIndex(), 0) << "the board's first rows";
  EXPECT_EQ(Save().NowRank(), 170000) << "the saved place stays";
}

// The player starts at 170000 - 5 = 169995, and one star leads to 169989, which makes the climb of
// 6.
TEST_F(RankTest, OneStarClimbsSixPlacesCountingWithTicksAndSavesThePlace) {
  OpenBoard(170000, 170000 - 5, 1);
  menus::RankItem& me = *Board().MyRank;
  EXPECT_TRUE(Board().Climbing());
  EXPECT_TRUE(Shown(me.text_Up));
  EXPECT_TRUE(Shown(me.image_Rank));
  Run(0.75f);
  // Part of the way through the count the old place is still saved. The new one is looked for only
  // after Settle.
  EXPECT_EQ(Save().NowRank(), 169995) << "saved when the count ends";
  Settle();
  EXPECT_EQ(me.text_Up->text(), "+6");
  EXPECT_EQ(me.text_Rank->text(), "NO.169989");
  EXPECT_EQ(Save().NowRank(), 169989);
  EXPECT_EQ(Save().lastTotalStar, 1);
  EXPECT_EQ(Menu().text_Rank->text(), "NO.169989") << "the top bar follows";
  EXPECT_TRUE(PlayedSound(core::AudioType::名次));
  // Comes to 6. The player's row has index 11, and the list stops with it five rows after the top
  // one.
  const int64_t top = 170000 - 169989 - 5;
  EXPECT_EQ(Board().rankListView->TopIndex(), top) << "the board glided to the new place";
  EXPECT_NEAR(Board().rankListView->TopOffset(), 0, 1);
  // Row i stands for place 170000 - i, so index 11 is the player's own place within the list.
  engine::ui::SnapListRow* mine = Board().rankListView->ShownRowByIndex(170000 - 169989);
  ASSERT_NE(mine, nullptr);
  EXPECT_EQ(mine->GetComponent<menus::RankItem>()->text_Rank->text(), "NO.169989");
  EXPECT_EQ(RowOffsetShown(), 400);
}

TEST_F(RankTest, FifteenThousandStarsReachFirstPlaceWithThePlayersRowLiftedTo700) {
  OpenBoard(150010, 150005, 15000);
  Settle();
  EXPECT_EQ(Save().NowRank(), 1);
  EXPECT_EQ(Board().MyRank->text_Rank->text(), "NO.1");
  EXPECT_EQ(RowOffsetShown(), 700);
  // Indices start at 0, so the last of 150010 rows is 150009, and its place is 150010 - 150009 =
  // 1.
  engine::ui::SnapListRow* last = Board().rankListView->ShownRowByIndex(150010 - 1);
  ASSERT_NE(last, nullptr) << "the board's end in view";
  auto& row = *last->GetComponent<menus::RankItem>();
  EXPECT_EQ(row.text_Rank->text(), "NO.1");
  EXPECT_EQ(row.text_Star->text(), "15000");
}

// Names and flags are not fixed by the place, so the test asks only for some name and for a flag
// out of the menu's own list. Place and stars must match the row's index exactly.
TEST_F(RankTest, EveryShownRowStandsForItsPlaceWithANameAndAFlag) {
  OpenBoard(160000, 159995, 0);
  const auto& flags = Menu().list_County;
  for (engine::ui::SnapListRow* shown : Board().rankListView->ShownRows()) {
    auto& row = *shown->GetComponent<menus::RankItem>();
    const int64_t i = shown->ItemIndex();
    EXPECT_EQ(row.text_Rank->text(), "NO." + std::to_string(160000 - i));
    EXPECT_EQ(row.text_Star->text(), std::to_string(StarsOfRow(i, 160000)));
    EXPECT_FALSE(row.text_Name->text().empty());
    EXPECT_NE(std::find(flags.begin(), flags.end(), row.image_Country->sprite), flags.end());
  }
  EXPECT_FALSE(Board().rankListView->VerticalDragEnabled()) << "the board moves only by itself";
}

class PlayerInfoTest : public MenuTest {
 protected:
  menus::PlayerInfoPanel& OpenProfile() {
    Click(Menu().btn_PlayerInfo);
    auto* profile = TopPanel<menus::PlayerInfoPanel>();
    EXPECT_NE(profile, nullptr);
    Run(0.4f);
    return *profile;
  }
  // The grid's first child is not the button of a country, so country 0 is child 1. The tests of
  // the chosen frame rely on the same shift.
  engine::SceneObject& FlagButton(menus::PlayerInfoPanel& profile, int country) {
    return *profile.countryContent->Children()[country + 1];
  }
  // Replaces the field's text through key presses, as a player would. An empty text only clears
  // the field.
  void Type(menus::PlayerInfoPanel& profile, const std::string& text) {
    Click(profile.nameInputField);
    ASSERT_TRUE(profile.nameInputField->IsFocused());
    // The length is taken once, before the first key. Compared with the shrinking text, the loop
    // would stop half way: of 8 letters, 4 would remain.
    for (size_t i = 0, n = profile.nameInputField->text().size(); i < n; ++i)
      Pointer().PressKey(engine::ui::EditKey::Backspace);
    if (!text.empty()) Pointer().TypeText(text);
    Step();
  }
};

TEST_F(PlayerInfoTest, ATypedNameAndAChosenFlagAreSavedOnOkAndTheTopBarFollows) {
  Open();
  menus::PlayerInfoPanel& profile = OpenProfile();
  EXPECT_EQ(profile.countryContent->Children().size(), Menu().list_County.size() + 1) << "a button a flag";
  EXPECT_EQ(profile.nameInputField->text(), Save().PlayerName());
  EXPECT_EQ(profile.tr_Selected->Parent(), &FlagButton(profile, 0)) << "the saved flag is framed";
  Type(profile, "Ann Wyatt");
  EXPECT_EQ(profile.nameInputField->text(), "Ann Wyatt");
  Click(FlagButton(profile, 5));
  // The choice waits in the panel until OK, while the saved country is still 0.
  EXPECT_EQ(profile.temp, 5);
  EXPECT_EQ(profile.tr_Selected->Parent(), &FlagButton(profile, 5));
  EXPECT_EQ(Save().Country(), 0) << "nothing saved before OK";
  Click(profile.btn_OK);
  EXPECT_EQ(Save().PlayerName(), "Ann Wyatt");
  EXPECT_EQ(Save().Country(), 5);
  EXPECT_EQ(Menu().text_PlayerName->text(), "Ann Wyatt");
  EXPECT_EQ(Menu().image_Country->sprite, Menu().list_County[5]);
  EXPECT_EQ(Panels().Top(), nullptr);
}

TEST_F(PlayerInfoTest, AnEmptyNameIsSavedAndOkWithoutAChoiceKeepsTheCountry) {
  // Saved before the profile opens, so that the frame starts on a flag other than the first, and
  // keeping it can be told from falling back to 0.
  Open(true, [&] { Save().SetCountry(3); });
  menus::PlayerInfoPanel& profile = OpenProfile();
  EXPECT_EQ(profile.tr_Selected->Parent(), &FlagButton(profile, 3));
  Type(profile, "");
  Click(profile.btn_OK);
  EXPECT_EQ(Save().PlayerName(), "");
  EXPECT_EQ(Save().Country(), 3);
}

TEST_F(PlayerInfoTest, LeavingWithoutOkChangesNothingAndTheNextOpeningShowsTheSavedProfile) {
  Open();
  const std::string saved = Save().PlayerName();
  menus::PlayerInfoPanel& profile = OpenProfile();
  Type(profile, "Somebody");
  Click(FlagButton(profile, 7));
  Panels().PopPanel(profile.GetObject().Name());
  // The panel fades before it is put away, so it is still active right after the pop.
  Run(0.4f);
  EXPECT_FALSE(profile.GetObject().ActiveSelf()) << "faded out and put away";
  EXPECT_EQ(Save().PlayerName(), saved);
  EXPECT_EQ(Save().Country(), 0);
  // The earlier reference stays in use, since the same panel is shown again. Its field and its
  // frame must have been filled anew from the save.
  OpenProfile();
  EXPECT_EQ(profile.nameInputField->text(), saved);
  EXPECT_EQ(profile.tr_Selected->Parent(), &FlagButton(profile, 0));
}

}  // namespace
}  // namespace menus_test
