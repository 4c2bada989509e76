#include "battle/bot/swim_bot.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "battle/hud/battle_panel.h"
#include "battle/revive/resurrection_panel.h"
#include "battle/stage_context.h"
#include "core/ui/ui_manager.h"
#include "data/stage_rule.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/input/input_system.h"
#include "engine/render/camera.h"
#include "engine/time/time.h"
#include "engine/ui/button.h"
#include "engine/ui/joystick.h"
#include "engine/ui/rect_transform.h"
#include "hunt/birds/bird_base.h"
#include "hunt/spawner/wave_manager.h"

namespace battle {
namespace {

constexpr float kDragPixels = 200;     // past the stick's reach: full speed
constexpr float kStuckSeconds = 1.5f;  // without getting anywhere, a wander turns
constexpr float kProgress = 0.3f;      // metres that count as getting somewhere
constexpr float kTargetPull = 1;       // weight of the way to the fish to eat

engine::Vector2 Flat(engine::Vector3 v) { return {v.x, v.z}; }

engine::Vector2 Normalised(engine::Vector2 v) {
  const float length = v.Magnitude();
  return length > 1e-5f ? v / length : engine::Vector2{};
}

engine::SceneObject* HuntersFish() { return engine::World::Current().Find("Yu(Clone)"); }

engine::Vector2 CentreOf(const engine::SceneObject& element) {
  const auto corners = element.GetComponent<engine::ui::RectTransform>()->GetWorldCorners();
  return {(corners[0].x + corners[2].x) * 0.5f, (corners[0].y + corners[2].y) * 0.5f};
}

}  // namespace

// A fish to eat counts as nearer the farther it lies from every bigger one; each bigger one
// near the hunter's fish pushes it away, harder the closer it is.
engine::Vector2 SwimBot::Choose(engine::Vector3 self, float selfSize, const std::vector<SeenFish>& seen) {
  auto bigger = [selfSize](const SeenFish& fish) { return fish.size > selfSize + kBiggerBy; };
  engine::Vector2 way{};
  float best = std::numeric_limits<float>::max();
  engine::Vector2 toTarget{};
  for (const SeenFish& fish : seen) {
    const engine::Vector2 to = Flat(fish.place - self);
    const float d = to.Magnitude();
    if (bigger(fish)) {
      if (d < kDangerRange) {
        const float push = kDangerRange / std::max(d, 0.5f);
        way = way - Normalised(to) * (push * push);
      }
      continue;
    }
    float cost = d;
    for (const SeenFish& other : seen)
      if (bigger(other))
        cost += kDangerRange * 2 / std::max(Flat(other.place - fish.place).Magnitude(), 1.0f);
    if (cost < best) best = cost, toTarget = to;
  }
  if (best < std::numeric_limits<float>::max()) way = way + Normalised(toTarget) * kTargetPull;
  return Normalised(way);
}

void SwimBot::Update() {
  if (done) return;
  if (clicking_) {  // the click's release
    Release();
    clicking_ = false;
    return;
  }
  core::GameManager& game = Game();
  if (game.gameState == core::GameState::Menu && waitingOut_) {
    done = true;  // the count ran out: the stage is lost
    return;
  }
  if (game.gameState != core::GameState::Battle || !data::IsUnderwaterStage(game.NowLevel())) {
    LetGo();
    return;
  }
  if (dynamic_cast<ResurrectionPanel*>(core::UIManager::Instance()->Top())) {
    OnReviveScreen();
    return;
  }
  answered_ = false;
  screenFor_ = 0;
  Swim();
}

// ---- swimming ----

void SwimBot::Swim() {
  engine::SceneObject* fish = HuntersFish();
  engine::SceneObject* skin = fish ? fish->FindDescendant("-skin") : nullptr;
  if (!skin || !skin->ActiveInHierarchy()) {
    LetGo();
    return;
  }
  const engine::Vector3 self = fish->GetTransform().Position();
  engine::Vector2 way = Choose(self, fish->GetTransform().LossyScale().x, Seen());
  if (way.SqrMagnitude() == 0) way = Wander(self);
  Steer(way);
}

// The fish inside the view from above, each with the size it is drawn at.
std::vector<SwimBot::SeenFish> SwimBot::Seen() const {
  std::vector<SeenFish> seen;
  engine::SceneObject* view = engine::World::Current().Find("PointCamera");
  auto* camera = view ? view->GetComponent<engine::render::Camera>() : nullptr;
  hunt::WaveManager* stage = hunt::WaveManager::_instance.Get();
  if (!camera || !stage) return seen;
  for (hunt::IEnemyInfo* info : stage->GetAllEnemy()) {
    auto* fish = dynamic_cast<hunt::BirdBase*>(info);
    engine::SceneObject* model = fish ? fish->GetObject().Find("model") : nullptr;
    if (!model || !model->ActiveInHierarchy() || fish->state() == hunt::AnimalState::die) continue;
    const engine::Vector3 place = fish->GetTransform().Position();
    const engine::Vector3 v = camera->WorldToViewportPoint(place);
    if (v.z <= 0 || v.x < 0 || v.x > 1 || v.y < 0 || v.y > 1) continue;
    engine::SceneObject* body = fish->GetObject().FindDescendant("Bone001");
    seen.push_back({place, (body ? body->GetTransform() : fish->GetTransform()).LossyScale().x});
  }
  return seen;
}

// Nothing in view: on along the way it was going, a quarter turn when it gets nowhere.
engine::Vector2 SwimBot::Wander(engine::Vector3 at) {
  sinceProgress_ += engine::time::UnscaledDelta();
  if (engine::Vector3::Distance(at, lastPlace_) > kProgress) {
    lastPlace_ = at;
    sinceProgress_ = 0;
  } else if (sinceProgress_ > kStuckSeconds) {
    heading_ = {heading_.y, -heading_.x};
    sinceProgress_ = 0;
  }
  return heading_;
}

// The swim stick: pressed at its centre, dragged the way to swim.
void SwimBot::Steer(engine::Vector2 way) {
  auto* hud = dynamic_cast<BattlePanel*>(core::BattlePanelBase::instance.Get());
  engine::SceneObject* stick = hud ? hud->joystickB.Get() : nullptr;
  if (!stick || !stick->ActiveInHierarchy()) return;
  if (!fingerDown_) {
    stickCentre_ = CentreOf(*stick);
    Press(stickCentre_);
    return;
  }
  // A press the stick never got (a video's screen took it) is lifted and made again.
  auto* joystick = stick->GetComponent<engine::ui::Joystick>();
  if (joystick && !joystick->IsHeld()) {
    Release();
    return;
  }
  heading_ = way;
  MoveTo(stickCentre_ + way * kDragPixels);
}

// ---- eaten ----

// Once a video, once a new fish, then the count may run out.
void SwimBot::OnReviveScreen() {
  LetGo();
  auto* panel = dynamic_cast<ResurrectionPanel*>(core::UIManager::Instance()->Top());
  if (answered_ || !panel || !panel->isTim) return;
  // A player reads the screen before answering: its buttons have grown in by then.
  screenFor_ += engine::time::UnscaledDelta();
  if (screenFor_ < kReadSeconds) return;
  answered_ = true;
  if (revives_ == 0 && panel->btn_Yes)
    Click(*panel->btn_Yes);
  else if (revives_ == 1 && panel->btn_Free)
    Click(*panel->btn_Free);
  else
    waitingOut_ = true;
  ++revives_;
}

void SwimBot::LetGo() {
  if (fingerDown_) Release();
}

void SwimBot::Click(engine::ui::Button& button) {
  Press(CentreOf(button.GetObject()));
  clicking_ = true;
}

// ---- the finger ----

void SwimBot::Press(engine::Vector2 at) {
  auto& input = engine::World::Current().GetSystem<engine::input::InputSystem>();
  finger_ = at;
  input.Feed({engine::input::InputEventType::MouseMove, 0, false, at.x, at.y});
  input.Feed({engine::input::InputEventType::MouseButton, static_cast<int>(engine::input::MouseButton::Left),
              true, at.x, at.y});
  fingerDown_ = true;
}

void SwimBot::MoveTo(engine::Vector2 at) {
  if (at.x == finger_.x && at.y == finger_.y) return;
  finger_ = at;
  engine::World::Current().GetSystem<engine::input::InputSystem>().Feed(
      {engine::input::InputEventType::MouseMove, 0, false, at.x, at.y});
}

void SwimBot::Release() {
  engine::World::Current().GetSystem<engine::input::InputSystem>().Feed(
      {engine::input::InputEventType::MouseButton, static_cast<int>(engine::input::MouseButton::Left), false,
       finger_.x, finger_.y});
  fingerDown_ = false;
}

ENGINE_REGISTER_COMPONENT(SwimBot);

}  // namespace battle
