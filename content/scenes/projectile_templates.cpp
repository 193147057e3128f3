// Projectile and coin-label templates.
#include "content/scenes/projectile_templates.h"

#include <string>
#include <vector>

#include "content/units/model_desc.h"
#include "engine/core/engine.h"
#include "engine/render/material.h"
#include "engine/render/mesh_filter.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/shape_mesh.h"
#include "engine/ui/ui.h"
#include "game/battle/bullet.h"
#include "game/battle/drop_money.h"
#include "game/progress/game_define.h"
#include "game/progress/game_types.h"

namespace content {

namespace {

// Meshes and materials of the bolts, one per level and engine.
struct BulletLooks : eng::Service {
  // Indexed by level minus one, so level 1 sits at 0. The templates point at these meshes and
  // materials rather than owning copies, so a change to one entry shows on every bolt of that
  // level.
  eng::MeshPtr core[kMaxUnitLv], halo[kMaxUnitLv];
  eng::MaterialPtr coreMat[kMaxUnitLv], haloMat[kMaxUnitLv];
};

// What each warrior card shoots, along +z (the shot looks at its target):
// stone, arrow, spear, bolt, javelin, ball, arrow, bullet, spell, storm.
std::vector<ModelShape> ShotShapes(int lv, float r) {
  // Levels 1 to 8 have fixed sizes and carry their own colours; r only scales the spells in the
  // default branch.
  const glm::vec4 wood{0.6f, 0.4f, 0.22f, 1}, steel{0.8f, 0.84f, 0.9f, 1},
      stone{0.66f, 0.63f, 0.58f, 1}, iron{0.28f, 0.3f, 0.34f, 1}, feather{1, 1, 1, 1};
  // Takes the colour before the rotation, the reverse of ModelShape's own order, so unrotated
  // shapes can leave the angles out.
  auto shape = [](ShapeKind k, glm::vec3 at, glm::vec3 size, glm::vec4 c, glm::vec3 e = {}) {
    return ModelShape{k, at, size, e, c, false};
  };
  // Cylinders and cones stand along y; 90 degrees about x lays them along z, tip forward. With len
  // 0.6 the head is centred at z 0.33 and the two crossed fletching plates at about -0.25.
  auto arrow = [&](float len, glm::vec4 fletch) {
    return std::vector<ModelShape>{
        shape(ShapeKind::Cylinder, {0, 0, 0}, {0.04f, len, 0.04f}, wood, {90, 0, 0}),
        shape(ShapeKind::Cone, {0, 0, len * 0.55f}, {0.1f, 0.16f, 0.1f}, steel, {90, 0, 0}),
        shape(ShapeKind::Box, {0, 0, -len * 0.42f}, {0.14f, 0.02f, 0.14f}, fletch),
        shape(ShapeKind::Box, {0, 0, -len * 0.42f}, {0.02f, 0.14f, 0.14f}, fletch)};
  };
  switch (lv) {
    case 1: return {shape(ShapeKind::Sphere, {0, 0, 0}, glm::vec3(0.2f), stone)};
    case 2: return arrow(0.6f, feather);
    case 3:
      return {shape(ShapeKind::Cylinder, {0, 0, -0.2f}, {0.05f, 0.9f, 0.05f}, wood, {90, 0, 0}),
              shape(ShapeKind::Sphere, {0, 0, 0.3f}, {0.09f, 0.09f, 0.26f}, steel)};
    case 4:
      return {shape(ShapeKind::Cylinder, {0, 0, 0}, {0.05f, 0.4f, 0.05f}, iron, {90, 0, 0}),
              shape(ShapeKind::Cone, {0, 0, 0.26f}, {0.1f, 0.14f, 0.1f}, steel, {90, 0, 0}),
              shape(ShapeKind::Box, {0, 0, -0.16f}, {0.12f, 0.02f, 0.1f}, {0.9f, 0.3f, 0.2f, 1})};
    case 5:
      return {shape(ShapeKind::Cylinder, {0, 0, -0.1f}, {0.045f, 0.75f, 0.045f}, wood, {90, 0, 0}),
              shape(ShapeKind::Cone, {0, 0, 0.34f}, {0.09f, 0.2f, 0.09f}, steel, {90, 0, 0})};
    case 6: return {shape(ShapeKind::Sphere, {0, 0, 0}, glm::vec3(0.16f), iron)};
    case 7: return arrow(0.75f, {0.35f, 0.8f, 0.3f, 1});
    case 8:
      return {shape(ShapeKind::Capsule, {0, 0, 0}, {0.09f, 0.26f, 0.09f}, {1, 0.82f, 0.3f, 1},
                    {90, 0, 0})};
    default: {  // spells: a glowing ball with a tail
      // White, because a spell's colour comes from its material.
      ModelShape ball = shape(ShapeKind::Sphere, {0, 0, 0}, glm::vec3(r * 2), feather);
      // Turned -90 degrees, so the tip trails behind. The tail is 3.2 r long and centred 1.6 r
      // back, so its wide end starts at the ball's centre.
      ModelShape tail = shape(ShapeKind::Cone, {0, 0, -r * 1.6f}, {r * 1.6f, r * 3.2f, r * 1.6f},
                              {1, 1, 1, 0.9f}, {-90, 0, 0});
      return {ball, tail};
    }
  }
}

void MakeLooks(BulletLooks& l, int i) {
  const int lv = i + 1;
  // Must agree with ShotShapes, where the same levels fall through to the default branch.
  const bool spell = lv >= 9;
  const float r = 0.1f + 0.012f * lv;
  // Only spells use this colour; the other levels get plain white core material, which leaves
  // their shape colours as they are.
  const glm::vec4 c = lv == 9            ? glm::vec4(0.7f, 0.4f, 1.f, 1)
                      : lv == kMaxUnitLv ? glm::vec4(0.45f, 0.85f, 1.f, 1)
                                         : LevelColor(lv);
  // At level 9, r is 0.1 + 0.108 = 0.208, so the ball is about 0.42 across.
  l.core[i] = std::make_shared<eng::Mesh>(BuildShapesMesh(ShotShapes(lv, r)));
  // Spells glow in a halo; thrown and shot things leave a faint streak.
  ModelShape glow{ShapeKind::Sphere,
                  {0, 0, spell ? 0.f : -0.25f},
                  spell ? glm::vec3(r * 2.6f) : glm::vec3(0.07f, 0.07f, 0.6f),
                  {0, 0, 0},
                  glm::vec4(1),
                  false};
  // The spell halo is 2.6 r wide around a ball of 2 r. The streak is 0.6 long and centred 0.25
  // back, reaching from z -0.55 to 0.05.
  l.halo[i] = std::make_shared<eng::Mesh>(BuildShapesMesh({glow}));
  // Spell cores go 55% of the way to white: level 9's red of 0.7 becomes 0.7 * 0.45 + 0.55 =
  // 0.865. The halo keeps the full colour.
  l.coreMat[i] =
      eng::Material::Create("bullet_core", spell ? glm::mix(c, glm::vec4(1), 0.55f) : glm::vec4(1));
  l.coreMat[i]->unlit = spell;
  l.haloMat[i] = eng::Material::Create(
      "bullet_halo", spell ? glm::vec4(c.r, c.g, c.b, 0.4f) : glm::vec4(1.f, 0.95f, 0.8f, 0.25f));
  l.haloMat[i]->unlit = true;
}

BulletLooks& Looks() {
  auto& l = eng::Engine::current().Service<BulletLooks>();
  // The first core mesh doubles as the "already built" mark, so all levels are made together on
  // first use and later calls just return them.
  if (!l.core[0])
    for (int i = 0; i < kMaxUnitLv; ++i) MakeLooks(l, i);
  return l;
}

}  // namespace

eng::GameObject* MakeBulletTemplate(int lv) {
  // Out-of-range levels take the nearest valid one: 0 gives the level 1 bolt, with its name to
  // match.
  const int i = std::clamp(lv, 1, kMaxUnitLv) - 1;
  BulletLooks& looks = Looks();
  auto* root = eng::GameObject::Create(GameDefine::prefix_bullet + std::to_string(i + 1));
  // Switched off before Bullet is added, so its fields are set before the object is ever active.
  root->SetActive(false);
  auto* bullet = root->AddComponent<Bullet>();
  bullet->colAtk = kBulletColAtk;
  bullet->speed = kBulletSpeed;
  root->AddComponent<eng::MeshFilter>()->sharedMesh = looks.core[i];
  auto* r = root->AddComponent<eng::MeshRenderer>();
  r->sharedMaterial = looks.coreMat[i];
  r->castShadow = false;
  // A child of the bolt, so it moves, turns and hides with it.
  auto* halo = eng::GameObject::Create("halo", &root->transform());
  halo->AddComponent<eng::MeshFilter>()->sharedMesh = looks.halo[i];
  auto* hr = halo->AddComponent<eng::MeshRenderer>();
  hr->sharedMaterial = looks.haloMat[i];
  hr->castShadow = false;
  return root;
}

eng::GameObject* MakeDropMoneyTemplate() {
  auto* root = eng::ui::CreateUIObject(GameDefine::drop_money);
  root->SetActive(false);
  // In canvas units: at kWorldCanvasScale 0.01 this is 2.6 by 0.8 world units.
  eng::ui::RectOf(root)->SetSizeDelta({260, 80});
  auto* text = root->AddComponent<eng::ui::Text>();
  text->text = "$0";
  text->fontSize = 50;
  text->color = {1.f, 0.85f, 0.2f, 1.f};
  text->outlineColor = {0.38f, 0.2f, 0.02f, 1.f};
  text->outlineWidth = 5;
  text->resizeTextForBestFit = true;  // large drops shrink rather than spill
  text->resizeTextMinSize = 26;
  text->raycastTarget = false;
  root->AddComponent<DropMoney>()->money = text;
  return root;
}

void RegisterProjectilePools(int size) {
  auto& pool = eng::Pool();
  // Zero or a negative size falls back to the default counts.
  const int bullets = size > 0 ? size : kBulletPoolSize;
  const int labels = size > 0 ? size : kDropMoneyPoolSize;
  // Levels count from 1 here, and each key equals the name MakeBulletTemplate gives its object.
  // The lambda copies lv, so a factory called after the loop still builds its own level.
  for (int lv = 1; lv <= kMaxUnitLv; ++lv)
    pool.Register(
        GameDefine::prefix_bullet + std::to_string(lv), [lv] { return MakeBulletTemplate(lv); },
        bullets, true);
  pool.Register(
      GameDefine::drop_money, [] { return MakeDropMoneyTemplate(); }, labels, true);
}

}  // namespace content
