/*
 * Runs the overlay around a prize wheel: one video request per showing, the spin that the reward
 * starts, and the closing. show arms isfisttouch and Yes disarms it; the reward reaches
 * SpinForReward directly or through the event, and the wheel's callback hides the overlay. The
 * listener stays registered from Awake to OnDestroy, also while the overlay is hidden, so
 * SpinForReward checks for itself whether it may act.
 */
#include "menus/wheels/turntable_panel.h"

#include "battle/results/reward_listener.h"
#include "core/audio/audio_manager.h"
#include "core/game_manager.h"
#include "engine/core/scene_object.h"
#include "engine/math/random.h"
#include "engine/ui/button.h"
#include "menus/wheels/turntable_table.h"

namespace menus {
namespace {
constexpr int kLeastBudget = 30, kMostBudget = 59;

void TurntableClick() { core::AudioManager::Instance()->PlaySound(core::AudioType::按钮点击, 1); }
}  // namespace

void TurntablePanel::Describe(engine::FieldList<TurntablePanel>& f) {
  f.Field("but_yes", &TurntablePanel::but_yes).Field("getout", &TurntablePanel::getout);
  f.Field("bg", &TurntablePanel::bg).Field("turntable", &TurntablePanel::turntable);
}

void TurntablePanel::Awake() {
  engine::Ref<TurntablePanel> self(this);
  if (but_yes)
    but_yes->onClick.AddListener([self] {
      if (self) self->Yes();
    });
  for (const auto& closer : {getout, bg})
    if (closer)
      closer->onClick.AddListener([self] {
        if (self) self->Close();
      });
  listening_ = battle::ListenForReward(core::EventTypeEnum::ADTurnTable,
                                       core::CallBack<>::Of(this, &TurntablePanel::SpinForReward));
}

void TurntablePanel::OnDestroy() {
  if (listening_)
    battle::StopListening(core::EventTypeEnum::ADTurnTable,
                          core::CallBack<>::Of(this, &TurntablePanel::SpinForReward));
}

void TurntablePanel::show() {
  GetObject().SetActive(true);
  isfisttouch = true;
}

void TurntablePanel::turntableend() { GetObject().SetActive(false); }

bool TurntablePanel::Showing() const { return GetObject().ActiveInHierarchy(); }

void TurntablePanel::Yes() {
  TurntableClick();
  if (!isfisttouch) return;
  // Cleared before the request, so a second press cannot ask again, even when the reward comes at
  // once; show sets it again.
  isfisttouch = false;
  core::GameManager& game = *core::GameManager::Instance();
  if (game.isceshi)
    SpinForReward();
  else
    game.ShowRewardAD(kRewardRequest);
}

bool TurntablePanel::Close() {
  // A missing wheel counts as one at rest, so the overlay can still be closed.
  if (turntable && turntable->start) return false;
  TurntableClick();
  turntableend();
  return true;
}

void TurntablePanel::SpinForReward() {
  if (!Showing() || !turntable || turntable->start) return;
  // Both fields start at the same budget; the upper bound is exclusive, so the + 1 lets 59 be
  // drawn.
  turntable->countnumber = turntable->index = static_cast<float>(engine::random::RangeInt(kLeastBudget, kMostBudget + 1));
  engine::Ref<TurntablePanel> self(this);
  // The callback holds a Ref because the overlay may be destroyed before the wheel stops. It calls
  // turntableend and not Close, which refuses as long as the wheel's start flag is set.
  turntable->startturn([self] {
    if (!self) return;
    TurntableClick();
    self->turntableend();
  });
}

ENGINE_REGISTER_COMPONENT(TurntablePanel);

}  // namespace menus
