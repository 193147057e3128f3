// Particle bursts stepped by the engine, headless: emission, motion,
// lifetime, activation and pooling behaviour.
#include "engine/render/particle_system.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/engine.h"
#include "engine/core/log.h"

namespace {

constexpr float kDt = 0.02f;

class Particles : public ::testing::Test {
 protected:
  void SetUp() override { eng::Log::SetQuiet(true); }
  // These settings are made after AddComponent, so they count only because the first burst starts
  // later, on Play or on a step.
  eng::ParticleSystem* Make(bool playOnAwake = false) {
    auto* obj = eng::GameObject::Create("efx");
    obj->transform().SetPosition({1, 2, 3});
    auto* ps = obj->AddComponent<eng::ParticleSystem>();
    ps->playOnAwake = playOnAwake;
    ps->burstCount = 10;
    ps->lifetimeMin = 0.5f;
    ps->lifetimeMax = 1.f;
    return ps;
  }
  void Run(float seconds) {
    // Adding 0.5 rounds to the nearest step count, so a quotient such as 9.999 still gives 10
    // steps.
    for (int i = 0; i < int(seconds / kDt + 0.5f); ++i) engine.Step(kDt);
  }
  eng::Engine engine;
};

TEST_F(Particles, BurstFliesFallsAndDiesWithinItsLifetime) {
  eng::ParticleSystem* ps = Make();
  ps->gravity = 10;
  // With no starting speed, gravity alone makes up the velocity checked below.
  ps->speedMin = ps->speedMax = 0;
  EXPECT_FALSE(ps->isPlaying());
  ps->Play();
  // Play emits the burst itself, before any step, so the particles still sit exactly on the
  // object.
  ASSERT_EQ(ps->particles().size(), 10u);
  for (const eng::Particle& p : ps->particles()) {
    EXPECT_EQ(p.position, glm::vec3(1, 2, 3));
    EXPECT_GE(p.lifetime, 0.5f);
    EXPECT_LE(p.lifetime, 1.f);
  }
  Run(0.2f);
  ASSERT_EQ(ps->particles().size(), 10u);
  for (const eng::Particle& p : ps->particles()) {
    EXPECT_NEAR(p.velocity.y, -2.f, 1e-3f);  // 10 units/s^2 for 0.2 s
    EXPECT_LT(p.position.y, 2.f);
  }
  Run(0.5f);  // past the shortest possible lifetime
  // At 0.7 s each particle may be dead or alive, depending on its random lifetime, so only the
  // upper bound is certain.
  EXPECT_LE(ps->particles().size(), 10u);
  // 0.7 s + 0.32 s = 1.02 s, one step past the 1 s maximum.
  Run(0.32f);  // past the longest
  EXPECT_TRUE(ps->particles().empty());
  EXPECT_FALSE(ps->isPlaying());
}

TEST_F(Particles, PlaysWhenActivatedAndClearsWhenDeactivated) {
  eng::ParticleSystem* ps = Make(true);
  // Settings made right after creation still apply to the first burst.
  ps->burstCount = 7;
  ps->gameObject().transform().SetPosition({5, 0, 0});
  // Counts as playing already, though the burst itself is checked only after the first step.
  EXPECT_TRUE(ps->isPlaying());
  engine.Step(kDt);
  ASSERT_EQ(ps->particles().size(), 7u);
  // The tolerance leaves room for one step of flight; what matters is that the burst starts at x =
  // 5, set after creation, and not at 1.
  EXPECT_NEAR(ps->particles()[0].position.x, 5.f, 0.2f);

  // A pooled effect: returned mid-flight, taken again later.
  ps->gameObject().SetActive(false);
  EXPECT_TRUE(ps->particles().empty());
  EXPECT_FALSE(ps->isPlaying());
  Run(0.1f);
  EXPECT_TRUE(ps->particles().empty()) << "an inactive effect does not emit";
  // Activation starts a new burst every time, not just the first, which is what lets a pooled
  // effect be reused.
  ps->gameObject().SetActive(true);
  engine.Step(kDt);
  EXPECT_EQ(ps->particles().size(), 7u);
}

TEST_F(Particles, LoopKeepsEmittingUntilStopped) {
  eng::ParticleSystem* ps = Make();
  ps->loop = true;
  ps->loopInterval = 0.25f;
  // A 10 s lifetime outlasts the whole test, so the particle count equals the total emitted.
  ps->lifetimeMin = ps->lifetimeMax = 10;
  ps->Play();
  Run(0.6f);
  EXPECT_EQ(ps->particles().size(), 30u);  // at 0, 0.25 and 0.5 s
  ps->Stop();
  // Runs on to 1.1 s, past 0.75 s and 1 s where further bursts would have come.
  Run(0.5f);
  EXPECT_EQ(ps->particles().size(), 30u);
  EXPECT_TRUE(ps->isPlaying()) << "still playing while particles fly";
  ps->Clear();
  EXPECT_FALSE(ps->isPlaying());
}

TEST_F(Particles, CapAndBadSettingsAreSafe) {
  eng::ParticleSystem* ps = Make();
  ps->maxParticles = 15;
  ps->Play();
  ps->Play();
  // Two bursts of 10 would make 20; the second is cut off at the cap.
  EXPECT_EQ(ps->particles().size(), 15u);
  ps->Clear();
  // A negative count must emit nothing, and the angle beyond a full turn stays set for the next
  // burst as well.
  ps->burstCount = -3;
  ps->lifetimeMin = ps->lifetimeMax = 0;
  ps->spreadAngle = 720;
  ps->Play();
  EXPECT_TRUE(ps->particles().empty());
  ps->burstCount = 4;
  ps->Play();
  engine.Step(kDt);
  EXPECT_TRUE(ps->particles().empty()) << "zero lifetime dies on the first step";
}

TEST_F(Particles, SpreadKeepsDirectionsInTheirBandAroundTheObjectsUp) {
  // Angles in degrees away from up: directions lie between inner and spread. Equal values leave a
  // single cone, as {90, 90} gives a flat ring.
  struct Case {
    float spread, inner;
  } cases[] = {{20, 0}, {90, 90}, {90, 60}, {180, 120}, {30, 60}};  // the last: inner past spread
  for (const Case& c : cases) {
    eng::ParticleSystem* ps = Make();
    ps->gameObject().transform().SetRotation(eng::Euler(90, 0, 0));  // up now points along +z
    ps->spreadAngle = c.spread;
    ps->innerAngle = c.inner;
    ps->burstCount = 50;
    ps->startDistance = 0.5f;
    ps->Play();
    // An inner angle past the spread is expected to be limited to it, so {30, 60} acts as {30,
    // 30}.
    const float inner = std::min(c.inner, c.spread);
    for (const eng::Particle& p : ps->particles()) {
      // Since up is +z, z of the unit direction is the cosine of its angle from up. Cosine falls
      // as the angle grows, so spread gives the lower bound and inner the upper: {90, 60} allows z
      // from 0 to 0.5.
      const float z = glm::normalize(p.velocity).z;
      EXPECT_GE(z, std::cos(glm::radians(c.spread)) - 1e-4f) << c.spread << "/" << c.inner;
      EXPECT_LE(z, std::cos(glm::radians(inner)) + 1e-4f) << c.spread << "/" << c.inner;
      // Started on a shell around the object, along its own direction.
      EXPECT_NEAR(glm::length(p.position - ps->transform().position()), 0.5f, 1e-4f);
      // A dot product of 1 between unit vectors means the offset and the velocity point the same
      // way. No step has run, so the offset is still the starting one.
      EXPECT_NEAR(glm::dot(glm::normalize(p.position - ps->transform().position()),
                           glm::normalize(p.velocity)),
                  1.f, 1e-4f);
    }
  }
}

}  // namespace
