/*
 * Keeps a Bullet world in step with the scene objects that carry colliders and rigid bodies. Moves
 * and shape changes only queue the object's watch; Sync drains that queue, building shapes,
 * placing lone collision objects and rebuilding or adjusting body compounds. Adding or removing a
 * body regroups the colliders below it at once. Step syncs, advances Bullet and writes the poses
 * of non-kinematic bodies back to their transforms; NewContacts then compares contact pairs with
 * those of its previous call. Transform versions tell the simulation's own writes from outside
 * moves. Bullet holds raw pointers to entries and shapes, so the order of detaching and freeing
 * matters.
 */
#include "engine/physics/detail/simulation.h"

#include <algorithm>
#include <cmath>

#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"

namespace engine::physics::detail {

namespace {

// Contact points further apart than this are near misses Bullet keeps for later steps.
constexpr float kTouchDistance = 0.001f;
// Bullet treats a mass of zero as immovable, so ApplySettings raises smaller masses to this.
constexpr float kMinMass = 1e-4f;
constexpr int kStaticGroup = btBroadphaseProxy::StaticFilter;
constexpr int kMovingGroup = btBroadphaseProxy::KinematicFilter;
// Neither static nor moving collision objects pair with each other: only bodies do.
constexpr int kStaticMask =
    btBroadphaseProxy::AllFilter ^ (btBroadphaseProxy::StaticFilter | btBroadphaseProxy::KinematicFilter);
// Bullet pairs two objects only when each one's group is in the other's mask. Bodies accept every
// group and kStaticMask still contains this one, so body-body and body-static pairs both pass.
constexpr int kBodyGroup = btBroadphaseProxy::DefaultFilter;
constexpr int kBodyMask = btBroadphaseProxy::AllFilter;

btTransform ObjectPose(const Transform& t) { return btTransform(ToBt(t.Rotation()), ToBt(t.Position())); }

// Where a collider's shape sits in its object's frame.
btVector3 ShapeOrigin(const ColliderEntry& e) {
  // Uses the scale the shape was built with, so that center and shape agree. The offset is already
  // in scaled units and must not be scaled again.
  return ToBt(Vector3::Scale(e.collider->center, e.builtScale) + e.shape->offset);
}

// Bullet damps by a fraction per second; our drag is a rate, v' = -drag v.
float Damping(float drag) { return drag <= 0 ? 0.0f : 1.0f - std::exp(-drag); }

}  // namespace

Simulation::Simulation() {
  world.setGravity(btVector3(0, -9.81f, 0));
  // Static colliders update their bounds when they move (Sync), not every step.
  world.setForceUpdateAllAabbs(false);
}

void ObjectWatch::Moved(Transform&) { Queue(); }

void ObjectWatch::Queue() {
  // The flag keeps a watch on the list at most once, however often its object moves. Sync clears
  // it before handling the watch, so a later move queues it again.
  if (queued) return;
  queued = true;
  sim->moved.push_back(this);
}

Simulation::~Simulation() {
  // Transforms can outlive the simulation, so they must stop pointing at watches that are about to
  // be freed.
  for (auto& [transform, watch] : watches) watch->transform->SetWatcher(nullptr);
  for (auto& b : bodies) {
    if (b->body) world.removeRigidBody(b->body.get());
    b->rigidbody->entry_ = nullptr;
  }
  for (auto& e : colliders) {
    DropStatic(*e);
    e->collider->entry_ = nullptr;
  }
  // Compounds point at shapes owned by the collider entries, so the bodies go first.
  bodies.clear();
  colliders.clear();
}

// ---------------------------------------------------------------- colliders

void Simulation::BuildShape(ColliderEntry& e) {
  const Transform& t = e.collider->GetTransform();
  e.builtScale = t.LossyScale();
  // Version and flag are settled before the build can fail, so a degenerate shape is not retried,
  // and its error not logged again, until the scale changes or the shape is marked dirty.
  e.version = t.Version();
  e.shapeDirty = false;
  std::string problem;
  e.shape = e.collider->BuildShape(e.builtScale, problem);
  if (!e.shape || !e.shape->shape) {
    e.shape.reset();
    log::Error("physics: " + std::string(e.collider->TypeName()) + " on \"" + e.collider->Name() +
               "\" left out (" + problem + ")");
    return;
  }
  // ColliderOf gets from a compound's child back to its collider through this pointer.
  e.shape->shape->setUserPointer(&e);
}

// A static object that moves becomes a kinematic one (the next MakeStatic makes it so too).
void Simulation::PlaceStatic(ColliderEntry& e) {
  if (!e.object) return;
  if (!e.kinematic) {
    e.kinematic = true;
    // Bullet fixes an object's filter group when it is added, so changing from static to kinematic
    // takes a removal and a new add.
    world.removeCollisionObject(e.object.get());
    e.object->setCollisionFlags((e.object->getCollisionFlags() & ~btCollisionObject::CF_STATIC_OBJECT) |
                                btCollisionObject::CF_KINEMATIC_OBJECT);
    AddToWorld(e);
  }
  btTransform pose = ObjectPose(e.collider->GetTransform());
  // Turns the local offset into a world position while keeping the rotation. With the object at
  // (10, 0, 0), turned 90 degrees about y, an offset of (1, 0, 0) puts the shape at (10, 0, -1).
  pose.setOrigin(pose * ShapeOrigin(e));
  e.object->setWorldTransform(pose);
  world.updateSingleAabb(e.object.get());
}

void Simulation::MakeStatic(ColliderEntry& e) {
  if (!e.shape) return;
  e.object = std::make_unique<btCollisionObject>();
  e.object->setCollisionShape(e.shape->shape.get());
  e.object->setUserPointer(&e);
  e.object->setUserIndex(kColliderOwner);
  int flags = e.kinematic ? btCollisionObject::CF_KINEMATIC_OBJECT : btCollisionObject::CF_STATIC_OBJECT;
  // Bullet still finds contacts for such an object but does not resolve them. isTrigger is read
  // only when the object is made, so a later change needs ShapeChanged.
  if (e.collider->isTrigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
  e.object->setCollisionFlags(flags);
  // Asleep, so the world leaves its bounds alone (Sync moves them); bodies touching it are awake.
  e.object->setActivationState(ISLAND_SLEEPING);
  btTransform pose = ObjectPose(e.collider->GetTransform());
  pose.setOrigin(pose * ShapeOrigin(e));
  e.object->setWorldTransform(pose);
  AddToWorld(e);
}

void Simulation::AddToWorld(ColliderEntry& e) {
  world.addCollisionObject(e.object.get(), e.kinematic ? kMovingGroup : kStaticGroup, kStaticMask);
}

void Simulation::DropStatic(ColliderEntry& e) {
  if (!e.object) return;
  world.removeCollisionObject(e.object.get());
  e.object.reset();
}

BodyEntry* Simulation::OwningBody(const Collider& collider) const {
  // The walk starts at the collider's own object, so the nearest body wins: with bodies on both a
  // parent and a grandparent, the parent's takes the collider.
  for (const SceneObject* o = &collider.GetObject(); o; o = o->Parent())
    if (auto it = bodyByObject.find(o); it != bodyByObject.end()) return it->second;
  return nullptr;
}

// Moves a collider into body (null: static), out of the body or static object it was in.
// The bodies involved are rebuilt by the caller.
void Simulation::Join(ColliderEntry& e, BodyEntry* body) {
  if (e.body == body) return;
  // A contact that lasts through the regrouping will count as new in the next NewContacts.
  ForgetPairs(*e.collider);
  if (e.body) std::erase(e.body->members, &e);
  DropStatic(e);
  e.body = body;
  if (body) body->members.push_back(&e);
  else MakeStatic(e);
}

btTransform Simulation::PoseInBody(const ColliderEntry& e) const {
  // Both poses hold only position and rotation; scale is already in the shape and its origin. With
  // no rotation or offset, a body at (5, 0, 0) and a collider object at (5, 2, 0) with center (0,
  // 1, 0) give (0, 3, 0). Needs both e.body and e.shape.
  const btTransform body = ObjectPose(e.body->rigidbody->GetTransform());
  const btTransform object = ObjectPose(e.collider->GetTransform());
  btTransform shape = object;
  shape.setOrigin(object * ShapeOrigin(e));
  return body.inverse() * shape;
}

ObjectWatch& Simulation::Watch(Transform& transform) {
  std::unique_ptr<ObjectWatch>& slot = watches[&transform];
  if (!slot) {
    slot = std::make_unique<ObjectWatch>();
    slot->sim = this;
    slot->transform = &transform;
    transform.SetWatcher(slot.get());
  }
  return *slot;
}

void Simulation::Unwatch(ObjectWatch& w) {
  // Colliders and a body on one object share the watch, so it lives until the last of them has
  // gone. Callers take themselves off it first.
  if (!w.colliders.empty() || w.body) return;
  // Sync would otherwise follow a dangling pointer. The erase below frees w, so it must not be
  // used afterwards.
  if (w.queued) std::erase(moved, &w);
  w.transform->SetWatcher(nullptr);
  watches.erase(w.transform);
}

void Simulation::AddCollider(Collider& collider) {
  if (collider.entry_) return;
  auto e = std::make_unique<ColliderEntry>();
  e->sim = this;
  e->collider = &collider;
  e->slot = colliders.size();
  collider.entry_ = e.get();
  // The shape is built at the next Sync (before any query or step), so fields set right
  // after AddComponent count.
  e->shapeDirty = true;
  e->watch = &Watch(collider.GetTransform());
  e->watch->colliders.push_back(e.get());
  // Queued by hand because the object may never move, and Sync looks only at queued watches.
  e->watch->Queue();
  if (BodyEntry* body = OwningBody(collider)) {
    e->body = body;
    body->members.push_back(e.get());
  }
  colliders.push_back(std::move(e));
}

void Simulation::RemoveCollider(Collider& collider) {
  ColliderEntry* e = collider.entry_;
  if (!e) return;
  ForgetPairs(collider);
  if (BodyEntry* b = e->body) {
    b->members.erase(std::find(b->members.begin(), b->members.end(), e));
    e->body = nullptr;
    // Rebuilt at once, not at the next Sync, because the old compound points at the shape that is
    // freed with the entry below.
    RebuildBody(*b);
  }
  DropStatic(*e);
  std::erase(e->watch->colliders, e);
  Unwatch(*e->watch);
  collider.entry_ = nullptr;
  size_t slot = e->slot;
  // Removes in constant time by moving the last entry into the gap and correcting its slot.
  // Removing slot 1 of 4 moves entry 3 to slot 1; removing the last entry swaps it with itself.
  std::swap(colliders[slot], colliders.back());
  colliders[slot]->slot = slot;
  colliders.pop_back();
}

void Simulation::MarkShapeDirty(Collider& collider) {
  if (!collider.entry_) return;
  collider.entry_->shapeDirty = true;
  collider.entry_->watch->Queue();
}

// Besides regrouping, this keeps dead pointers out of touching: a new collider at a reused address
// would otherwise have its first contact taken for an old one.
void Simulation::ForgetPairs(const Collider& collider) {
  for (auto it = touching.begin(); it != touching.end();) {
    if (it->first == &collider || it->second == &collider)
      it = touching.erase(it);
    else
      ++it;
  }
}

// ---------------------------------------------------------------- bodies

void Simulation::AddBody(Rigidbody& rigidbody) {
  if (rigidbody.entry_) return;
  const SceneObject* object = &rigidbody.GetObject();
  // The ignored Rigidbody keeps a null entry_, so a later RemoveBody on it does nothing.
  if (bodyByObject.count(object)) {
    log::Warning("physics: a second Rigidbody on \"" + rigidbody.Name() + "\" is ignored");
    return;
  }
  auto b = std::make_unique<BodyEntry>();
  b->sim = this;
  b->rigidbody = &rigidbody;
  b->slot = bodies.size();
  rigidbody.entry_ = b.get();
  bodyByObject[object] = b.get();
  b->watch = &Watch(rigidbody.GetTransform());
  b->watch->body = b.get();
  BodyEntry& entry = *b;
  bodies.push_back(std::move(b));
  // The colliders of the subtree (down to the next body) leave the static world, or an outer
  // body, for this one.
  std::set<BodyEntry*> outer;
  for (auto& e : colliders) {
    // Finds the new body because bodyByObject was filled above. The scan covers all colliders in
    // the world, so adding a body costs more in a large scene.
    if (OwningBody(*e->collider) != &entry) continue;
    if (e->body) outer.insert(e->body);
    Join(*e, &entry);
  }
  for (BodyEntry* o : outer) RebuildBody(*o);
  RebuildBody(entry);
  // The Bullet body exists only after RebuildBody. These values include what RemoveBody saved, so
  // a body taken out and added again keeps its motion.
  entry.body->setLinearVelocity(ToBt(rigidbody.velocity_));
  entry.body->setAngularVelocity(ToBt(rigidbody.angularVelocity_));
}

void Simulation::RemoveBody(Rigidbody& rigidbody) {
  BodyEntry* b = rigidbody.entry_;
  if (!b) return;
  rigidbody.velocity_ = FromBt(b->body->getLinearVelocity());
  rigidbody.angularVelocity_ = FromBt(b->body->getAngularVelocity());
  world.removeRigidBody(b->body.get());
  // Must come before the loop, or OwningBody would keep returning the body being removed.
  bodyByObject.erase(&rigidbody.GetObject());
  // Its colliders go to the next body above, or become static.
  std::set<BodyEntry*> outer;
  // Iterates over a copy because Join erases from b->members.
  for (ColliderEntry* e : std::vector<ColliderEntry*>(b->members)) {
    BodyEntry* next = OwningBody(*e->collider);
    if (next) outer.insert(next);
    Join(*e, next);
  }
  for (BodyEntry* o : outer) RebuildBody(*o);
  b->watch->body = nullptr;
  Unwatch(*b->watch);
  rigidbody.entry_ = nullptr;
  size_t slot = b->slot;
  std::swap(bodies[slot], bodies.back());
  bodies[slot]->slot = slot;
  bodies.pop_back();
}

void Simulation::RebuildBody(BodyEntry& b) {
  if (b.body && b.body->isInWorld()) world.removeRigidBody(b.body.get());
  auto compound = std::make_unique<btCompoundShape>();
  for (ColliderEntry* m : b.members) {
    // Degenerate members get no child, so child indices count only members with a shape.
    // FollowMembers counts the same way, and the two must stay matched.
    if (!m->shape) continue;
    m->inBody = PoseInBody(*m);
    compound->addChildShape(m->inBody, m->shape->shape.get());
  }
  if (!b.body) {
    b.body =
        std::make_unique<btRigidBody>(btRigidBody::btRigidBodyConstructionInfo(1, nullptr, compound.get()));
    b.body->setUserPointer(&b);
    b.body->setUserIndex(kBodyOwner);
    // Bodies never sleep: a collider moved into a resting body must still wake it.
    b.body->setActivationState(DISABLE_DEACTIVATION);
  } else {
    b.body->setCollisionShape(compound.get());
  }
  // The body already points at the new compound, so the assignment can free the old one.
  b.compound = std::move(compound);
  // Settings and pose come before the add, since Bullet reads the body's kinematic state, gravity
  // flag and bounds at that point.
  ApplySettings(b);
  PlaceBody(b);
  world.addRigidBody(b.body.get(), kBodyGroup, kBodyMask);
}

void Simulation::ApplySettings(BodyEntry& b) {
  const Rigidbody& rb = *b.rigidbody;
  btRigidBody& body = *b.body;
  int flags = body.getCollisionFlags() &
              ~(btCollisionObject::CF_KINEMATIC_OBJECT | btCollisionObject::CF_NO_CONTACT_RESPONSE);
  // The no-response flag covers a whole Bullet object, not one child, so a single solid member
  // keeps it off. The empty check is needed because all_of is true for an empty list.
  bool allTriggers =
      !b.members.empty() && std::all_of(b.members.begin(), b.members.end(),
                                        [](ColliderEntry* m) { return m->collider->isTrigger; });
  if (allTriggers) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
  if (rb.isKinematic_) {
    body.setMassProps(0, btVector3(0, 0, 0));
    flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
  } else {
    float mass = std::max(rb.mass_, kMinMass);
    // Fallback for a body without shapes, whose empty compound has no bounds to compute an inertia
    // from.
    btVector3 inertia(mass, mass, mass);
    if (b.compound->getNumChildShapes() > 0) b.compound->calculateLocalInertia(mass, inertia);
    body.setMassProps(mass, inertia);
  }
  // setMassProps marks a massless body static. Writing back flags read before that call leaves a
  // kinematic body marked kinematic only.
  body.setCollisionFlags(flags);
  body.updateInertiaTensor();
  // Bullet scales velocity by (1 - damping) to the power of the step time. A drag of 1 becomes
  // about 0.632, leaving about 0.368 of the speed after one second whatever the step length.
  body.setDamping(Damping(rb.drag_), Damping(rb.angularDrag_));
  bool gravity = rb.useGravity_ && !rb.isKinematic_;
  // Without the flag, addRigidBody would give the body the world's gravity again, undoing the zero
  // set below.
  body.setFlags(gravity ? body.getFlags() & ~BT_DISABLE_WORLD_GRAVITY
                        : body.getFlags() | BT_DISABLE_WORLD_GRAVITY);
  body.setGravity(gravity ? world.getGravity() : btVector3(0, 0, 0));
}

void Simulation::PlaceBody(BodyEntry& b) {
  const Transform& t = b.rigidbody->GetTransform();
  btTransform pose = ObjectPose(t);
  b.body->setWorldTransform(pose);
  b.body->setInterpolationWorldTransform(pose);
  if (b.body->isInWorld()) world.updateSingleAabb(b.body.get());
  b.version = t.Version();
}

void Simulation::WriteBack(BodyEntry& b) {
  Transform& t = b.rigidbody->GetTransform();
  const btTransform& pose = b.body->getWorldTransform();
  t.SetPosition(FromBt(pose.getOrigin()));
  t.SetRotation(FromBt(pose.getRotation()));
  // Writing the pose changes the transform's version. Recording it here keeps the next Sync from
  // taking the simulation's own write for an outside move and placing the body again.
  b.version = t.Version();
}

// ---------------------------------------------------------------- stepping

bool Simulation::FollowMembers(BodyEntry& b) {
  bool moved = false;
  int child = 0;
  for (ColliderEntry* m : b.members) {
    if (!m->shape) continue;
    const btTransform now = PoseInBody(*m);
    // A moving body recomputes the same pose with rounding noise: a tenth of a millimetre or
    // about a tenth of a degree is no move.
    const btQuaternion turn = now.getRotation() * m->inBody.getRotation().inverse();
    // Squared length against 1e-8 means 0.0001 units. W is the cosine of half the turn, so 1 -
    // 1e-6 is about 0.16 degrees; abs is there because q and -q are the same rotation. inBody
    // changes only on a counted move, so slow drift adds up until it passes the limit.
    if ((now.getOrigin() - m->inBody.getOrigin()).length2() > 1e-8f || std::abs(turn.getW()) < 1 - 1e-6f) {
      m->inBody = now;
      b.compound->updateChildTransform(child, now, false);
      moved = true;
    }
    ++child;
  }
  if (!moved) return false;
  b.compound->recalculateLocalAabb();
  if (b.body->isInWorld()) world.updateSingleAabb(b.body.get());
  return true;
}

void Simulation::Sync() {
  if (moved.empty()) return;
  std::vector<ObjectWatch*> now;
  // Moves reported while this runs go on the emptied list and wait for the next Sync, leaving the
  // loop's own list unchanged.
  now.swap(moved);
  // Sets, so that a body with many changed colliders is rebuilt or adjusted once.
  std::set<BodyEntry*> rebuild, follow;
  for (ObjectWatch* w : now) {
    w->queued = false;
    w->transform->LocalToWorld();  // up to date, so that its next move is heard
    for (ColliderEntry* e : w->colliders) SyncCollider(*e, rebuild, follow);
  }
  for (BodyEntry* b : rebuild) RebuildBody(*b);
  // A rebuild has already recomputed the member poses.
  for (BodyEntry* b : follow)
    if (!rebuild.count(b)) FollowMembers(*b);
  // Places bodies whose object was moved from outside. Rebuilt bodies and those written back by
  // Step have a matching version and are skipped, unless moved since.
  for (ObjectWatch* w : now)
    if (w->body && w->body->rigidbody->GetTransform().Version() != w->body->version) PlaceBody(*w->body);
}

void Simulation::SyncCollider(ColliderEntry& e, std::set<BodyEntry*>& rebuild, std::set<BodyEntry*>& follow) {
  const Transform& t = e.collider->GetTransform();
  uint64_t version = t.Version();
  if (version == e.version && !e.shapeDirty) return;
  const bool reshape = e.shapeDirty || t.LossyScale() != e.builtScale;
  // A collider moved to another parent may belong to another body now.
  if (BodyEntry* owner = OwningBody(*e.collider); owner != e.body) {
    if (e.body) rebuild.insert(e.body);
    if (owner) rebuild.insert(owner);
    // Built before Join, because a collider leaving its body becomes static there and MakeStatic
    // needs the shape.
    if (reshape) BuildShape(e);
    Join(e, owner);
    e.version = version;
    return;
  }
  if (e.body) {
    e.version = version;
    if (reshape) {
      BuildShape(e);
      rebuild.insert(e.body);
    } else if (&e.collider->GetObject() != &e.body->rigidbody->GetObject()) {
      follow.insert(e.body);  // a child collider may have moved relative to its body
    }
  } else if (reshape) {
    // The object points at the shape BuildShape is about to replace, so it goes first. New
    // colliders without a body also get their first object through this branch.
    DropStatic(e);
    BuildShape(e);
    MakeStatic(e);
  } else {
    PlaceStatic(e);
    e.version = version;
  }
}

void Simulation::Step(float seconds) {
  Sync();
  // Zero substeps makes Bullet advance by exactly the given time in one step, with no remainder
  // carried over and no interpolation.
  world.stepSimulation(seconds, 0, seconds);
  for (auto& b : bodies)
    if (!b->rigidbody->isKinematic_) WriteBack(*b);
}

std::vector<std::pair<Collider*, Collider*>> Simulation::NewContacts() {
  std::set<std::pair<Collider*, Collider*>> now;
  std::vector<std::pair<Collider*, Collider*>> fresh;
  for (int i = 0; i < dispatcher.getNumManifolds(); ++i) {
    const btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
    for (int p = 0; p < m->getNumContacts(); ++p) {
      const btManifoldPoint& point = m->getContactPoint(p);
      // Negative distances are overlaps: -0.01 counts as touching, 0.02 does not.
      if (point.getDistance() > kTouchDistance) continue;
      Collider* a = ColliderOf(m->getBody0(), point.m_index0);
      Collider* b = ColliderOf(m->getBody1(), point.m_index1);
      if (!a || !b || a == b) continue;
      auto key = a < b ? std::make_pair(a, b) : std::make_pair(b, a);
      // Several points or manifolds can give the same pair; only the first insertion can report
      // it. A pair that parts for one call and touches again is reported again.
      if (now.insert(key).second && !touching.count(key)) fresh.push_back(key);
    }
  }
  touching.swap(now);
  return fresh;
}

// ---------------------------------------------------------------- lookups

Collider* Simulation::ColliderOf(const btCollisionObject* object, int childIndex) {
  if (object->getUserIndex() == kColliderOwner)
    return static_cast<ColliderEntry*>(object->getUserPointer())->collider;
  if (object->getUserIndex() != kBodyOwner) return nullptr;
  const auto* b = static_cast<const BodyEntry*>(object->getUserPointer());
  const btCompoundShape& compound = *b->compound;
  // An index outside the compound, such as -1, falls back to the first child, so a hit on a body
  // still names one of its colliders.
  if (childIndex < 0 || childIndex >= compound.getNumChildShapes()) childIndex = 0;
  if (compound.getNumChildShapes() == 0) return nullptr;
  return static_cast<ColliderEntry*>(compound.getChildShape(childIndex)->getUserPointer())->collider;
}

const SceneObject* Simulation::OwnerOf(const btCollisionObject* object) {
  if (object->getUserIndex() == kColliderOwner)
    return &static_cast<ColliderEntry*>(object->getUserPointer())->collider->GetObject();
  // For a body this is the Rigidbody's object, even when the shape hit belongs to a child object.
  if (object->getUserIndex() == kBodyOwner)
    return &static_cast<const BodyEntry*>(object->getUserPointer())->rigidbody->GetObject();
  return nullptr;
}

}  // namespace engine::physics::detail
