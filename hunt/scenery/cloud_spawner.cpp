/*
 * Keeps a sky populated by counting clouds in and out. Spawn copies the template, links the copy
 * to its spawner and raises cloudCount; the cloud then moves itself and, on leaving, lowers the
 * count through CloudGone before it is destroyed. The spawner's Update sees the gap and refills it
 * near the low x edge, whereas Start scatters clouds over the whole cluster.
 */
#include "hunt/scenery/cloud_spawner.h"

#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/render/particle_system.h"
#include "engine/time/time.h"

namespace hunt {
namespace {

constexpr int kSizeMin = 900, kSizeMax = 2499;  // particle units, whole
constexpr int kTurnMin = 1, kTurnMax = 269;     // degrees, whole
constexpr float kStartBand = 0.05f;             // share of the cluster where new clouds come in

}  // namespace

void cloud_self::Describe(engine::FieldList<cloud_self>& f) { f.Field("speed", &cloud_self::speed); }

void cloud_self::Start() {
  random_.Seed(static_cast<uint32_t>(engine::time::Now() * 1000));
  if (auto* particles = GetComponent<engine::render::ParticleSystem>()) {
    // RangeInt leaves out its upper end, so the + 1 keeps 2499 reachable.
    const float size = static_cast<float>(random_.RangeInt(kSizeMin, kSizeMax + 1));
    const float turn = static_cast<float>(random_.RangeInt(kTurnMin, kTurnMax + 1));
    particles->startSize = {size, size};
    particles->startRotation = {turn, turn};
  }
}

void cloud_self::Update() {
  engine::Transform& t = GetTransform();
  engine::Vector3 p = t.LocalPosition() + engine::Vector3{speed, 0, speed * engine::time::Delta()};
  t.SetLocalPosition(p);
  if (!spawner) return;  // a cloud of no cluster only drifts
  // The bounds are strict, so a cloud exactly on an edge is already gone. This is why spawn
  // fractions start above 0: 0.001 of 8000 puts a cloud at x = 8, inside.
  if (p.x > 0 && p.x < spawner->clusterx && p.z > 0 && p.z < spawner->clusterz) return;
  // The count drops before the link is cleared, and the cleared link makes a further Update return
  // early, so one cloud cannot be counted out twice.
  spawner->CloudGone();
  spawner.Reset();
  GetObject().GetWorld()->Destroy(&GetObject());
}

void CloudSpawner::Describe(engine::FieldList<CloudSpawner>& f) {
  f.Field("clusterx", &CloudSpawner::clusterx).Field("clusterz", &CloudSpawner::clusterz);
  f.Field("maxClouds", &CloudSpawner::maxClouds).Field("cloud", &CloudSpawner::cloud);
}

// The sky starts full: clouds anywhere in the cluster.
void CloudSpawner::Start() {
  for (int i = 0; i < maxClouds; ++i)
    Spawn(engine::random::RangeFloat(0.01f, 0.99f) * clusterx,
          engine::random::RangeFloat(0.01f, 0.99f) * clusterz);
}

void CloudSpawner::Update() {
  // The template is tested here because Spawn returns without raising cloudCount when there is
  // none, and the loop would then never end.
  while (cloudCount < maxClouds && cloud)
    Spawn(engine::random::RangeFloat(0.001f, kStartBand) * clusterx,
          engine::random::RangeFloat(0.01f, 0.99f) * clusterz);
}

void CloudSpawner::Spawn(float x, float z) {
  if (!cloud) return;
  engine::SceneObject* made = GetObject().GetWorld()->Instantiate(*cloud, &GetObject());
  if (!made) return;
  // Position and link are set before activation, so the cloud's first bounds test uses its real
  // place and spawner.
  made->GetTransform().SetLocalPosition({x, 0, z});
  if (auto* self = made->GetComponent<cloud_self>()) self->spawner.Reset(this);
  made->SetActive(true);
  ++cloudCount;
}

ENGINE_REGISTER_COMPONENT(cloud_self);
ENGINE_REGISTER_COMPONENT(CloudSpawner);

}  // namespace hunt
