// Unit templates: one per kind and level, pooled as "DinoLv1".."DinoLv10" and
// "CharacterLv1".."CharacterLv10", each a complete unit with every reference
// its component needs.
#include "content/units/unit_templates.h"

#include <map>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "content/units/part_builder.h"
#include "content/units/unit_animations.h"
#include "content/units/unit_looks.h"
#include "content/units/unit_models.h"
#include "engine/anim/animator.h"
#include "engine/audio/audio.h"
#include "engine/audio/audio_source.h"
#include "engine/core/engine.h"
#include "engine/physics/capsule_collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/blob_shadow.h"
#include "engine/render/mesh_filter.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particle_system.h"
#include "engine/render/shape_mesh.h"
#include "engine/ui/ui.h"
#include "game/battle/boss_look.h"
#include "game/battle/character.h"
#include "game/battle/dino_event.h"
#include "game/battle/dinosaur.h"
#include "game/battle/drop_glide.h"
#include "game/battle/hp_bar_tint.h"
#include "game/battle/team_look.h"
#include "game/battle/weapon_event.h"
#include "game/progress/game_define.h"

namespace content {

namespace {

// Meshes of the boss extras, made once per engine and name.
struct BossMeshCache : eng::Service {
  std::map<std::string, eng::MeshPtr> meshes;
};

// The name alone decides which mesh comes back: once it is cached, `shapes` is ignored. Shapes
// that depend on a level or size therefore need that in the name.
eng::MeshPtr BossMesh(const std::string& name, const std::vector<ModelShape>& shapes) {
  auto& cache = eng::Engine::current().Service<BossMeshCache>().meshes;
  // A new name gets a null pointer here, which the next line takes as not made yet.
  auto& m = cache[name];
  if (!m) m = std::make_shared<eng::Mesh>(BuildShapesMesh(shapes));
  return m;
}

// Model layouts by kind, level and team, made once per engine: every pooled
// copy of a template shares its layout.
struct DescCache : eng::Service {
  std::map<std::tuple<bool, int, Team>, UnitModelDesc> descs;
};

// The reference stays valid when more layouts are added, as map entries don't move. The template
// makers rely on this: they hold the ally layout while they fetch the enemy one.
const UnitModelDesc& ModelDesc(bool dino, int lv, Team team = Team::Ally) {
  auto& cache = eng::Engine::current().Service<DescCache>().descs;
  // try_emplace adds an empty layout only for a new key, so the layout function runs once per
  // kind, level and team.
  auto [it, fresh] = cache.try_emplace({dino, lv, team});
  if (fresh) it->second = dino ? DinoModelDesc(lv, team) : WarriorModelDesc(lv, team);
  return it->second;
}

// Pieces every unit has, whatever its kind.
struct UnitParts {
  eng::GameObject* root = nullptr;
  eng::Transform* center = nullptr;
  eng::GameObject* hpObj = nullptr;
  eng::ui::Image* hpBar = nullptr;
  UnitModel model;
  eng::ParticleSystem* explosion = nullptr;
  eng::AudioSource* audio = nullptr;
  eng::CapsuleCollider* col = nullptr;
};

// The bar above the unit: a world-space canvas with a dark back, the filled
// bar and a badge with the unit's level.
void BuildHpBar(UnitParts& u, const UnitModelDesc& desc, int lv) {
  u.hpObj = eng::ui::CreateUIObject("hpObj", &u.root->transform());
  // The bar hangs on the unscaled root, so the anchor is scaled by hand. A level 6 warrior has
  // scale 0.9 + 0.06 * 5 = 1.2 and an anchor height of 2.0, which puts the bar at 2.4.
  u.hpObj->transform().SetLocalPosition(desc.barAnchor * desc.scale);
  // One canvas unit is a hundredth of a world unit, so the 96 by 20 bar is 0.96 wide and 0.2 high
  // in the world.
  u.hpObj->transform().SetLocalScale(glm::vec3(0.01f));
  auto* canvas = u.hpObj->AddComponent<eng::ui::Canvas>();
  canvas->renderMode = eng::ui::Canvas::RenderMode::WorldSpace;
  eng::ui::RectOf(u.hpObj)->SetSizeDelta({96, 20});

  auto* back = eng::ui::CreateUIObject("bg", &u.hpObj->transform());
  eng::ui::RectOf(back)->Stretch();
  auto* backImg = back->AddComponent<eng::ui::Image>();
  backImg->sprite = eng::ui::Sprite::MakeRoundedRect(6, "hp_back");
  backImg->color = {0.1f, 0.08f, 0.1f, 0.85f};
  backImg->raycastTarget = false;

  auto* fill = eng::ui::CreateUIObject("fill", &u.hpObj->transform());
  // The inset leaves a rim of the dark back visible around the fill.
  eng::ui::RectOf(fill)->Stretch({3, 3, 3, 3});
  u.hpBar = fill->AddComponent<eng::ui::Image>();
  u.hpBar->sprite = eng::ui::Sprite::MakeRoundedRect(4, kHpAllySprite);
  u.hpBar->type = eng::ui::Image::Type::Filled;
  u.hpBar->fillMethod = eng::ui::Image::FillMethod::Horizontal;
  u.hpBar->fillOrigin = eng::ui::Image::kLeft;
  u.hpBar->raycastTarget = false;
  u.hpObj->AddComponent<HpBarTint>()->bar = u.hpBar;

  auto* badge = eng::ui::CreateUIObject("lvBadge", &u.hpObj->transform());
  auto* br = eng::ui::RectOf(badge);
  // Anchored to the middle of the bar's left edge; at 34 units the badge is taller than the 20
  // unit bar and stands out above and below it.
  br->SetAnchors({0, 0.5f}, {0, 0.5f});
  br->SetSizeDelta({34, 34});
  br->SetAnchoredPosition({2, 0});
  auto* badgeImg = badge->AddComponent<eng::ui::Image>();
  badgeImg->sprite = eng::ui::Sprite::MakeCircle("lv_badge").WithBorder(3, {1, 1, 1, 1});
  badgeImg->color = LevelColor(lv);
  badgeImg->raycastTarget = false;
  auto* num = eng::ui::CreateUIObject("lv", &badge->transform());
  eng::ui::RectOf(num)->Stretch();
  auto* text = num->AddComponent<eng::ui::Text>();
  text->text = std::to_string(lv);
  text->fontSize = 24;
  text->color = {1, 1, 1, 1};
  text->outlineColor = {0.1f, 0.05f, 0.1f, 1};
  text->outlineWidth = 2;
  text->raycastTarget = false;
}

// Sparks and smoke when a unit dies; played by the unit's Die.
eng::ParticleSystem* BuildExplosion(eng::Transform* parent, const UnitModelDesc& desc) {
  // Placed on the root at the body's centre, outside the scaled model, so the height, radius and
  // particle sizes below are multiplied by the scale.
  auto* obj = eng::GameObject::Create("explosionEfx", parent);
  obj->transform().SetLocalPosition({0, desc.centerHeight * desc.scale, 0});
  auto* ps = obj->AddComponent<eng::ParticleSystem>();
  // Without this the burst could go off when the pool wakes the unit rather than when it dies.
  ps->playOnAwake = false;
  ps->burstCount = 34;
  ps->radius = 0.2f * desc.scale;
  ps->spreadAngle = 180;
  ps->speedMin = 2.f;
  ps->speedMax = 4.5f;
  ps->lifetimeMin = 0.4f;
  ps->lifetimeMax = 0.9f;
  ps->sizeMin = 0.12f * desc.scale;
  ps->sizeMax = 0.3f * desc.scale;
  ps->gravity = 3.f;
  ps->drag = 1.5f;
  ps->additive = true;
  ps->palette = {
      {1, 0.85f, 0.3f, 1}, {1, 0.5f, 0.1f, 1}, {1, 0.25f, 0.1f, 1}, {0.6f, 0.6f, 0.6f, 1}};
  return ps;
}

// Builds what both kinds share and returns plain pointers into the new object tree. It has to run
// before AddUnit and the look builders, which read the model, bar and collider from the result.
UnitParts BuildCommon(const UnitModelDesc& desc, int lv) {
  UnitParts u;
  u.root = eng::GameObject::Create(desc.name);
  u.root->SetActive(false);  // a template: components wake when the pool hands it out
  const float s = desc.scale;

  u.col = u.root->AddComponent<eng::CapsuleCollider>();
  // The collider sits on the root, which carries no scale; only the model below it does. Its sizes
  // are therefore scaled here.
  u.col->radius = desc.radius * s;
  u.col->height = desc.height * s;
  // Half the height up, so the capsule stands on the root's origin. A level 1 warrior is 1.5 * 0.9
  // = 1.35 high with its centre at 0.675.
  u.col->center = {0, desc.height * s * 0.5f, 0};
  u.col->isTrigger = true;
  u.root->AddComponent<eng::Rigidbody>();
  u.audio = u.root->AddComponent<eng::AudioSource>();
  auto* shadow = u.root->AddComponent<eng::BlobShadow>();
  shadow->radius = desc.radius * 1.4f;

  auto* center = eng::GameObject::Create("center", &u.root->transform());
  center->transform().SetLocalPosition({0, desc.centerHeight * s, 0});
  u.center = &center->transform();

  // Every template starts in the normal look; the other looks reach the unit through
  // SetUnitReferences.
  u.model = BuildUnitModel(desc, &u.root->transform(), UnitLooks::Get().normal);
  BuildHpBar(u, desc, lv);
  u.explosion = BuildExplosion(&u.root->transform(), desc);
  return u;
}

// The boss's extras, hidden until BossLook picks this unit as a level's boss:
// a crown on the head, a turning aura on the ground and the landing dust.
void BuildBossLook(UnitParts& u, const UnitModelDesc& desc, BattleObj* unit) {
  // Needs the model and bar from BuildCommon, and the unit behaviour that AddUnit returned.
  auto* boss = u.root->AddComponent<BossLook>();
  boss->unit = unit;
  boss->model = &u.model.model->transform();
  boss->modelScale = desc.scale;
  boss->hpObj = &u.hpObj->transform();

  // The index found in the layout also fits `u.model.parts`, because BuildUnitModel adds one
  // filter per part in layout order. Without a head part the crown is left out.
  const int headPart = FindPart(desc, RigSlot::Head);
  if (headPart >= 0 && headPart < static_cast<int>(u.model.parts.size())) {
    const glm::vec4 gold{1.f, 0.8f, 0.2f, 1}, ruby{1.f, 0.15f, 0.3f, 1};
    std::vector<ModelShape> crown;
    const float top = desc.hookPart >= 0 ? 0.5f : 0.44f;  // on the helmet / the skull
    const glm::vec3 at = desc.hookPart >= 0 ? glm::vec3(0, top, 0) : glm::vec3(0, top, 0.2f);
    crown.push_back(Shape(ShapeKind::Cylinder, at, {0.36f, 0.1f, 0.36f}, gold));
    // Five spikes 72 degrees apart on a circle of 0.15. The first points to +z, where the ruby
    // also sits; the second lies at about x 0.143, z 0.046.
    for (int i = 0; i < 5; ++i) {
      float a = glm::radians(72.f * i);
      crown.push_back(Shape(ShapeKind::Cone,
                            at + glm::vec3(0.15f * glm::sin(a), 0.1f, 0.15f * glm::cos(a)),
                            {0.08f, 0.14f, 0.08f}, gold));
    }
    crown.push_back(Shape(ShapeKind::Sphere, at + glm::vec3(0, 0.02f, 0.18f), glm::vec3(0.08f),
                          ruby, glm::vec3(0), true));
    // As a child of the head the crown follows the head's poses and takes the model's scale, so
    // one mesh per kind fits every level.
    auto* obj = eng::GameObject::Create("bossCrown", &u.model.parts[headPart]->transform());
    obj->AddComponent<eng::MeshFilter>()->sharedMesh =
        BossMesh(desc.hookPart >= 0 ? "bossCrownWarrior" : "bossCrownDino", crown);
    auto* r = obj->AddComponent<eng::MeshRenderer>();
    r->sharedMaterial = UnitLooks::Get().normal;
    r->castShadow = false;
    // BuildUnitModel filled this list before the crown existed, so the crown has to be added by
    // hand.
    u.model.model->GetComponent<PartMaterials>()->parts.push_back(r);  // flashes with the body
    obj->SetActive(false);
    boss->crown = obj;
  }

  // Hangs on the root, not on the model, so the model's poses and scale don't reach it. Its height
  // of 0.03 keeps it just above the side ring at 0.02.
  auto* aura = eng::GameObject::Create("bossAura", &u.root->transform());
  aura->transform().SetLocalPosition({0, 0.03f, 0});
  std::vector<ModelShape> ring;
  // The scale is included because the root has none: a level 1 warrior gets 0.35 * 0.9 * 2.4 =
  // 0.756.
  const float r0 = desc.radius * desc.scale * 2.4f;
  // Twelve boxes 30 degrees apart; the even number lets the two colours alternate without a break
  // where the circle closes.
  for (int i = 0; i < 12; ++i) {
    float a = glm::radians(30.f * i);
    ring.push_back(Shape(ShapeKind::Box, {r0 * glm::sin(a), 0, r0 * glm::cos(a)},
                         {0.34f * r0, 0.02f, 0.12f},
                         i % 2 ? glm::vec4(1, 0.8f, 0.2f, 1) : glm::vec4(1, 0.3f, 0.15f, 1),
                         {0, glm::degrees(a) + 90.f, 0}));
  }
  // A flat disc of radius `r0`, set 0.01 lower so that the boxes stand out on top of it.
  ring.push_back(Shape(ShapeKind::Cylinder, {0, -0.01f, 0}, {r0 * 2.f, 0.01f, r0 * 2.f},
                       glm::vec4(1, 0.35f, 0.15f, 1)));
  // The ring's size depends on the layout's radius and scale, so the mesh name includes the
  // layout's name, unlike the crown's.
  aura->AddComponent<eng::MeshFilter>()->sharedMesh = BossMesh(desc.name + "_aura", ring);
  auto* ar = aura->AddComponent<eng::MeshRenderer>();
  ar->sharedMaterial = UnitLooks::Get().aura;
  ar->castShadow = false;
  aura->SetActive(false);
  boss->aura = aura;

  auto* dustObj = eng::GameObject::Create("bossDust", &u.root->transform());
  dustObj->transform().SetLocalPosition({0, 0.1f, 0});
  auto* dust = dustObj->AddComponent<eng::ParticleSystem>();
  dust->playOnAwake = false;
  dust->burstCount = 40;
  // Only the spread of the dust follows the unit's size; particle size and speed are the same for
  // every boss.
  dust->radius = desc.radius * desc.scale;
  dust->spreadAngle = 80;
  dust->speedMin = 2.f;
  dust->speedMax = 5.f;
  dust->lifetimeMin = 0.35f;
  dust->lifetimeMax = 0.8f;
  dust->sizeMin = 0.15f;
  dust->sizeMax = 0.4f;
  dust->gravity = 2.f;
  dust->drag = 2.5f;
  dust->palette = {{0.85f, 0.78f, 0.62f, 0.9f}, {0.7f, 0.64f, 0.52f, 0.8f}, {1, 0.85f, 0.4f, 1}};
  boss->dust = dust;
}

// The model's parts in both sides' colours; TeamLook swaps them at each spawn.
void BuildTeamLook(UnitParts& u, const UnitModelDesc& ally, const UnitModelDesc& enemy,
                   BattleObj* unit) {
  auto* team = u.model.model->AddComponent<TeamLook>();
  team->unit = unit;
  // Filters and both mesh lists are matched by index, so the ally and enemy layouts of a level
  // must have the same parts in the same order and differ only in colours or shapes.
  team->parts = u.model.parts;
  team->ally = UnitPartMeshes(ally);
  team->enemy = UnitPartMeshes(enemy);

  // The side ring: a round band on the ground, blue for allies, red for
  // enemies; one mesh per side for every unit, drawn as instances.
  auto ringMesh = [](const char* name, glm::vec4 color) {
    std::vector<ModelShape> band;
    constexpr int kSegments = 16;
    for (int i = 0; i < kSegments; ++i) {
      // Sixteen segments make steps of 22.5 degrees.
      const float a = glm::radians(360.f / kSegments * static_cast<float>(i));
      band.push_back(Shape(ShapeKind::Box, {glm::sin(a), 0, glm::cos(a)}, {0.42f, 0.03f, 0.16f},
                           color, {0, glm::degrees(a) + 90.f, 0}));
    }
    return BossMesh(name, band);
  };
  auto* ringObj = eng::GameObject::Create("sideRing", &u.root->transform());
  ringObj->transform().SetLocalPosition({0, 0.02f, 0});
  // The ring mesh is built around a circle of radius 1 and sized here, which is how one mesh
  // serves every level. A level 1 warrior gets 0.35 * 0.9 * 1.45, about 0.46.
  ringObj->transform().SetLocalScale(glm::vec3(ally.radius * ally.scale * 1.45f));
  team->ring = ringObj->AddComponent<eng::MeshFilter>();
  team->allyRing = ringMesh("sideRingAlly", {0.2f, 0.55f, 1.f, 1});
  team->enemyRing = ringMesh("sideRingEnemy", {1.f, 0.2f, 0.16f, 1});
  // The template starts as an ally, matching the ally layout its model was built from.
  team->ring->sharedMesh = team->allyRing;
  auto* rr = ringObj->AddComponent<eng::MeshRenderer>();
  rr->sharedMaterial = UnitLooks::Get().normal;
  rr->castShadow = false;
}

// The glide of a released ally back onto its slot.
void BuildDropGlide(UnitParts& u) {
  auto* glide = u.root->AddComponent<DropGlide>();
  glide->model = &u.model.model->transform();
  glide->backSound = eng::Audio::Clip("drop_back");
}

// A template on the unit type, so Dinosaur and Character are filled by the same code; `U` must
// have all the fields named here. The animator is not among them, as AddUnit sets it.
template <class U>
void SetUnitReferences(U& unit, UnitParts& u) {
  const UnitLooks& looks = UnitLooks::Get();
  unit.audioSource = u.audio;
  unit.atkSound = eng::Audio::Clip("attack");
  unit.spawnSound = eng::Audio::Clip("spawn");
  unit.mergeSound = eng::Audio::Clip("merge");
  unit.center = u.center;
  unit.col = u.col;
  // Only the body renderer is handed over. A look set on it spreads to the other parts through
  // PartMaterials.
  unit.mesh = u.model.body;
  unit.normal = looks.normal;
  unit.outline = looks.outline;
  unit.getDmg = looks.getDmg;
  unit.explosionEfx = u.explosion;
  unit.hpObj = u.hpObj;
  unit.hpBar = u.hpBar;
}

// The animator on the model (playing `controller`) and the unit behaviour on
// the root, wired to the shared parts.
template <class U>
U* AddUnit(UnitParts& u, std::shared_ptr<const eng::AnimatorController> controller) {
  // Goes on the model object beside the UnitRig, while the unit behaviour goes on the root with
  // the collider and audio source.
  auto* anim = u.model.model->AddComponent<eng::Animator>();
  anim->controller = std::move(controller);
  auto* unit = u.root->AddComponent<U>();
  SetUnitReferences(*unit, u);
  unit->anim = anim;
  return unit;
}

}  // namespace

// The order matters: BuildCommon makes the pieces, AddUnit wires them to the behaviour, and the
// team and boss looks then need that behaviour's pointer. The returned root is still inactive.
eng::GameObject* MakeDinoTemplate(int lv) {
  const UnitModelDesc& desc = ModelDesc(true, lv);
  UnitParts u = BuildCommon(desc, lv);
  auto* dino = AddUnit<Dinosaur>(u, DinoController());
  BuildTeamLook(u, desc, ModelDesc(true, lv, Team::Enemy), dino);
  BuildBossLook(u, desc, dino);
  BuildDropGlide(u);
  // Bite reach: the two bodies nearly touch, bigger dinosaurs reach further.
  dino->atkRange = kDinoBiteGap + desc.radius * desc.scale * 2.f;
  dino->speed = kDinoRunSpeed;
  // Sits on the same object as the Animator, not on the root, and passes on to the dinosaur
  // through this pointer.
  u.model.model->AddComponent<DinoEvent>()->dinosaur = dino;
  return u.root;
}

// Follows the same order as MakeDinoTemplate, but sets no range or speed here and adds the muzzle.
eng::GameObject* MakeCharacterTemplate(int lv) {
  const UnitModelDesc& desc = ModelDesc(false, lv);
  UnitParts u = BuildCommon(desc, lv);
  auto* ch = AddUnit<Character>(u, WarriorController());
  BuildTeamLook(u, desc, ModelDesc(false, lv, Team::Enemy), ch);
  BuildBossLook(u, desc, ch);
  BuildDropGlide(u);
  // The hook is a child of the weapon part, so the muzzle moves with the arm. It is null if the
  // layout names no hook part.
  ch->hook = u.model.hook;
  u.model.model->AddComponent<WeaponEvent>()->character = ch;
  return u.root;
}

// Goes over the levels twice: first to gather the layouts of the wanted pools and make their
// meshes together, then to register the pools.
void RegisterUnitPools(int size, const std::function<bool(const std::string&)>& want) {
  auto& pool = eng::Pool();
  // Zero or a negative size falls back to the default of 16.
  const int n = size > 0 ? size : kUnitPoolSize;
  std::vector<UnitModelDesc> descs;
  for (int lv = 1; lv <= kMaxUnitLv; ++lv) {
    // An empty `want` means all pools. It is tested first because calling an empty std::function
    // throws.
    if (!want || want(GameDefine::prefix_dino + std::to_string(lv))) {
      // Both sides are gathered, since each template holds the ally and the enemy meshes for
      // TeamLook.
      descs.push_back(ModelDesc(true, lv));
      descs.push_back(ModelDesc(true, lv, Team::Enemy));
    }
    if (!want || want(GameDefine::prefix_character + std::to_string(lv))) {
      descs.push_back(ModelDesc(false, lv));
      descs.push_back(ModelDesc(false, lv, Team::Enemy));
    }
  }
  // Has to come before the registration below. A template built without it would still get its
  // meshes, but UnitPartMeshes would make them one after another.
  PrepareUnitPartMeshes(descs);
  for (int lv = 1; lv <= kMaxUnitLv; ++lv) {
    const std::string dino = GameDefine::prefix_dino + std::to_string(lv);
    const std::string warrior = GameDefine::prefix_character + std::to_string(lv);
    // The same test as in the first pass, so the pools registered are those whose meshes were
    // prepared. The maker captures `lv` by value, because it may run after the loop has moved on.
    if (!want || want(dino))
      pool.Register(
          dino, [lv] { return MakeDinoTemplate(lv); }, n, true);
    if (!want || want(warrior))
      pool.Register(
          warrior, [lv] { return MakeCharacterTemplate(lv); }, n, true);
  }
}

}  // namespace content
