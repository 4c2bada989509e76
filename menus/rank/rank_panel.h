#pragma once
// RankPanel: the leaderboard ("Prefabs/UI/RankPanel"), pushed by the menu's rank button. The
// board (rankListView) has SaveData.totalRank rows made from the template "item_Rank"
// (RankItem) and moves only under program control; the player's own row (MyRank) lies over
// it, anchored to the board's top.
//
// Opening fades the panel in (0.3 s) and, at the end of that frame, places the player: the
// row shows the name, flag and star total S of the save and "NO." + SaveData.NowRank, the
// place last shown. P = rank_board::PlaceOfStars(S).
//   - No climb (P >= NowRank): the arrow and count hide, the board puts row totalRank - P - 5
//     at its top and the player's row stands rank_board::RowOffset(P) below the top; the saved
//     place stays.
//   - A climb: over 1.5 s the place shown counts down from NowRank to P (the row rising to its
//     offset over 0.2 s for places above 5) while "+count" counts up to NowRank - P with a tick
//     (AudioType 名次) paced by curve: a tick whenever 0.1 / curve(t) seconds have passed since
//     the last, t counting from the climb's start. When the count ends SaveData.NowRank = P (the
//     top bar follows) and lastTotalStar = S, and the board, put 50 rows short of the player's
//     place, glides to it.
// Closing (btn_Close, Escape) fades it out at once and deactivates it; btn_Profile opens the
// player's profile (PlayerInfoPanel) over it.

#include "core/ui/ui_base.h"
#include "engine/core/object.h"
#include "engine/math/curve.h"
#include "engine/tween/tween.h"

namespace engine::ui {
class Button;
class CanvasGroup;
class SnapListView;
}  // namespace engine::ui

namespace menus {

class RankItem;

class RankPanel : public core::UIBase {
 public:
  static constexpr float kClimbSeconds = 1.5f;

  engine::Ref<engine::ui::SnapListView> rankListView;
  engine::AnimationCurve curve;
  engine::Ref<RankItem> MyRank;
  engine::Ref<engine::ui::Button> btn_Close, btn_Profile;  // closes; opens the player's profile
  float tempTime = 0, tempTime2 = 0;

  static void Describe(engine::FieldList<RankPanel>& f);

  // The player's row and the board, as opening places them.
  void PlacePlayer();
  bool Climbing() const { return climbing_; }

  void OnCreated() override;
  void OnEnter() override;
  void OnExit() override;

 private:
  void InitBoard();
  void SetRowOffset(float offset);
  void TweenRowOffset(float offset);
  void Climb(int from, int to, int stars);
  void ShowPlace(int place);
  void Tick();
  engine::Routine PlaceAtEndOfFrame();
  engine::ui::CanvasGroup* Group();

  bool climbing_ = false;
  int shownPlace_ = 0;
  float placeCount_ = 0, climbCount_ = 0;
  engine::TweenPtr fade_, place_, climb_, rise_;
};

}  // namespace menus
