#pragma once
// Drifting clouds over a land stage: CloudSpawner keeps up to maxClouds clouds inside its
// cluster (0 < x < clusterx, 0 < z < clusterz in its own units), each a copy of its inactive
// child template carrying a ParticleSystem and a cloud_self, which drifts and, once it has
// left the cluster, destroys itself and makes room for a new one at the cluster's start.
//
// cloud_self: at start it seeds its own random generator from the milliseconds since the game
// started (the game's shared generator, and with it a seeded run, is left alone), gives its
// particles a start size of a whole 900 ... 2499 units and a start turn of a whole 1 ... 269
// degrees; every frame it moves speed units along x and speed x frame time along z (a cloud no
// spawner made only drifts). Scale the
// spawner to bring those units to the sky's size.
//
// Content: {"type": "CloudSpawner", "clusterx": 8000, "clusterz": 6000, "maxClouds": 6,
//           "cloud": {"ref": "Cloud"}}, the child "Cloud" inactive with
//          {"type": "ParticleSystem", ...} and {"type": "cloud_self", "speed": 0.1}.

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/type_registry.h"
#include "engine/math/random.h"

namespace hunt {

class CloudSpawner;

class cloud_self : public engine::Behaviour {
 public:
  float speed = 0.1f;
  engine::Ref<CloudSpawner> spawner;  // set by the spawner that made it

  static void Describe(engine::FieldList<cloud_self>& f);
  void Start() override;
  void Update() override;

 private:
  engine::random::Generator random_;
};

class CloudSpawner : public engine::Behaviour {
 public:
  float clusterx = 8000;
  float clusterz = 6000;
  int maxClouds = 6;
  engine::Ref<engine::SceneObject> cloud;  // the inactive template child
  int cloudCount = 0;                      // clouds alive now

  static void Describe(engine::FieldList<CloudSpawner>& f);
  // A cloud left the cluster.
  void CloudGone() { --cloudCount; }

  void Start() override;
  void Update() override;

 private:
  // A new cloud at local (x, 0, z).
  void Spawn(float x, float z);
};

}  // namespace hunt
