// Particle effect templates.
#include "content/scenes/effects_templates.h"

#include "engine/core/engine.h"
#include "engine/render/particle_system.h"
#include "game/progress/game_define.h"

namespace content {

namespace {

eng::ParticleSystem* Burst(eng::GameObject* obj, int count, float speedMin, float speedMax,
                           float lifeMin, float lifeMax, float sizeMin, float sizeMax) {
  auto* ps = obj->AddComponent<eng::ParticleSystem>();
  ps->burstCount = count;
  ps->speedMin = speedMin;
  ps->speedMax = speedMax;
  ps->lifetimeMin = lifeMin;
  ps->lifetimeMax = lifeMax;
  ps->sizeMin = sizeMin;
  ps->sizeMax = sizeMax;
  ps->playOnAwake = true;
  return ps;
}

eng::GameObject* Root(const char* name) {
  auto* root = eng::GameObject::Create(name);
  root->SetActive(false);
  return root;
}

}  // namespace

eng::GameObject* MakeSummonEffect() {
  auto* root = Root(GameDefine::summon_vfx);
  // Blue sparks rising out of the slot...
  auto* sparks = Burst(root, 40, 2.f, 4.5f, 0.6f, 1.2f, 0.1f, 0.22f);
  sparks->spreadAngle = 35;
  sparks->radius = 0.35f;
  sparks->gravity = 1.5f;
  sparks->drag = 1.2f;
  sparks->additive = true;
  sparks->palette = {{0.4f, 0.85f, 1, 1}, {0.75f, 0.95f, 1, 1}, {1, 1, 1, 1}};
  // ...over a ring of dust.
  auto* dust = eng::GameObject::Create("dust", &root->transform());
  dust->transform().SetLocalPosition({0, -0.6f, 0.5f});
  auto* ring = Burst(dust, 24, 1.5f, 2.5f, 0.4f, 0.7f, 0.18f, 0.3f);
  ring->spreadAngle = 90;
  ring->gravity = 0;
  ring->drag = 3.f;
  ring->startColor = {0.92f, 0.88f, 0.78f, 0.8f};
  return root;
}

eng::GameObject* MakeMergeEffect() {
  // Everything bright stays behind the merged unit or on the ground around
  // it, so the unit that was made is seen whole. (The effect's object stands
  // in front of the unit's chest; the parts are placed from there.)
  auto* root = Root(GameDefine::merge_vfx);
  // A gold halo flares up behind the unit and outlines it.
  auto* halo = eng::GameObject::Create("halo", &root->transform());
  halo->transform().SetLocalPosition({0, -0.5f, 1.2f});
  // Several faint squares at random turns add up to a round glow, brightest
  // at its middle, which the unit's body hides.
  auto* h = Burst(halo, 6, 0.f, 0.05f, 0.35f, 0.45f, 1.3f, 1.9f);
  h->gravity = 0;
  h->endSizeScale = 1.5f;
  h->fadeStart = 0.f;
  h->spinSpeedMax = 90;
  h->additive = true;
  h->startColor = {1, 0.78f, 0.3f, 0.3f};
  // Sparks shooting up from behind its back.
  auto* rise = eng::GameObject::Create("rise", &root->transform());
  rise->transform().SetLocalPosition({0, -0.4f, 1.1f});
  auto* up = Burst(rise, 18, 3.f, 5.f, 0.45f, 0.75f, 0.1f, 0.18f);
  up->spreadAngle = 20;
  up->radius = 0.25f;
  up->gravity = 3.f;
  up->drag = 1.f;
  up->additive = true;
  up->palette = {{1, 0.85f, 0.25f, 1}, {1, 0.95f, 0.6f, 1}, {1, 0.6f, 0.2f, 1}};
  // A flat ring of sparks running out along the ground from the slot's rim.
  auto* ring = eng::GameObject::Create("ring", &root->transform());
  ring->transform().SetLocalPosition({0, -0.62f, 0.5f});
  auto* r = Burst(ring, 32, 3.5f, 4.5f, 0.3f, 0.45f, 0.1f, 0.16f);
  r->spreadAngle = 90;
  r->innerAngle = 90;
  r->startDistance = 0.55f;
  r->gravity = 0;
  r->drag = 4.f;
  r->additive = true;
  r->palette = {{1, 0.85f, 0.3f, 1}, {1, 0.95f, 0.65f, 1}};
  return root;
}

eng::GameObject* MakeHitEffect() {
  auto* root = Root(GameDefine::hit_vfx);
  auto* ps = Burst(root, 16, 2.f, 3.5f, 0.25f, 0.5f, 0.08f, 0.16f);
  ps->spreadAngle = 180;
  ps->gravity = 2.f;
  ps->additive = true;
  ps->palette = {{1, 1, 1, 1}, {1, 0.8f, 0.4f, 1}};
  return root;
}

eng::ParticleSystem* BuildConfetti(eng::Transform* parent, const glm::vec3& position) {
  auto* obj = eng::GameObject::Create("confettiEfx", parent);
  obj->SetActive(false);  // configured before it wakes, so it waits for a win
  obj->transform().SetPosition(position);
  auto* ps = Burst(obj, 180, 6.f, 11.f, 2.f, 3.f, 0.12f, 0.22f);
  ps->playOnAwake = false;
  ps->spreadAngle = 70;
  ps->radius = 2.5f;
  ps->gravity = 5.f;
  ps->drag = 0.9f;
  ps->endSizeScale = 1.f;
  ps->fadeStart = 0.75f;
  ps->spinSpeedMax = 540;
  ps->palette = {{1, 0.3f, 0.35f, 1},    {1, 0.82f, 0.2f, 1},  {0.3f, 0.8f, 1, 1},
                 {0.5f, 0.95f, 0.4f, 1}, {0.85f, 0.45f, 1, 1}, {1, 1, 1, 1}};
  obj->SetActive(true);
  return ps;
}

void RegisterEffectPools(int size) {
  auto& pool = eng::Pool();
  const int n = size > 0 ? size : kEffectPoolSize;
  pool.Register(
      GameDefine::summon_vfx, [] { return MakeSummonEffect(); }, n, true);
  pool.Register(
      GameDefine::merge_vfx, [] { return MakeMergeEffect(); }, n, true);
  pool.Register(
      GameDefine::hit_vfx, [] { return MakeHitEffect(); }, n, true);
}

}  // namespace content
