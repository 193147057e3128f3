// Projectile and coin-label templates.
#include "content/projectile_templates.h"

#include <string>

#include "battle/bullet.h"
#include "battle/drop_money.h"
#include "content/model_desc.h"
#include "content/shape_mesh.h"
#include "engine/core/engine.h"
#include "engine/render/material.h"
#include "engine/render/mesh_filter.h"
#include "engine/render/mesh_renderer.h"
#include "engine/ui/ui.h"
#include "progress/game_define.h"

namespace content {

namespace {

// Meshes and materials of the bolts, one per level and engine.
struct BulletLooks : eng::Service {
  // Index i holds the look of level i + 1. The arrays are shared by the bullets of a level, so
  // changing a material here changes all of them.
  eng::MeshPtr core[10], halo[10];
  eng::MaterialPtr coreMat[10], haloMat[10];
};

// Fills slot i. The radius grows with the level, from 0.112 at level 1 to 0.22 at level 10, and
// the tail and halo are sized from it, so the proportions stay the same.
void MakeLooks(BulletLooks& l, int i) {
  const int lv = i + 1;
  const float r = 0.1f + 0.012f * lv;
  const glm::vec4 c = LevelColor(lv);
  ModelShape ball{ShapeKind::Sphere, {0, 0, 0}, glm::vec3(r * 2), {0, 0, 0}, glm::vec4(1), false};
  // A tail behind the ball: the bolt looks along +z at its target.
  ModelShape tail{ShapeKind::Cone, {0, 0, -r * 1.6f},        {r * 1.6f, r * 3.2f, r * 1.6f},
                  {-90, 0, 0},     glm::vec4(1, 1, 1, 0.9f), false};
  // Ball and tail become one mesh in white, which leaves the tint to the material.
  l.core[i] = std::make_shared<eng::Mesh>(BuildShapesMesh({ball, tail}));
  ModelShape glow = ball;
  glow.size = glm::vec3(r * 2.6f);
  l.halo[i] = std::make_shared<eng::Mesh>(BuildShapesMesh({glow}));
  // Mixes the level colour 55% towards white, so a channel of 0.2 becomes 0.64. The core looks hot
  // while the halo, 1.3 times as wide, keeps the plain colour at 0.4 alpha.
  l.coreMat[i] = eng::Material::Create("bullet_core", glm::mix(c, glm::vec4(1), 0.55f));
  l.coreMat[i]->unlit = true;
  l.haloMat[i] = eng::Material::Create("bullet_halo", {c.r, c.g, c.b, 0.4f});
  l.haloMat[i]->unlit = true;
}

// Builds all ten looks on first use. Slot 0 stands for the whole set because the loop fills every
// slot in one go; the store belongs to the current engine, so a new engine builds its own.
BulletLooks& Looks() {
  auto& l = eng::Engine::current().Service<BulletLooks>();
  if (!l.core[0])
    for (int i = 0; i < 10; ++i) MakeLooks(l, i);
  return l;
}

}  // namespace

// Clamps the level to 1..10 before using it: 0 gives the level 1 bullet and 12 the level 10 one,
// and the name follows the clamped level. The template is returned inactive, so it does not act as
// a bullet itself.
eng::GameObject* MakeBulletTemplate(int lv) {
  const int i = std::clamp(lv, 1, 10) - 1;
  BulletLooks& looks = Looks();
  auto* root = eng::GameObject::Create(GameDefine::prefix_bullet + std::to_string(i + 1));
  root->SetActive(false);
  auto* bullet = root->AddComponent<Bullet>();
  bullet->colAtk = kBulletColAtk;
  bullet->speed = kBulletSpeed;
  root->AddComponent<eng::MeshFilter>()->sharedMesh = looks.core[i];
  auto* r = root->AddComponent<eng::MeshRenderer>();
  r->sharedMaterial = looks.coreMat[i];
  r->castShadow = false;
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
  // The component gets the label it has to write to; "$0" is a placeholder text.
  root->AddComponent<DropMoney>()->money = text;
  return root;
}

// A positive size replaces both default pool sizes; zero or less keeps them. Bullet pools are
// named prefix plus level, the same names the templates carry, and each lambda copies its own lv.
void RegisterProjectilePools(int size) {
  auto& pool = eng::Pool();
  const int bullets = size > 0 ? size : kBulletPoolSize;
  const int labels = size > 0 ? size : kDropMoneyPoolSize;
  for (int lv = 1; lv <= 10; ++lv)
    pool.Register(
        GameDefine::prefix_bullet + std::to_string(lv), [lv] { return MakeBulletTemplate(lv); },
        bullets, true);
  pool.Register(
      GameDefine::drop_money, [] { return MakeDropMoneyTemplate(); }, labels, true);
}

}  // namespace content
