/*
 * Moves an object along a path over the navigation mesh. Enabling registers the agent and snaps it
 * to the nearest point of the mesh; SetDestination then stores a list of corners, and each Step
 * moves towards the current one. Step does nothing but clear the velocity unless the agent is on
 * the mesh and has a path. Mesh points lie baseOffset below the object's position, so the code
 * subtracts it before asking the mesh and adds it back when placing the object.
 */
#include "engine/nav/nav_agent.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/math/quaternion.h"
#include "engine/nav/nav_mesh.h"
#include "engine/nav/nav_system.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(NavMeshAgent);

namespace {
// How far inside the stopping distance an arriving agent comes to rest.
constexpr float kArrivalMargin = 0.05f;
constexpr float kCornerReached = 0.05f;
const Vector3 kDestinationSearch{2, 4, 2};
const Vector3 kPlacementSearch{5, 20, 5};
}  // namespace

void NavMeshAgent::Describe(FieldList<NavMeshAgent>& f) {
  f.Field("speed", &NavMeshAgent::speed).Field("acceleration", &NavMeshAgent::acceleration);
  f.Field("angularSpeed", &NavMeshAgent::angularSpeed).Field("stoppingDistance", &NavMeshAgent::stoppingDistance);
  f.Field("radius", &NavMeshAgent::radius).Field("height", &NavMeshAgent::height);
  f.Field("baseOffset", &NavMeshAgent::baseOffset);
}

void NavMeshAgent::OnEnable() {
  auto& nav = GetObject().GetWorld()->GetSystem<NavigationSystem>();
  nav.Register(this);
  if (!Warp(GetTransform().Position()))
    log::Warning("nav: agent \"" + GetObject().Name() + "\" is not on or near the navigation mesh");
}

void NavMeshAgent::OnDisable() {
  if (auto* nav = GetObject().GetWorld()->FindSystem<NavigationSystem>()) nav->Unregister(this);
  onMesh_ = false;
  hasPath_ = false;
  corners_.clear();
  velocity_ = {};
}

bool NavMeshAgent::Warp(Vector3 position) {
  auto* nav = GetObject().GetWorld()->FindSystem<NavigationSystem>();
  const NavMesh* mesh = nav ? nav->Mesh() : nullptr;
  auto nearest = mesh ? mesh->NearestPoint(position, kPlacementSearch) : std::nullopt;
  // A failed warp leaves the object where it is but marks it off the mesh, which stops Step and
  // makes SetDestination refuse.
  onMesh_ = nearest.has_value();
  if (!onMesh_) return false;
  GetTransform().SetPosition(*nearest + Vector3{0, baseOffset, 0});
  hasPath_ = false;
  corners_.clear();
  return true;
}

bool NavMeshAgent::SetDestination(Vector3 target) {
  auto* nav = GetObject().GetWorld()->FindSystem<NavigationSystem>();
  const NavMesh* mesh = nav ? nav->Mesh() : nullptr;
  // Every failure returns before the state is touched, so an earlier path and destination stay in
  // force.
  if (!mesh || !IsOnNavMesh() || !IsActiveAndEnabled()) return false;
  auto end = mesh->NearestPoint(target, kDestinationSearch);
  if (!end) return false;
  Vector3 start = GetTransform().Position() - Vector3{0, baseOffset, 0};
  std::vector<Vector3> path = mesh->FindPath(start, *end);
  if (path.empty()) return false;
  // Keeps the point that was asked for, while the path ends at the nearest point on the mesh.
  destination_ = target;
  hasDestination_ = true;
  corners_ = std::move(path);
  // Corner 0 is where the path starts, so the agent heads for corner 1 if there is one.
  corner_ = corners_.size() > 1 ? 1 : 0;
  hasPath_ = true;
  return true;
}

Vector3 NavMeshAgent::Destination() const { return hasDestination_ ? destination_ : GetTransform().Position(); }

void NavMeshAgent::ResetPath() {
  hasPath_ = false;
  corners_.clear();
}

float NavMeshAgent::RemainingDistance() const {
  if (!hasPath_ || corners_.empty()) return 0;
  Vector3 pos = GetTransform().Position() - Vector3{0, baseOffset, 0};
  // Adds the way to the current corner and the legs after it: 3 to the corner and a leg of 4 give
  // 7.
  float d = Vector3::Distance(pos, corners_[corner_]);
  for (size_t i = corner_ + 1; i < corners_.size(); ++i) d += Vector3::Distance(corners_[i - 1], corners_[i]);
  return d;
}

void NavMeshAgent::Step(float dt, const NavMesh* mesh) {
  if (!mesh || !onMesh_ || !hasPath_ || dt <= 0) {
    velocity_ = {};
    return;
  }
  Transform& t = GetTransform();
  Vector3 pos = t.Position() - Vector3{0, baseOffset, 0};
  float remaining = RemainingDistance();
  // Resting slightly inside the limit keeps the remaining distance below stoppingDistance: 2 gives
  // 1.95, and anything under 0.05 gives 0.
  float stopAt = std::max(0.0f, stoppingDistance - kArrivalMargin);
  if (remaining <= stopAt) {
    velocity_ = {};
    return;
  }
  // Head for the current corner, skipping corners already reached.
  while (corner_ + 1 < corners_.size() && Vector3::Distance(pos, corners_[corner_]) < kCornerReached) ++corner_;
  Vector3 to = corners_[corner_] - pos;
  Vector3 flat{to.x, 0, to.z};
  float flatDist = flat.Magnitude();
  Vector3 desired = flatDist > 1e-4f ? flat / flatDist * speed : Vector3{};
  velocity_ = Vector3::MoveTowards(velocity_, desired, acceleration * dt);
  // The step is capped by the way left and by the distance to the corner, so neither is overshot.
  // At speed 3.5 and dt 0.02 it is 0.07, or 0.04 if the corner is that close.
  float stepLength = std::min(velocity_.Magnitude() * dt, std::min(remaining - stopAt, flatDist));
  if (stepLength <= 0) return;
  // The move points straight at the corner and takes only its length from the velocity, so a
  // velocity still turning does not pull the agent off its path.
  Vector3 next = pos + (flatDist > 1e-4f ? flat / flatDist : Vector3{}) * stepLength;
  // Height changes in proportion to the ground covered: with 5 to go, a rise of 1 and a step of 1,
  // y goes up by 0.2.
  next.y = pos.y + (flatDist > 1e-4f ? to.y * (stepLength / flatDist) : 0);
  Vector3 onSurface = mesh->MoveAlongSurface(pos, next);
  t.SetPosition(onSurface + Vector3{0, baseOffset, 0});
  // Below a speed of about 0.001 the heading is kept, as so small a velocity gives no dependable
  // direction. Leaving out y keeps the agent upright on slopes.
  if (velocity_.SqrMagnitude() > 1e-6f) {
    Quaternion want = Quaternion::LookRotation({velocity_.x, 0, velocity_.z});
    t.SetRotation(Quaternion::RotateTowards(t.Rotation(), want, angularSpeed * dt));
  }
}

}  // namespace engine
