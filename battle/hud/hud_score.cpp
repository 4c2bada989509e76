// The HUD's score pop-up (AddScore) and the banner for each animal taken.

#include <string>

#include "battle/hud/battle_panel.h"
#include "battle/hud/score_call.h"
#include "battle/stage_context.h"
#include "core/game_manager.h"
#include "engine/tween/tween.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/window/screen.h"

namespace battle {
namespace {

constexpr float kPopUpY = 469;
constexpr float kPopUpFadeSeconds = 0.2f;
// Counted from the end of the fade-in, so the fade-out starts at 0.2 + 0.8 = 1.0 s, just as the
// slide out ends (0.2 + 0.6 + 0.2).
constexpr float kPopUpShownSeconds = 0.8f;
constexpr float kPopUpMoveSeconds = 0.2f;
constexpr float kPopUpStaySeconds = 0.6f;
constexpr float kPopUpOffscreenMargin = 150;
constexpr engine::Vector2 kBannerStart{700, -300};
constexpr float kBannerSlideSeconds = 0.3f;
constexpr float kBannerShownSeconds = 2;
constexpr float kBannerOutX = -700;
constexpr float kBannerGoneSeconds = 0.4f;

void SetAnchored(engine::SceneObject& object, engine::Vector2 position) {
  if (auto* rect = object.GetComponent<engine::ui::RectTransform>()) rect->SetAnchoredPosition(position);
}

// The getter and setter hold a Ref, so a group destroyed mid-fade turns the rest of the tween into
// a no-op.
engine::TweenPtr FadeTo(engine::ui::CanvasGroup& group, float alpha, float seconds) {
  engine::Ref<engine::ui::CanvasGroup> g(&group);
  return engine::tween::To<float>([g] { return g ? g->alpha : 0.0f; },
                                  [g](float v) {
                                    if (g) g->alpha = v;
                                  },
                                  alpha, seconds, &group.GetObject());
}

engine::TweenPtr MoveAnchoredTo(engine::ui::RectTransform& rect, engine::Vector2 end, float seconds) {
  engine::Ref<engine::ui::RectTransform> r(&rect);
  return engine::tween::To<engine::Vector2>([r] { return r ? r->AnchoredPosition() : engine::Vector2{}; },
                                            [r](engine::Vector2 v) {
                                              if (r) r->SetAnchoredPosition(v);
                                            },
                                            end, seconds, &rect.GetObject());
}

}  // namespace

// Takes a score into the game's total and shows it. The total is raised before the pop-up is
// looked for, so points count even when there is no pop-up; a score of 0 or less changes nothing.
void BattlePanel::AddScoreTween(int score) {
  if (score <= 0) return;
  if (std::optional<core::AudioType> call = ScoreCall(score)) PlayEffect(*call);
  core::GameManager& game = *core::GameManager::Instance();
  game.SetNowScore(game.NowScore() + score);
  if (!image_AddScore) return;
  engine::SceneObject& popUp = image_AddScore->GetObject();
  if (auto* label = popUp.GetComponentInChildren<engine::ui::Text>(true))
    label->SetText("+" + std::to_string(score));
  if (auto* group = popUp.GetComponent<engine::ui::CanvasGroup>()) {
    engine::Ref<engine::ui::CanvasGroup> g(group);
    FadeTo(*group, 1, kPopUpFadeSeconds)->OnComplete([g] {
      if (g) FadeTo(*g, 0, kPopUpFadeSeconds)->SetDelay(kPopUpShownSeconds);
    });
  }
  auto* rect = popUp.GetComponent<engine::ui::RectTransform>();
  if (!rect) return;
  // Half the screen plus 150, so a width of 1920 gives 1110: the pop-up leaves toward -1110 and is
  // then put back at +1110, ready to enter from the right next time.
  const float x = static_cast<float>(engine::screen::Width() / 2) + kPopUpOffscreenMargin;
  engine::Ref<engine::ui::RectTransform> r(rect);
  MoveAnchoredTo(*rect, {0, kPopUpY}, kPopUpMoveSeconds)->OnComplete([r, x] {
    if (!r) return;
    MoveAnchoredTo(*r, {-x, kPopUpY}, kPopUpMoveSeconds)->SetDelay(kPopUpStaySeconds).OnComplete([r, x] {
      if (r) r->SetAnchoredPosition({x, kPopUpY});
    });
  });
}

// The running sequence is stopped first, or its last step would hide the banner while the new
// score is showing. The parent is checked here because the sequence uses it without a test.
void BattlePanel::ShowScoreBanner(int score) {
  if (!pointTxt || !pointTxt->GetObject().Parent()) return;
  StopRoutine(waitPointTxtCR);
  waitPointTxtCR = StartRoutine(ScoreBannerSequence(score));
}

engine::Routine BattlePanel::ScoreBannerSequence(int score) {
  engine::SceneObject* banner = pointTxt->GetObject().Parent();
  // Stopping the routine does not stop the slides it had started, so they are ended here before
  // the banner is placed again.
  engine::tween::KillTweensOf(banner);
  banner->SetActive(true);
  pointTxt->SetText("+" + std::to_string(score));
  // Measured after the new text is set, since the offset grows with its length; the second child
  // gets the same offset mirrored.
  const float offset = BannerOffset(pointTxt->Length());
  SetAnchored(pointTxt->GetObject(), {offset, 0});
  if (engine::SceneObject* second = banner->Child(1)) SetAnchored(*second, {-offset, 0});
  SetAnchored(*banner, kBannerStart);

  engine::tween::LocalMoveX(banner->GetTransform(), 0, kBannerSlideSeconds)
      ->SetEase(engine::Ease::InExpo)
      .OnComplete([] { PlayEffect(core::AudioType::获得钱); });
  // Includes the 0.3 s slide in, so the banner rests in the middle for about 1.7 s.
  co_await engine::WaitSeconds{kBannerShownSeconds};
  engine::tween::LocalMoveX(banner->GetTransform(), kBannerOutX, kBannerSlideSeconds)
      ->SetEase(engine::Ease::OutExpo);
  // Longer than the 0.3 s slide out, so the banner is hidden only once it has left, 2.4 s after it
  // appeared.
  co_await engine::WaitSeconds{kBannerGoneSeconds};
  // Reached only by a sequence that runs to its end; one cut short by a newer score leaves this
  // step to its successor.
  core::GameManager::Instance()->CantMoveScreen = false;
  banner->SetActive(false);
}

}  // namespace battle
