/*
 * Shows the leaderboard and brings the player's own row to the place earned by the stars of all
 * stages. OnCreated sets up the list and buttons, and OnEnter starts the fade and a routine that
 * calls PlacePlayer at the end of the frame. PlacePlayer either sets row and list directly or
 * hands over to Climb, whose two tweens run side by side: one drives ShowPlace, the other the
 * count and Tick. The saved place changes only when the count completes.
 */
#include "menus/rank/rank_panel.h"

#include <cmath>
#include <string>

#include "core/audio/audio_manager.h"
#include "core/ui/ui_manager.h"
#include "data/save/save_data.h"
#include "data/save/save_data2.h"
#include "engine/core/scene_object.h"
#include "engine/time/time.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/snap_list_view.h"
#include "engine/ui/text.h"
#include "menus/rank/rank_board.h"
#include "menus/rank/rank_item.h"
#include "menus/ui_tweens.h"

namespace menus {
namespace {
constexpr float kFadeIn = 0.3f, kFadeOut = 0.01f, kRise = 0.2f;
constexpr float kRowX = 20;
constexpr int kRowsAbovePlayer = 5;
constexpr int kGlideRows = 50;
constexpr float kTickEvery = 0.1f;

int TotalStars() {
  int total = 0;
  for (const auto& [stage, stars] : data::SaveData2::Instance().List_LevelStarCount()) total += stars;
  return total;
}
}  // namespace

void RankPanel::Describe(engine::FieldList<RankPanel>& f) {
  DescribeBase(f);
  f.Field("rankListView", &RankPanel::rankListView).Field("curve", &RankPanel::curve);
  f.Field("MyRank", &RankPanel::MyRank).Field("btn_Close", &RankPanel::btn_Close);
  f.Field("btn_Profile", &RankPanel::btn_Profile);
}

void RankPanel::OnCreated() {
  UIBase::OnCreated();
  InitBoard();
  engine::Ref<RankPanel> self(this);
  if (btn_Close)
    btn_Close->onClick.AddListener([self] {
      if (!self) return;
      core::AudioManager::Instance()->PlaySound(core::AudioType::按钮点击, 1);
      core::UIManager::Instance()->PopPanel(self->GetObject().Name());
    });
  if (btn_Profile)
    btn_Profile->onClick.AddListener([] {
      core::AudioManager::Instance()->PlaySound(core::AudioType::按钮点击, 1);
      core::UIManager::Instance()->PushPanel(core::UIPanelType::PlayerInfoPanel);
    });
}

void RankPanel::InitBoard() {
  if (!rankListView) return;
  // The row count is read once, with a negative total taken as 0, and the callback keeps its own
  // copy. A later change of totalRank therefore does not move the bounds checked here.
  const int64_t rows = std::max(0, data::SaveData::Instance().totalRank);
  rankListView->Init(rows, [rows](engine::ui::SnapListView& list, int64_t index) -> engine::ui::SnapListRow* {
    if (index < 0 || index >= rows) return nullptr;
    engine::ui::SnapListRow* row = list.NewRow("item_Rank");
    if (!row) return nullptr;
    if (auto* item = row->GetComponent<RankItem>()) item->SetItemData(index);
    return row;
  });
  rankListView->SetVerticalDragEnabled(false);
}

engine::ui::CanvasGroup* RankPanel::Group() { return GetComponent<engine::ui::CanvasGroup>(); }

void RankPanel::OnEnter() {
  GetObject().SetActive(true);
  GetTransform().SetLocalScale(engine::Vector3::One());
  if (engine::Transform* content = Content()) content->SetLocalScale(engine::Vector3::One());
  // A closing fade left running would deactivate the reopened panel when it completes, so it is
  // stopped before the new one starts.
  if (fade_) fade_->Kill();
  if (engine::ui::CanvasGroup* group = Group()) {
    group->alpha = 0;
    fade_ = TweenGroupAlpha(*group, 1, kFadeIn);
  }
  StartRoutine(PlaceAtEndOfFrame());
}

engine::Routine RankPanel::PlaceAtEndOfFrame() {
  co_await engine::WaitEndOfFrame{};
  PlacePlayer();
}

void RankPanel::OnExit() {
  if (fade_) fade_->Kill();
  engine::ui::CanvasGroup* group = Group();
  if (!group) return GetObject().SetActive(false);
  engine::Ref<RankPanel> self(this);
  fade_ = TweenGroupAlpha(*group, 0, kFadeOut);
  fade_->OnComplete([self] {
    if (self) self->GetObject().SetActive(false);
  });
}

void RankPanel::PlacePlayer() {
  const data::SaveData& save = data::SaveData::Instance();
  const int stars = TotalStars();
  if (MyRank) {
    if (MyRank->text_Name) MyRank->text_Name->SetText(save.PlayerName());
    MyRank->ShowFlag(save.Country());
    if (MyRank->text_Star) MyRank->text_Star->SetText(std::to_string(stars));
    if (MyRank->text_Rank) MyRank->text_Rank->SetText("NO." + std::to_string(save.NowRank()));
  }
  const int place = rank_board::PlaceOfStars(stars, save.totalRank);
  // A smaller number is a better place, so only an improvement climbs. With 1000 places and a
  // saved place of 1000, 1500 stars give place 900 and a climb of 100. An equal or worse place
  // falls through, and the row goes on showing the saved one.
  if (place < save.NowRank()) return Climb(save.NowRank(), place, stars);
  if (MyRank) {
    if (MyRank->text_Up) MyRank->text_Up->GetObject().SetActive(false);
    if (MyRank->image_Rank) MyRank->image_Rank->GetObject().SetActive(false);
  }
  // Place P is row totalRank - P, and starting five rows earlier leaves room above the player. For
  // place 900 of 1000 the list starts at row 95 and the player's row is 100.
  if (rankListView) rankListView->MovePanelToItemIndex(save.totalRank - place - kRowsAbovePlayer, 0);
  SetRowOffset(rank_board::RowOffset(place));
}

void RankPanel::SetRowOffset(float offset) {
  if (!MyRank) return;
  // Offsets are counted downwards from the board's top, while the anchored y grows upwards, hence
  // the minus sign.
  if (auto* rect = MyRank->GetComponent<engine::ui::RectTransform>()) rect->SetAnchoredPosition({kRowX, -offset});
}

void RankPanel::TweenRowOffset(float offset) {
  if (!MyRank) return;
  auto* rect = MyRank->GetComponent<engine::ui::RectTransform>();
  if (!rect) return;
  // The next place can come before the last rise has finished; stopping that one keeps two tweens
  // from pulling the row to different offsets.
  if (rise_) rise_->Kill();
  rise_ = TweenAnchoredPosition(*rect, {kRowX, -offset}, kRise);
}

// Expects from to be greater than to, which PlacePlayer checks before calling; the count below
// runs up to from - to.
void RankPanel::Climb(int from, int to, int stars) {
  climbing_ = true;
  tempTime = tempTime2 = 0;
  // The row already shows this place, so ShowPlace does nothing until the rounded value first
  // differs from it.
  shownPlace_ = from;
  if (MyRank) {
    if (MyRank->text_Up) MyRank->text_Up->GetObject().SetActive(true);
    if (MyRank->image_Rank) MyRank->image_Rank->GetObject().SetActive(true);
    if (MyRank->text_Up) MyRank->text_Up->SetText("+0");
  }
  if (rankListView) rankListView->MovePanelToItemIndex(data::SaveData::Instance().totalRank - from - kRowsAbovePlayer, 0);
  SetRowOffset(rank_board::RowOffset(from));
  engine::Ref<RankPanel> self(this);
  // The tween takes its starting value through the getter, so the field has to be set beforehand;
  // the same goes for climbCount_.
  placeCount_ = static_cast<float>(from);
  place_ = engine::tween::To<float>(
      [self] { return self ? self->placeCount_ : 0.0f; },
      [self](float v) {
        if (!self) return;
        self->placeCount_ = v;
        self->ShowPlace(static_cast<int>(std::lround(v)));
      },
      static_cast<float>(to), kClimbSeconds, &GetObject());
  // Both tweens are linear and equally long, which keeps the two numbers in step: half way from
  // 1000 to 900 the row reads NO.950 and +50.
  place_->SetEase(engine::Ease::Linear);
  climbCount_ = 0;
  climb_ = engine::tween::To<float>(
      [self] { return self ? self->climbCount_ : 0.0f; },
      [self](float v) {
        if (!self) return;
        self->climbCount_ = v;
        if (self->MyRank && self->MyRank->text_Up)
          self->MyRank->text_Up->SetText("+" + std::to_string(std::lround(v)));
        self->Tick();
      },
      static_cast<float>(from - to), kClimbSeconds, &GetObject());
  // The new place and star total are stored only here. If the count does not run to its end, the
  // next opening starts from the old place again.
  climb_->SetEase(engine::Ease::Linear).OnComplete([self, to, stars] {
    if (!self) return;
    data::SaveData& save = data::SaveData::Instance();
    save.SetNowRank(to);
    save.lastTotalStar = stars;
    self->climbing_ = false;
    if (self->rankListView) {
      // The jump has to come before the snap target, as it sets where the glide begins. For place
      // 900 of 1000 the list jumps to row 45 and then glides to row 95.
      self->rankListView->MovePanelToItemIndex(save.totalRank - to - kRowsAbovePlayer - kGlideRows, 0);
      self->rankListView->SetSnapTargetItemIndex(save.totalRank - to - kRowsAbovePlayer);
    }
  });
}

void RankPanel::ShowPlace(int place) {
  // The tween may report the same rounded place on several frames in a row; leaving early keeps
  // the 0.2 s rise from being restarted each time.
  if (place == shownPlace_) return;
  shownPlace_ = place;
  if (MyRank && MyRank->text_Rank) MyRank->text_Rank->SetText("NO." + std::to_string(place));
  // From place 5 on the offset is a constant 400 and can be set directly. Only places 1 to 4 have
  // offsets of their own, so only they are worth a tween.
  if (place < kRowsAbovePlayer)
    TweenRowOffset(rank_board::RowOffset(place));
  else
    SetRowOffset(rank_board::RowOffset(place));
}

void RankPanel::Tick() {
  // Called from the count tween's setter, so time is added only while the count runs. tempTime is
  // the position on the curve and tempTime2 the time since the last sound.
  const float dt = engine::time::Delta();
  tempTime += dt;
  tempTime2 += dt;
  const float pace = curve.Empty() ? 1 : curve.Evaluate(tempTime);
  // At pace 1 more than 0.1 s must have passed, at pace 2 more than 0.05 s. A pace of zero or less
  // is silent, and testing it first also avoids dividing by zero.
  if (pace <= 0 || tempTime2 <= kTickEvery / pace) return;
  core::AudioManager::Instance()->PlaySound(core::AudioType::名次, 1);
  tempTime2 = 0;
}

ENGINE_REGISTER_COMPONENT(RankPanel);

}  // namespace menus
