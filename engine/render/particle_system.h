#pragma once
// Particle systems: sprites born at the object, flying out in a cone around its +Z, drawn
// as camera-facing quads. Particles live in the object's space, so moving, turning or
// scaling the object moves, turns or scales the whole effect (size included).
//
// A system plays for `duration` seconds of game time, emitting rateOverTime per second and
// each burst at its time, then stops emitting (or starts over when looping); it is stopped
// (IsStopped) once it emits no more and its last particle has died. Simulation runs every
// frame, with or without a window.
//
// With playOnAwake, every activation plays the effect from its start (a pooled effect
// reused plays again); deactivation stops it and clears its living particles.
//
// Content: {"type": "ParticleSystem", "duration": 1, "loop": false, "startLifetime": 0.5,
// "startSpeed": 3, "startSize": [0.1, 0.3], "startRotation": [0, 360], "startColor": [1,1,1,1],
// "rateOverTime": 0, "bursts": [{"time": 0, "count": 30}], "material": "Materials/Spark"}.

#include <memory>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/type_registry.h"
#include "engine/math/random.h"
#include "engine/render/material.h"

namespace engine::render {

struct ParticleBurst {
  float time = 0;
  int count = 10;
  static void Describe(RecordFields<ParticleBurst>& f) {
    f.Field("time", &ParticleBurst::time).Field("count", &ParticleBurst::count);
  }
};

class ParticleSystem : public Component {
 public:
  float duration = 1;
  bool loop = true;
  bool playOnAwake = true;
  float startLifetime = 1;        // seconds
  float startSpeed = 2;           // metres per second
  Vector2 startSize{0.2f, 0.2f};  // metres, random in [x, y]
  Vector2 startRotation{0, 0};    // degrees about the view axis, random in [x, y]
  Color startColor = Color::White();
  float gravity = 0;        // metres per second squared, downward in the object's space
  float coneAngle = 25;     // degrees around +Z
  float rateOverTime = 10;  // particles per second
  std::vector<ParticleBurst> bursts;
  int maxParticles = 1000;
  std::shared_ptr<Material> material;  // null: soft white dots

  static void Describe(FieldList<ParticleSystem>& f);

  // Starts (or resumes) emitting from the beginning of the duration. Play, Stop, Clear and
  // Restart act on the systems on child objects too, so an effect made of several systems (a
  // muzzle flash and its smoke) plays as one; playOnAwake starts only its own system.
  void Play();
  // Stops emitting; with clear, also removes the living particles.
  void Stop(bool clear = false);
  // Removes the living particles (emission goes on if playing).
  void Clear();
  // Clear then Play: "restart the burst".
  void Restart() { Clear(), Play(); }
  bool IsPlaying() const { return playing_; }
  bool IsStopped() const { return !playing_ && particles_.empty(); }
  int ParticleCount() const { return static_cast<int>(particles_.size()); }

  void OnEnable() override;
  void OnDisable() override;

  // ---- internal, for the render system ----
  struct Particle {
    Vector3 position;  // object space
    Vector3 velocity;
    float age = 0, lifetime = 1, size = 0.2f, rotation = 0;
    Color color;
  };
  void Simulate(float dt);
  const std::vector<Particle>& Particles() const { return particles_; }

 private:
  void PlayOwn();
  void Emit(int count);
  std::vector<Particle> particles_;
  bool playing_ = false;
  float time_ = 0;
  float emitDebt_ = 0;
  size_t nextBurst_ = 0;
  random::Generator random_{12345};
};

}  // namespace engine::render
