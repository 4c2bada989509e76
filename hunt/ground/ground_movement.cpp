// GroundAniBase: destinations, arrival, wandering, fleeing and charging.

#include <cmath>
#include <optional>
#include <sstream>

#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/math/mathf.h"
#include "engine/math/random.h"
#include "engine/nav/nav_agent.h"
#include "hunt/geometry/bearing.h"
#include "hunt/geometry/equation_text.h"
#include "hunt/ground/ground_ani_base.h"
#include "hunt/ground/ground_ray.h"
#include "hunt/ground/ground_rules.h"
#include "hunt/spawner/wave_manager.h"

namespace hunt {
namespace {

// Marks missing ground in a return type that has no empty value; the wander code passes it to
// SetDestination and goes by the answer.
constexpr engine::Vector3 kOffTheGround{2000, 2000, 2000};
constexpr float kWanderStopping = 2;
// A charge counts as arrived within 5 units of its target, a walk within 2. GetWanderPosition and
// Flee put the 2 back after a charge.
constexpr float kChargeStopping = 5;

engine::Vector2 Plane(engine::Vector3 p) { return {p.x, p.z}; }

std::string Text(engine::Vector3 v) {
  std::ostringstream out;
  out << "(" << v.x << ", " << v.y << ", " << v.z << ")";
  return out.str();
}

// No tolerance: a destination that differs by the smallest amount counts as another one.
bool Exactly(engine::Vector3 a, engine::Vector3 b) { return a.x == b.x && a.y == b.y && a.z == b.z; }

}  // namespace

// ---- primitives ----

bool GroundAniBase::SetDestination(engine::Vector3 p) {
  // Raised before the agent answers. On a refusal the callers switch to still, whose StopNav
  // lowers it again.
  searching = true;
  poss.push_back(p);
  return agent_ && agent_->SetDestination(p);
}

void GroundAniBase::StopNav() {
  // Lowered so that Update does not take the agent's arrival at its own position for the end of a
  // walk.
  searching = false;
  if (agent_) agent_->SetDestination(GetTransform().Position());
}

void GroundAniBase::Update() {
  // While a path is still being computed the remaining distance says nothing about arrival, and
  // without searching there is no arrival to report.
  if (!agent_ || !agent_->Enabled() || !agent_->IsOnNavMesh() || !searching || agent_->PathPending()) return;
  // With a stopping distance of 2, 1.9 left counts as arrived and exactly 2 does not yet.
  if (agent_->RemainingDistance() >= agent_->stoppingDistance) return;
  searching = false;
  // StopNav re-aims the agent at the animal itself; the charge's verdict needs the real target.
  reachedDestination_ = agent_->Destination();
  StopNav();
  // An exception ends only this arrival: searching is already false, so the next frame does not
  // run into it again.
  try {
    OnReachPoint();
  } catch (const std::exception& e) {
    engine::log::Error("GroundAniBase: arrival of " + GetObject().Name() + " failed (" + e.what() + ")");
  }
}

void GroundAniBase::OnReachPoint() {
  switch (_state) {
    case AnimalState::attacking:
      engine::log::Error("attacking  state cant reach here");
      break;
    case AnimalState::attacked:
      engine::log::Error("attacked state cant reach here");
      break;
    case AnimalState::die:
      engine::log::Error("die state cant reach here");
      break;
    default:
      break;
  }
  // The tests from here on read _state afresh, so a charge that ends in still goes on into Wander
  // within the same call.
  if (_state == AnimalState::runtoattack) {
    if (act || !Exactly(reachedDestination_, PlayerPos)) {
      std::string line =
          std::to_string(agent_ ? agent_->RemainingDistance() : 0) + " " +
          std::to_string(agent_ ? agent_->stoppingDistance : 0) + "  playerpos: " + Text(PlayerPos) +
          "  animalpos: " + Text(GetTransform().Position()) + "   targetpos: " + Text(reachedDestination_);
      for (engine::Vector3 p : poss) {
        line += ' ';
        line += Text(p);
      }
      engine::log::Info(line);
      ChangeState(AnimalState::attacking);
    } else {
      ChangeState(AnimalState::still);
    }
  }
  if (_state == AnimalState::wander || _state == AnimalState::still || _state == AnimalState::run) Wander();
  // Comes after the Wander test on purpose of order: a fled animal turns still here and does not
  // start to wander in this call.
  if (_state == AnimalState::flee) ChangeState(AnimalState::still);
}

// ---- wandering ----

void GroundAniBase::Wander() {
  // An animal without an idle clip picks its next destination at once; the others stand idle and
  // leave the choice to WanderTimer, 3 to 8 seconds later.
  if (notHaveIdleAni) {
    if (!agent_ || !agent_->Enabled()) return;
    // The last step aimed beyond the sector, so the animal turns its back on the edge first. This
    // has to precede GetWanderPosition, which reads the heading and resets hitRange.
    if (hitRange) TurnAround();
    if (!SetDestination(GetWanderPosition(false))) {
      ChangeState(AnimalState::still);
      engine::log::Error("wander destination set false");
      return;
    }
    SetTrigger("walk");
    StopRoutine(roarTimer_);
  } else {
    SetTrigger("idel");
    StopNav();
    // Clears a wander timer that is still waiting, so no more than one is pending.
    StopTimers();
    wanderTimer_ = StartRoutine(WanderTimer());
  }
  StartRoarTimer();
}

engine::Routine GroundAniBase::WanderTimer() {
  co_await engine::WaitSeconds{engine::random::RangeFloat(3, 8)};
  if (hitRange) TurnAround();
  StopRoutine(roarTimer_);
  // Wander also runs for animals in still or run; for them the timer ends here and they stay idle.
  if (_state != AnimalState::wander) co_return;
  if (SetDestination(GetWanderPosition(false))) {
    SetTrigger("walk");
  } else {
    ChangeState(AnimalState::still);
    engine::log::Error("wander destination set false");
  }
}

void GroundAniBase::StartRoarTimer() {
  // The timer fires once per start, and restarting it replaces a roar that is still waiting.
  StopRoutine(roarTimer_);
  roarTimer_ = StartRoutine(RoarTimer());
}

engine::Routine GroundAniBase::RoarTimer() {
  co_await engine::WaitSeconds{engine::random::RangeFloat(2, 4)};
  if (_state == AnimalState::wander && engine::random::RangeInt(0, 4) == 0 && randomRoar)
    PlayOther(randomRoar);
}

bool GroundAniBase::Walk() {
  // StartUp enables the agent late, so a walk asked for before that is turned down without
  // touching the destination.
  if (!agent_ || !agent_->Enabled()) return false;
  if (hitRange) TurnAround();
  engine::log::Info("set destination walk");
  if (!SetDestination(GetWanderPosition(false))) {
    ChangeState(AnimalState::still);
    engine::log::Error("wander destination set false");
    return false;
  }
  SetTrigger("walk");
  StartRoarTimer();
  return true;
}

bool GroundAniBase::Run() {
  // Takes the same kind of destination as Walk and differs in the trigger, so the animal covers
  // the step at a run.
  if (hitRange) TurnAround();
  if (!SetDestination(GetWanderPosition(false))) {
    ChangeState(AnimalState::still);
    engine::log::Error("wander destination set false");
    return false;
  }
  SetTrigger("run");
  StartRoarTimer();
  return true;
}

void GroundAniBase::TurnAround() {
  GetTransform().Rotate(engine::Vector3{0, 180, 0}, engine::Transform::Space::World);
}

void GroundAniBase::FaceHunter() {
  engine::Transform& t = GetTransform();
  engine::Vector3 target = PlayerPos;
  // Aiming at the animal's own height turns it about the vertical axis alone, without tipping the
  // body up or down a slope.
  target.y = t.Position().y;
  // At almost zero distance there is no direction to look in, so the heading stays.
  if (engine::Vector3::Distance(target, t.Position()) > 1e-4f) t.LookAt(target);
}

// ---- destination choice ----

engine::Vector3 GroundAniBase::GetWanderPosition(bool min2) {
  hitRange = false;
  if (agent_) agent_->stoppingDistance = kWanderStopping;
  const engine::Vector3 pos = GetTransform().Position();
  const ground_rules::RingCourse course =
      ground_rules::CourseToRing(engine::Vector3::Distance(pos, PlayerPos), minLength, maxLength);
  // min2 doubles the lower bound: with limits 5 and 20 the step is drawn from 10 to 20 instead of
  // 5 to 20.
  const float length = engine::random::RangeFloat(min2 ? 2 * minMoveLength : minMoveLength, maxMoveLength);
  // Sine goes first because plane points are (x, z): yaw 0 gives (0, 1), straight along z, and yaw
  // 90 gives (1, 0), along x.
  const float yaw = GetTransform().EulerAngles().y * engine::mathf::kDeg2Rad;
  const engine::Vector2 dest =
      MyTools::GetWanderPosition(course.dir, length, course.ratio, static_cast<int>(angleRange),
                                 Plane(PlayerPos), Plane(pos), {std::sin(yaw), std::cos(yaw)});
  return GroundAt(KeepInSector(dest));
}

engine::Vector2 GroundAniBase::KeepInSector(engine::Vector2 dest) {
  const ground_rules::Sector sector = ground_rules::SectorAround(PlayerYRotation, angleMovein);
  const engine::Vector2 player = Plane(PlayerPos);
  const engine::Vector2 animal = Plane(GetTransform().Position());
  // Both answers outlive this call: hitRange makes the next step begin with a half turn, inrange
  // picks the correction below. With a half-angle of 40 degrees, an animal 10 degrees off the
  // hunter's heading that aims at 60 is stopped on the 40-degree edge; one already at 50 has its
  // aim at 60 mirrored to 20.
  hitRange = ground_rules::IsOutside(sector, Bearing(dest - player));
  inrange = !ground_rules::IsOutside(sector, Bearing(animal - player));
  if (!hitRange) return dest;
  const std::string eText = equation_text::BoundaryRay(player, sector.E);
  const std::string rText = equation_text::BoundaryRay(player, sector.R);
  const Line eLine(eText), rLine(rText);
  if (inrange) {
    // Stop where the path crosses the sector's edge.
    const std::string pathText = equation_text::PathSegment(animal, dest);
    const Line path(pathText);
    engine::Vector2 point, anyway;
    const LineJoinState withE = MyTools::LineJoin(path, eLine, point, anyway);
    // LineJoin respects both intervals, so join means the step itself crosses this edge and point
    // lies on it. The second edge is tried only when the first is not crossed.
    if (withE == LineJoinState::join) return point;
    const LineJoinState withR = MyTools::LineJoin(path, rLine, point, anyway);
    if (withR == LineJoinState::join) return point;
    engine::log::Error("hit join not join " + GetObject().Name() + " " + ToString(withE) + " " +
                       ToString(withR) + " " + pathText + " " + eText + " " + rText + " (" +
                       std::to_string(dest.x) + ", " + std::to_string(dest.y) + ")");
    // With no crossing found the step is kept as chosen; hitRange remains set, so the animal turns
    // round before the next one.
    return dest;
  }
  // Already outside: mirror the step back across the nearer edge.
  const bool nearerR = MyTools::PointLineLength(rLine, dest) <= MyTools::PointLineLength(eLine, dest);
  return MyTools::PointLineSymmetry(nearerR ? rLine : eLine, dest);
}

engine::Vector3 GroundAniBase::GroundAt(engine::Vector2 planePoint) {
  if (std::optional<engine::Vector3> ground = GroundUnder(planePoint.x, planePoint.y)) return *ground;
  engine::log::Error("在场景中跑出去了");
  return kOffTheGround;
}

// ---- fleeing and charging ----

bool GroundAniBase::Flee() {
  // Fleeing ends a charge, so the controller is told once and the flag is cleared for the next
  // charge.
  if (holdrunmessage) {
    SendToGame("cancelruntoattack");
    holdrunmessage = false;
  }
  if (agent_) agent_->stoppingDistance = kWanderStopping;
  // Facing the hunter and then turning half round leaves the animal with its back to him, which
  // also makes Forward usable as the way out below.
  FaceHunter();
  TurnAround();
  const engine::Vector3 pos = GetTransform().Position();
  engine::Vector2 away = Plane(pos) - Plane(PlayerPos);
  // Directly on the hunter's position, closer than 0.0001, the difference has no usable direction
  // to normalize.
  if (away.SqrMagnitude() < 1e-8f) away = Plane(GetTransform().Forward());
  away = away.Normalized();
  // Stays false when there is no spawner to give the ground rectangle, and the animal then ends up
  // in still like after a refused destination.
  bool accepted = false;
  if (WaveManager* spawner = WaveManager::_instance.Get()) {
    const engine::Vector3 dest = ground_rules::FleeDestination(pos, away, spawner->GroundRectangle());
    // The flight may cross hills: aim at the ground under the point, when there is ground.
    accepted = SetDestination(GroundUnder(dest.x, dest.z).value_or(dest));
  }
  if (accepted) {
    SetTrigger("run");
    return true;
  }
  ChangeState(AnimalState::still);
  engine::log::Error("flee destination set false");
  return false;
}

bool GroundAniBase::RunToAttack() {
  FaceHunter();
  if (!SetDestination(PlayerPos)) {
    ChangeState(AnimalState::still);
    engine::log::Error("run to attack set destination false");
    return false;
  }
  SetTrigger("run");
  // Set only after the agent has accepted, so the refusal above never leaves a new charge half
  // begun.
  _state = AnimalState::runtoattack;
  OpenUI();
  // A charge restarted while still counted, for instance after a hit, sends no second message;
  // CancelCharge and Flee clear the flag.
  if (!holdrunmessage) {
    SendToGame("runtoattack");
    holdrunmessage = true;
  }
  if (agent_) agent_->stoppingDistance = kChargeStopping;
  return true;
}

}  // namespace hunt
