/*
 * Runs particle effects on the CPU: Simulate ages and moves the living particles, removes the
 * dead, then emits new ones from bursts and the steady rate. Emission depends on playing_, which
 * PlayOwn sets and Stop or the end of a non-looping run clears; living particles are simulated
 * either way. Play, Stop and Clear go through all systems found on the object and its children,
 * while the time and emission state belong to each system.
 */
#include "engine/render/particle_system.h"

#include <algorithm>
#include <cmath>

#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/render/render_system.h"

namespace engine::render {

ENGINE_REGISTER_COMPONENT(ParticleSystem);

void ParticleSystem::Describe(FieldList<ParticleSystem>& f) {
  f.Field("duration", &ParticleSystem::duration)
      .Field("loop", &ParticleSystem::loop)
      .Field("playOnAwake", &ParticleSystem::playOnAwake)
      .Field("startLifetime", &ParticleSystem::startLifetime)
      .Field("startSpeed", &ParticleSystem::startSpeed)
      .Field("startSize", &ParticleSystem::startSize)
      .Field("startRotation", &ParticleSystem::startRotation)
      .Field("startColor", &ParticleSystem::startColor)
      .Field("gravity", &ParticleSystem::gravity)
      .Field("coneAngle", &ParticleSystem::coneAngle)
      .Field("rateOverTime", &ParticleSystem::rateOverTime)
      .Field("bursts", &ParticleSystem::bursts)
      .Field("maxParticles", &ParticleSystem::maxParticles)
      .Field("material", &ParticleSystem::material)
      .Method("Play", &ParticleSystem::Play)
      .Method("Clear", &ParticleSystem::Clear);
}

void ParticleSystem::OnEnable() {
  GetObject().GetWorld()->GetSystem<RenderSystem>().Add(this);
  // Its own system only: a child with playOnAwake restarts itself as it is enabled.
  if (playOnAwake) {
    // PlayOwn does nothing while this is true, so it is cleared first to make the effect start
    // from time zero.
    playing_ = false;
    particles_.clear();
    PlayOwn();
  }
}

void ParticleSystem::OnDisable() {
  Stop(true);
  if (auto* s = GetObject().GetWorld()->FindSystem<RenderSystem>()) s->Remove(this);
}

void ParticleSystem::Play() {
  for (ParticleSystem* system : GetObject().GetComponentsInChildren<ParticleSystem>(true)) system->PlayOwn();
}

void ParticleSystem::PlayOwn() {
  // Playing a system that is already playing keeps its time and its place in the bursts.
  if (playing_) return;
  playing_ = true;
  time_ = 0;
  emitDebt_ = 0;
  nextBurst_ = 0;
}

void ParticleSystem::Stop(bool clear) {
  for (ParticleSystem* system : GetObject().GetComponentsInChildren<ParticleSystem>(true)) {
    system->playing_ = false;
    if (clear) system->particles_.clear();
  }
}

void ParticleSystem::Clear() {
  for (ParticleSystem* system : GetObject().GetComponentsInChildren<ParticleSystem>(true)) system->particles_.clear();
}

void ParticleSystem::Emit(int count) {
  const float cone = std::clamp(coneAngle, 0.0f, 180.0f) * 0.017453292f;
  // Particles beyond maxParticles are dropped, not saved up for a later step.
  for (int i = 0; i < count && static_cast<int>(particles_.size()) < maxParticles; ++i) {
    // The cosine of the tilt is drawn evenly, which spreads directions evenly over the cone;
    // drawing the angle itself would crowd them near the axis. For a 60 degree cone and a draw of
    // 0.5 the cosine is 0.75, a tilt of about 41 degrees.
    float spin = random_.RangeFloat(0, 6.2831853f),
          tilt = std::acos(1 - random_.RangeFloat(0, 1) * (1 - std::cos(cone)));
    Vector3 dir{std::sin(tilt) * std::cos(spin), std::sin(tilt) * std::sin(spin), std::cos(tilt)};
    Particle p;
    p.velocity = dir * startSpeed;
    p.lifetime = std::max(0.01f, startLifetime);
    // Taking min and max lets content give the two ends in either order.
    p.size = random_.RangeFloat(std::min(startSize.x, startSize.y), std::max(startSize.x, startSize.y));
    p.rotation = random_.RangeFloat(std::min(startRotation.x, startRotation.y),
                                    std::max(startRotation.x, startRotation.y));
    p.color = startColor;
    particles_.push_back(p);
  }
}

void ParticleSystem::Simulate(float dt) {
  for (Particle& p : particles_) {
    p.age += dt;
    p.velocity.y -= gravity * dt;
    p.position += p.velocity * dt;
  }
  // Runs before emission, so the dead free their places under maxParticles for this step's new
  // particles.
  std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime; });
  if (!playing_) return;
  const float before = time_;
  time_ += dt;
  // Bursts must be listed in time order. One placed after a later burst is reached too late: its
  // time is before this step, so it is passed over without emitting, unless the step began at 0.
  for (; nextBurst_ < bursts.size() && bursts[nextBurst_].time <= time_; ++nextBurst_)
    if (bursts[nextBurst_].time >= before || before == 0) Emit(bursts[nextBurst_].count);
  // Carries the fraction of a particle between steps. At 10 per second and steps of 0.016 s the
  // debt grows by 0.16, so the seventh step reaches 1.12, emits one and keeps 0.12.
  emitDebt_ += rateOverTime * dt;
  int whole = static_cast<int>(emitDebt_);
  emitDebt_ -= whole;
  Emit(whole);
  if (time_ < duration) return;
  if (loop) {
    // Time past the end is dropped, not carried into the next round, while the emission debt is
    // kept.
    time_ = 0;
    nextBurst_ = 0;
  } else {
    playing_ = false;
  }
}

}  // namespace engine::render
