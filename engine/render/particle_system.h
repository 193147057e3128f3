// ParticleSystem: bursts of coloured quads with velocity, gravity, fade and
// lifetime (explosions, sparks, smoke, confetti). Simulated on
// the CPU in the Late phase, so it runs the same headless; the renderer draws
// the live particles as camera-facing squares.
#pragma once
#include <glm/glm.hpp>
#include <vector>

#include "engine/core/object.h"

namespace eng {

struct Particle {
  glm::vec3 position{0.f};  // world
  glm::vec3 velocity{0.f};  // world units per second
  glm::vec4 color{1.f};
  float size = 0.1f;   // world units, at birth
  float age = 0.f;     // seconds
  float lifetime = 1;  // seconds
  float spin = 0.f;    // degrees, for the quad's turn on screen
  float spinSpeed = 0.f;
};

class ParticleSystem : public Component {
 public:
  // Burst shape: `burstCount` particles from the object's position (plus a
  // random offset within `radius`), thrown along the object's up within
  // `spreadAngle` degrees (180 = every direction).
  int burstCount = 24;
  float radius = 0.f;
  float spreadAngle = 180.f;
  // Directions at least this many degrees from up: 90 with a spread of 90
  // throws a flat ring.
  float innerAngle = 0.f;
  // Each particle starts this far out along its own direction: a ring or a
  // shell that grows, instead of a point.
  float startDistance = 0.f;
  float speedMin = 2.f, speedMax = 4.f;
  float lifetimeMin = 0.6f, lifetimeMax = 1.f;
  float sizeMin = 0.1f, sizeMax = 0.2f;
  float endSizeScale = 0.3f;  // size at death relative to birth
  float gravity = 9.81f;      // world units per second squared, downwards
  float drag = 0.f;           // fraction of speed lost per second
  float spinSpeedMax = 0.f;   // degrees per second, random sign
  // Colours picked at random per particle; empty uses startColor.
  std::vector<glm::vec4> palette;
  glm::vec4 startColor{1.f, 0.8f, 0.3f, 1.f};
  float fadeStart = 0.5f;  // fraction of the lifetime after which alpha fades to 0
  bool additive = false;   // glows (sparks) instead of covering (confetti)
  // Plays whenever the object becomes active: the burst leaves on the next
  // particle step, so settings and placement made in the same frame apply.
  bool playOnAwake = true;
  bool loop = false;  // a new burst every `loopInterval` seconds
  float loopInterval = 1.f;
  int maxParticles = 512;

  // Effects code: starts a burst now (adds to particles still flying).
  void Play();
  // Stops emitting; live particles fly on until they die.
  void Stop();
  // Stops and removes every particle.
  void Clear();
  // True while emitting (looping) or while any particle is alive.
  bool isPlaying() const {
    return (pendingPlay_ && playOnAwake) || emitting_ || !particles_.empty();
  }
  const std::vector<Particle>& particles() const { return particles_; }

  // Called by the particle phase system once per frame.
  void Simulate(float dt);

  void OnEnable() override;
  void OnDisable() override;

 private:
  void Emit();
  std::vector<Particle> particles_;
  bool emitting_ = false;
  bool pendingPlay_ = false;
  float loopTimer_ = 0.f;
};

}  // namespace eng
