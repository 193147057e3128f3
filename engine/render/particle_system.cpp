// Particle bursts: emission, CPU integration and lifetime.
#include "engine/render/particle_system.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/constants.hpp>
#include <glm/gtx/quaternion.hpp>

#include "engine/render/render_world.h"

namespace eng {

namespace {

// Effects draw from their own seeded stream, so whether an effect played
// never changes the game's random choices.
Random& EffectRandom() {
  static Random r(0x9E3779B9u);
  return r;
}

// A direction within `spreadDegrees` of `axis` (180 = any direction) and at
// least `innerDegrees` away from it.
glm::vec3 RandomDirection(Random& rng, const glm::vec3& axis, float spreadDegrees,
                          float innerDegrees = 0.f) {
  float spread = glm::radians(std::clamp(spreadDegrees, 0.f, 180.f));
  float inner = glm::radians(std::clamp(innerDegrees, 0.f, 180.f));
  // Uniform over the spherical band around +y.
  float cosMin = std::cos(spread);
  float cosMax = std::max(cosMin, std::cos(inner));
  float y = rng.Range(cosMin, cosMax);
  float a = rng.Range(0.f, glm::two_pi<float>());
  float r = std::sqrt(std::max(0.f, 1.f - y * y));
  glm::vec3 local(r * std::cos(a), y, r * std::sin(a));
  glm::vec3 up(0, 1, 0);
  glm::vec3 ax = glm::length(axis) > 1e-6f ? glm::normalize(axis) : up;
  float d = glm::dot(up, ax);
  if (d > 0.9999f) return local;
  if (d < -0.9999f) return -local;
  glm::quat q = glm::rotation(up, ax);
  return q * local;
}

}  // namespace

void ParticleSystem::OnEnable() {
  RenderWorld::Add(RenderWorld::Get().particles, this);
  // Room for one burst up front: a pooled effect made warm never allocates when it plays.
  if (particles_.capacity() == 0)
    particles_.reserve(size_t(std::clamp(burstCount, 1, std::max(maxParticles, 1))));
  // Decided on the first step, so playOnAwake set right after AddComponent counts.
  pendingPlay_ = true;
}

void ParticleSystem::OnDisable() {
  // A pooled effect comes back clean and plays afresh when reactivated.
  Clear();
  RenderWorld::Remove(RenderWorld::Get().particles, this);
}

void ParticleSystem::Play() {
  pendingPlay_ = false;
  emitting_ = loop;
  loopTimer_ = 0;
  Emit();
}

void ParticleSystem::Stop() {
  pendingPlay_ = false;
  emitting_ = false;
}

void ParticleSystem::Clear() {
  pendingPlay_ = false;
  emitting_ = false;
  particles_.clear();
}

void ParticleSystem::Emit() {
  Random& rng = EffectRandom();
  const glm::vec3 origin = transform().position();
  const glm::vec3 axis = transform().up();
  const int room = std::max(0, maxParticles - int(particles_.size()));
  const int n = std::min(std::max(0, burstCount), room);
  for (int i = 0; i < n; ++i) {
    Particle p;
    glm::vec3 offset(0);
    if (radius > 0) offset = RandomDirection(rng, axis, 180) * rng.Range(0.f, radius);
    const glm::vec3 dir = RandomDirection(rng, axis, spreadAngle, innerAngle);
    p.position = origin + offset + dir * startDistance;
    p.velocity = dir * rng.Range(speedMin, speedMax);
    p.color = palette.empty() ? startColor : palette[size_t(rng.Range(0, int(palette.size())))];
    p.size = rng.Range(sizeMin, sizeMax);
    p.lifetime = std::max(1e-3f, rng.Range(lifetimeMin, lifetimeMax));
    p.spin = rng.Range(0.f, 360.f);
    p.spinSpeed = rng.Range(-spinSpeedMax, spinSpeedMax);
    particles_.push_back(p);
  }
}

void ParticleSystem::Simulate(float dt) {
  if (pendingPlay_) {
    pendingPlay_ = false;
    if (playOnAwake) Play();
  }
  if (dt <= 0) return;
  if (emitting_) {
    loopTimer_ += dt;
    const float every = std::max(0.01f, loopInterval);
    while (loopTimer_ >= every) {
      loopTimer_ -= every;
      Emit();
    }
  }
  const float keep = drag > 0 ? std::max(0.f, 1.f - drag * dt) : 1.f;
  for (Particle& p : particles_) {
    p.age += dt;
    p.velocity.y -= gravity * dt;
    p.velocity *= keep;
    p.position += p.velocity * dt;
    p.spin += p.spinSpeed * dt;
  }
  particles_.erase(std::remove_if(particles_.begin(), particles_.end(),
                                  [](const Particle& p) { return p.age >= p.lifetime; }),
                   particles_.end());
}

}  // namespace eng
