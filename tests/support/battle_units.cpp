// The pooled templates of a code-built battle scene.
#include "tests/support/battle_units.h"

#include <memory>

#include "battle/bullet.h"
#include "battle/character.h"
#include "battle/dino_event.h"
#include "battle/dinosaur.h"
#include "battle/drop_money.h"
#include "battle/weapon_event.h"
#include "engine/anim/animator.h"
#include "engine/audio/audio_source.h"
#include "engine/core/engine.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/capsule_collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particle_system.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

namespace battle_units {
namespace {

// Builds units, bullets, coin labels and effects from plain components and registers a factory for
// each with the engine's pool. RegisterPools makes the two controllers and three clips once, and
// the unit factories share them; each unit gets its own objects, wired together by makeUnit. The
// controllers differ in the attack: a dino's clip plays once per entry, a warrior's loops and so
// raises "Attack" in each cycle. Factories copy what they need, since the pool keeps them after
// the call ends.
std::shared_ptr<eng::AnimatorController> UnitController(const UnitTemplates& t, bool dino) {
  auto c = std::make_shared<eng::AnimatorController>();
  int layer = c->AddLayer("Base");
  c->AddState(layer, {"Idle", 1.f, true, {}, nullptr});
  if (dino) {
    // One bite per cycle: the clip lasts the whole cycle and bites early.
    c->AddState(layer, {"Attack", 1.25f, false, {{t.dinoBiteAt, "Attack"}}, nullptr});
    c->AddState(layer, {"Run", 0.6f, true, {}, nullptr});
  } else {
    c->AddState(layer, {"Attack", t.warriorAttack, true, {{t.warriorShotAt, "Attack"}}, nullptr});
  }
  c->AddState(layer, {"Die", 0.8f, false, {}, nullptr});
  c->AddState(layer, {"Victory", 1.f, true, {}, nullptr});
  c->SetDefaultState(layer, "Idle");
  return c;
}

// A silent clip: the samples are zeros, and only the name tells one clip from another.
eng::AudioClipPtr Clip(const char* name) {
  auto c = std::make_shared<eng::AudioClip>();
  c->name = name;
  c->samples.assign(441, 0.f);
  return c;
}

}  // namespace

void RegisterPools(const UnitTemplates& t) {
  auto dinoCtrl = UnitController(t, true);
  auto charCtrl = UnitController(t, false);
  auto atk = Clip("attack"), spawn = Clip("spawn"), merge = Clip("merge");
  // Captures by value, with a copy of the templates and shared ownership of controllers and clips,
  // so a unit can still be made after the caller's UnitTemplates is gone.
  auto makeUnit = [=](bool dino, int lv) {
    auto* go = eng::GameObject::Create((dino ? "Dino" : "Warrior") + std::to_string(lv));
    // Held as the base type so that either shape can go into the unit's one collider field.
    eng::Collider* col = nullptr;
    if (t.bodies) {
      col = go->AddComponent<eng::CapsuleCollider>();
      go->AddComponent<eng::Rigidbody>();
    } else {
      auto* box = go->AddComponent<eng::BoxCollider>();
      box->center = {0.f, 0.6f, 0.f};
      box->size = {0.8f, 1.2f, 0.8f};
      col = box;
    }
    auto* center = eng::GameObject::Create("center", &go->transform());
    center->transform().SetLocalPosition({0.f, 0.6f, 0.f});
    auto* model = eng::GameObject::Create("model", &go->transform());
    auto* mesh = model->AddComponent<eng::MeshRenderer>();
    mesh->sharedMaterial = t.normal;
    auto* anim = model->AddComponent<eng::Animator>();
    anim->controller = dino ? dinoCtrl : charCtrl;
    auto* hpObj = eng::GameObject::Create("hp", &go->transform());
    hpObj->transform().SetLocalPosition({0.f, 1.6f, 0.f});
    auto* bar = hpObj->AddComponent<eng::ui::Image>();
    bar->type = eng::ui::Image::Type::Filled;
    auto* efx = go->AddComponent<eng::ParticleSystem>();
    // The explosion must wait until it is played, not go off when the unit appears.
    efx->playOnAwake = false;
    efx->Clear();
    auto* audio = go->AddComponent<eng::AudioSource>();
    // Dinosaur and Character have these fields under the same names, so one generic lambda wires
    // both; a field added to only one of them must be set in its own branch below.
    auto fill = [&](auto* u) {
      u->audioSource = audio;
      u->atkSound = atk;
      u->spawnSound = spawn;
      u->mergeSound = merge;
      u->center = &center->transform();
      u->col = col;
      u->mesh = mesh;
      u->normal = t.normal;
      u->outline = t.outline;
      u->getDmg = t.flash;
      u->explosionEfx = efx;
      u->anim = anim;
      u->hpObj = hpObj;
      u->hpBar = bar;
    };
    if (dino) {
      auto* d = go->AddComponent<Dinosaur>();
      fill(d);
      d->atkRange = t.dinoRange;
      // The event component sits on the model beside the Animator, while the unit itself is on the
      // root, hence the pointer back.
      model->AddComponent<DinoEvent>()->dinosaur = d;
    } else {
      auto* c = go->AddComponent<Character>();
      fill(c);
      // A child of the model, so the point where shots leave moves and turns with it; the offset
      // is in the model's space.
      auto* hook = eng::GameObject::Create("hook", &model->transform());
      hook->transform().SetLocalPosition(t.hook);
      c->hook = &hook->transform();
      model->AddComponent<WeaponEvent>()->character = c;
    }
    return go;
  };
  // An empty filter lets every unit pool through; it must be tested first, since calling an empty
  // std::function throws.
  auto want = [&](const std::string& name) { return !t.wantPool || t.wantPool(name); };
  for (int lv = 1; lv <= 10; ++lv) {
    const std::string dinoPool = "DinoLv" + std::to_string(lv);
    const std::string charPool = "CharacterLv" + std::to_string(lv);
    if (want(dinoPool))
      eng::Pool().Register(
          dinoPool, [=] { return makeUnit(true, lv); }, t.unitsPerPool, true);
    if (want(charPool))
      eng::Pool().Register(
          charPool, [=] { return makeUnit(false, lv); }, t.unitsPerPool, true);
    // Bullets are not filtered: leaving out "DinoLv3" still registers "BulletLv3". The ten bullet
    // pools differ only in name, as the template takes nothing from the level.
    eng::Pool().Register(
        "BulletLv" + std::to_string(lv),
        [] {
          auto* go = eng::GameObject::Create("Bullet");
          go->AddComponent<Bullet>()->colAtk = 0.3f;
          return go;
        },
        t.bulletsPerPool, true);
  }
  eng::Pool().Register(
      "DropMoney",
      [] {
        auto* go = eng::GameObject::Create("DropMoney");
        auto* text = go->AddComponent<eng::ui::Text>();
        go->AddComponent<DropMoney>()->money = text;
        return go;
      },
      t.coinsInPool, true);
  for (const char* name : {"summon_vfx", "merge_vfx", "HitEfx"}) {
    // Capturing the bare pointer is enough because the names are string literals, which live as
    // long as the program.
    eng::Pool().Register(
        name,
        [name, particles = t.effectParticles] {
          auto* go = eng::GameObject::Create(name);
          // Without particles the pool still hands out an object under the effect's name, so
          // spawning it works and merely shows nothing.
          if (particles) go->AddComponent<eng::ParticleSystem>();
          return go;
        },
        t.effectsPerPool, true);
  }
}

}  // namespace battle_units
