// Ray casts and overlaps, on a PhysicsWorld and for game code on the current world.

#include <algorithm>
#include <cmath>

#include "engine/core/scene_object.h"
#include "engine/physics/detail/simulation.h"
#include "engine/physics/physics.h"
#include "engine/physics/physics_world.h"

namespace engine {

using physics::detail::FromBt;
using physics::detail::Simulation;
using physics::detail::ToBt;

namespace {

// Longer rays lose float precision in the hit fraction; 100 km is beyond any stage.
constexpr float kLongestRay = 1e5f;

// The layer and trigger rules shared by the three Bullet callbacks below. They are applied twice:
// LayerPasses is a coarse test on whole collision objects before any shape is tested, and
// ColliderPasses decides on the single collider that was hit.
struct Filter {
  uint32_t mask;
  QueryTriggers triggers;

  // Layer 2 with mask 4 gives (4 >> 2) & 1 = 1. The & 31 keeps the shift below the width of the
  // mask, as C++ requires.
  bool InMask(const SceneObject& object) const { return (mask >> (object.Layer() & 31)) & 1u; }
  // A body's colliders may sit on children of other layers: they are sorted out one by one.
  bool LayerPasses(const btBroadphaseProxy* proxy) const {
    const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    // Passing here only postpones the decision; ColliderPasses checks the layer of the child that
    // was hit.
    if (object->getUserIndex() == physics::detail::kBodyOwner) return true;
    const SceneObject* owner = Simulation::OwnerOf(object);
    return owner && InMask(*owner);
  }
  // The collider hit on `object`; a static one's layer passed the broadphase already.
  bool ColliderPasses(const Collider* c, const btCollisionObject* object) const {
    // A collider that could not be resolved is dropped here, so callers may pass null.
    if (!c || (c->isTrigger && triggers != QueryTriggers::Collide)) return false;
    return object->getUserIndex() != physics::detail::kBodyOwner || InMask(c->GetObject());
  }
};

// For a compound shape Bullet puts the child's index in the triangle index field. A single convex
// shape has no shape info at all, which gives -1.
int ChildIndex(const btCollisionWorld::LocalRayResult& r) {
  return r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
}

// Despite the field's name, the normal is already in world space when the flag is set; otherwise
// the object's rotation is applied. A zero normal is returned as it is, because normalizing it
// would divide by zero.
btVector3 WorldNormal(const btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) {
  btVector3 n = normalInWorldSpace ? r.m_hitNormalLocal
                                   : r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
  return n.length2() > 0 ? n.normalized() : n;
}

// Keeps the closest accepted hit. Bullet uses the returned fraction as the new end of the ray, so
// farther shapes are skipped as hits come in.
struct NearestRay : btCollisionWorld::RayResultCallback {
  Filter filter;
  Collider* collider = nullptr;
  btVector3 normal;
  explicit NearestRay(Filter f) : filter(f) {}

  bool needsCollision(btBroadphaseProxy* proxy) const override { return filter.LayerPasses(proxy); }
  btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
    Collider* c = Simulation::ColliderOf(r.m_collisionObject, ChildIndex(r));
    // A rejected hit must return the old fraction. Returning its own would cut the ray short at,
    // say, an ignored trigger and hide the solid collider behind it.
    if (!filter.ColliderPasses(c, r.m_collisionObject) || r.m_hitFraction > m_closestHitFraction)
      return m_closestHitFraction;
    collider = c;
    m_collisionObject = r.m_collisionObject;
    m_closestHitFraction = r.m_hitFraction;
    normal = WorldNormal(r, normalInWorldSpace);
    return r.m_hitFraction;
  }
};

// Gathers one entry per collider. It never lowers m_closestHitFraction, so the ray keeps its full
// length and shapes behind the first hit are still reported.
struct EveryRay : btCollisionWorld::RayResultCallback {
  struct Found {
    Collider* collider;
    float fraction;
    btVector3 normal;
  };
  Filter filter;
  std::vector<Found> found;
  explicit EveryRay(Filter f) : filter(f) {}

  bool needsCollision(btBroadphaseProxy* proxy) const override { return filter.LayerPasses(proxy); }
  btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
    Collider* c = Simulation::ColliderOf(r.m_collisionObject, ChildIndex(r));
    if (!filter.ColliderPasses(c, r.m_collisionObject)) return m_closestHitFraction;
    m_collisionObject = r.m_collisionObject;
    // A collider made of many triangles can be hit several times. A ray that enters a terrain hill
    // at 0.3 and leaves it at 0.6 keeps one entry, at 0.3.
    auto same = std::find_if(found.begin(), found.end(), [c](const Found& f) { return f.collider == c; });
    if (same == found.end())
      found.push_back({c, r.m_hitFraction, WorldNormal(r, normalInWorldSpace)});
    else if (r.m_hitFraction < same->fraction)
      *same = {c, r.m_hitFraction, WorldNormal(r, normalInWorldSpace)};
    return m_closestHitFraction;  // 1: keep going
  }
};

// Collects the colliders that contactTest reports against the probe sphere.
struct SphereOverlap : btCollisionWorld::ContactResultCallback {
  Filter filter;
  const btCollisionObject* probe;
  std::vector<Collider*> found;
  SphereOverlap(Filter f, const btCollisionObject* p) : filter(f), probe(p) {}

  bool needsCollision(btBroadphaseProxy* proxy) const override { return filter.LayerPasses(proxy); }
  btScalar addSingleResult(btManifoldPoint&, const btCollisionObjectWrapper* a, int, int indexA,
                           const btCollisionObjectWrapper* b, int, int indexB) override {
    // Bullet may pass the pair in either order, so the probe is found by address, and the child
    // index must be taken from the other side.
    bool probeFirst = a->getCollisionObject() == probe;
    const btCollisionObject* other = probeFirst ? b->getCollisionObject() : a->getCollisionObject();
    Collider* c = Simulation::ColliderOf(other, probeFirst ? indexB : indexA);
    // One collider can yield several contact points, hence the search before adding it.
    if (filter.ColliderPasses(c, other) && std::find(found.begin(), found.end(), c) == found.end())
      found.push_back(c);
    // Bullet does not use this return value for contact tests.
    return 0;
  }
};

// The ray's unit direction and length, or false for a ray that cannot hit anything.
bool Prepare(Vector3 direction, float maxDistance, Vector3& unit, float& length) {
  float magnitude = direction.Magnitude();
  // Written as negated comparisons so that NaN fails too; a direction whose length overflows to
  // infinity is also refused.
  if (!(magnitude > 0) || !std::isfinite(magnitude) || !(maxDistance > 0)) return false;
  unit = direction / magnitude;
  // Also makes an unlimited distance finite, which the ray's end point and the fraction need.
  length = std::min(maxDistance, kLongestRay);
  return true;
}

}  // namespace

bool PhysicsWorld::Raycast(Vector3 origin, Vector3 direction, RaycastHit& hit, float maxDistance,
                           uint32_t mask, QueryTriggers triggers) {
  // Cleared before anything can return, so a caller reusing the same hit never sees an old result.
  hit = {};
  Vector3 unit;
  float length;
  if (!Prepare(direction, maxDistance, unit, length)) return false;
  // Must come before the ray test, which otherwise would see colliders where they were at the last
  // sync.
  sim_->Sync();
  NearestRay ray(Filter{mask, triggers});
  sim_->world.rayTest(ToBt(origin), ToBt(origin + unit * length), ray);
  if (!ray.collider) return false;
  // The fraction is relative to the clamped length, not to maxDistance: with no limit the length
  // is 100000, so a fraction of 0.0005 means 50 m.
  hit.distance = ray.m_closestHitFraction * length;
  hit.point = origin + unit * hit.distance;
  hit.normal = FromBt(ray.normal);
  hit.collider = ray.collider;
  return true;
}

std::vector<RaycastHit> PhysicsWorld::RaycastAll(Vector3 origin, Vector3 direction, float maxDistance,
                                                 uint32_t mask, QueryTriggers triggers) {
  Vector3 unit;
  float length;
  if (!Prepare(direction, maxDistance, unit, length)) return {};
  sim_->Sync();
  EveryRay ray(Filter{mask, triggers});
  sim_->world.rayTest(ToBt(origin), ToBt(origin + unit * length), ray);
  std::vector<RaycastHit> hits;
  for (const auto& f : ray.found) {
    RaycastHit& h = hits.emplace_back();
    h.distance = f.fraction * length;
    h.point = origin + unit * h.distance;
    h.normal = FromBt(f.normal);
    h.collider = f.collider;
  }
  // Bullet reports hits in no useful order. Colliders at exactly equal distances may come out
  // either way round.
  std::sort(hits.begin(), hits.end(),
            [](const RaycastHit& a, const RaycastHit& b) { return a.distance < b.distance; });
  return hits;
}

std::vector<Collider*> PhysicsWorld::OverlapSphere(Vector3 center, float radius, uint32_t mask,
                                                   QueryTriggers triggers) {
  // Zero, negative, NaN and infinite radii find nothing, and the sync is skipped.
  if (!(radius > 0) || !std::isfinite(radius)) return {};
  sim_->Sync();
  // The probe keeps only a pointer to this shape, so the sphere is declared first and outlives it.
  // The probe is never added to the world, so rays and steps do not meet it.
  btSphereShape sphere(radius);
  btCollisionObject probe;
  probe.setCollisionShape(&sphere);
  probe.setWorldTransform(btTransform(btQuaternion::getIdentity(), ToBt(center)));
  SphereOverlap overlap(Filter{mask, triggers}, &probe);
  sim_->world.contactTest(&probe, overlap);
  return overlap.found;
}

// Goes through the handle on every call, so it returns null for an empty hit and after the
// collider is destroyed.
SceneObject* RaycastHit::Object() const {
  Collider* c = collider.Get();
  return c ? &c->GetObject() : nullptr;
}

namespace physics {

bool Raycast(Vector3 origin, Vector3 direction, RaycastHit& hit, float maxDistance, uint32_t mask,
             QueryTriggers triggers) {
  // The current world is looked up on each call, so nothing is kept here when it changes.
  return World::Current().GetSystem<PhysicsWorld>().Raycast(origin, direction, hit, maxDistance, mask,
                                                            triggers);
}

bool Raycast(Vector3 origin, Vector3 direction, float maxDistance, uint32_t mask, QueryTriggers triggers) {
  RaycastHit hit;
  // Runs the same nearest-hit query and drops the details, so both forms agree on what counts as a
  // hit.
  return Raycast(origin, direction, hit, maxDistance, mask, triggers);
}

std::vector<RaycastHit> RaycastAll(Vector3 origin, Vector3 direction, float maxDistance, uint32_t mask,
                                   QueryTriggers triggers) {
  return World::Current().GetSystem<PhysicsWorld>().RaycastAll(origin, direction, maxDistance, mask,
                                                               triggers);
}

std::vector<Collider*> OverlapSphere(Vector3 center, float radius, uint32_t mask, QueryTriggers triggers) {
  return World::Current().GetSystem<PhysicsWorld>().OverlapSphere(center, radius, mask, triggers);
}

}  // namespace physics
}  // namespace engine
