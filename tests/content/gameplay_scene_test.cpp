// The play scene built headless: pools of every template with their
// references, anchor geometry, the pick surface under every ally slot, the
// battle controller's references, and the first level standing on the field.
#include <gtest/gtest.h>

#include <string>

#include "content/scenes/field_layout.h"
#include "content/scenes/scenes.h"
#include "engine/anim/animator.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/physics/capsule_collider.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigidbody.h"
#include "engine/prefs/prefs.h"
#include "engine/render/camera.h"
#include "engine/render/material.h"
#include "engine/render/mesh_filter.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particle_system.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/battle/battle_event.h"
#include "game/battle/battle_manager.h"
#include "game/battle/bullet.h"
#include "game/battle/cam_follow.h"
#include "game/battle/character.h"
#include "game/battle/dino_event.h"
#include "game/battle/dinosaur.h"
#include "game/battle/drop_money.h"
#include "game/battle/weapon_event.h"
#include "game/progress/game_define.h"
#include "game/progress/remote_config.h"

namespace {

// Each test gets its own engine with the GamePlay scene loaded and a few frames run, over
// preferences held in memory and a fixed random seed, so no saved progress leaks in and runs
// repeat. The tests then read the scene through two doors: the battle manager kept in bm_, and the
// global object pool, from which they take units, bullets and effects. Some only look, while
// others step the engine, switch the grid off or reset the battle. Such changes need no undoing,
// since the whole scene is thrown away after the test.
class GamePlaySceneTest : public ::testing::Test {
 protected:
  // Preferences go in before the engine, and the scenes are registered before one is loaded by
  // name. The seed is set before the load so that random choices made while the scene is built
  // repeat too. A failed assertion here makes gtest skip the test body, which is why the tests use
  // bm_ without checking it again.
  void SetUp() override {
    eng::Log::SetQuiet(true);
    eng::Prefs::Install(std::make_unique<eng::Prefs>(":memory:"));
    // The handler list is static and outlives any engine, so it is emptied here and again at the
    // end; otherwise a handler from one scene could be called in the next.
    RemoteConfigSDK::onLoaded.Clear();
    engine_ = std::make_unique<eng::Engine>();
    engine_->random().Seed(5);
    content::RegisterScenes();
    engine_->LoadSceneNow("GamePlay");
    for (int i = 0; i < 3; ++i) engine_->Step(1.f / 60.f);
    bm_ = BattleManager::instance;
    ASSERT_NE(bm_, nullptr);
  }
  void TearDown() override {
    // The engine goes first, while the preferences are still installed, so scene objects can reach
    // them as they are destroyed. After this bm_ must not be used.
    engine_.reset();
    RemoteConfigSDK::onLoaded.Clear();
    eng::Prefs::Install(nullptr);
  }

  std::unique_ptr<eng::Engine> engine_;
  // Borrowed from the loaded scene, not owned by the fixture.
  BattleManager* bm_ = nullptr;
};

// The walk starts at t itself, so a transform counts as being under itself. A null t gives false.
bool IsUnder(eng::Transform* t, eng::Transform* root) {
  for (; t; t = t->parent())
    if (t == root) return true;
  return false;
}

// A template because the same field names are read from both Dinosaur and Character, by their
// concrete types. The unit is expected fresh from the pool: nothing is stepped before the checks,
// so its references and its first animation state must already be in place.
template <class U>
void ExpectUnitReferences(U* u, const std::string& name) {
  SCOPED_TRACE(name);
  ASSERT_NE(u, nullptr);
  EXPECT_NE(u->audioSource, nullptr);
  EXPECT_TRUE(u->atkSound && u->spawnSound && u->mergeSound);
  ASSERT_NE(u->center, nullptr);
  EXPECT_GT(u->center->localPosition().y, 0.3f);
  ASSERT_NE(u->col, nullptr);
  EXPECT_NE(dynamic_cast<eng::CapsuleCollider*>(u->col), nullptr);
  EXPECT_NE(u->gameObject().template GetComponent<eng::Rigidbody>(), nullptr);
  EXPECT_NE(u->mesh, nullptr);
  EXPECT_TRUE(u->normal && u->outline && u->getDmg);
  EXPECT_TRUE(u->outline->outline);
  EXPECT_GT(u->getDmg->emission, 0.5f);
  EXPECT_NE(u->explosionEfx, nullptr);
  ASSERT_NE(u->anim, nullptr);
  EXPECT_NE(u->anim->controller, nullptr);
  // No frame has run since the unit was taken, so Idle must be the state it comes out in, not one
  // it reaches later.
  EXPECT_TRUE(u->anim->GetCurrentAnimatorStateInfo(0).IsName("Idle"));
  EXPECT_TRUE(IsUnder(&u->mesh->transform(), &u->anim->transform()));
  ASSERT_NE(u->hpObj, nullptr);
  auto* canvas = u->hpObj->template GetComponent<eng::ui::Canvas>();
  ASSERT_NE(canvas, nullptr);
  EXPECT_EQ(canvas->renderMode, eng::ui::Canvas::RenderMode::WorldSpace);
  ASSERT_NE(u->hpBar, nullptr);
  EXPECT_EQ(u->hpBar->type, eng::ui::Image::Type::Filled);
  EXPECT_TRUE(IsUnder(&u->hpBar->transform(), &u->hpObj->transform()));
}

// Fifteen is the number of slots on one side, so a full side of units of the same kind and level
// can be drawn from a single pool.
TEST_F(GamePlaySceneTest, EveryPoolExistsWithRoomForAFullGrid) {
  auto& pool = eng::Pool();
  for (int lv = 1; lv <= kMaxUnitLv; ++lv) {
    for (std::string prefix :
         {GameDefine::prefix_dino, GameDefine::prefix_character, GameDefine::prefix_bullet}) {
      std::string name = prefix + std::to_string(lv);
      ASSERT_TRUE(pool.Has(name)) << name;
      EXPECT_GE(pool.size(name), 15) << name;
    }
  }
  for (const char* name : {GameDefine::drop_money, GameDefine::summon_vfx, GameDefine::merge_vfx,
                           GameDefine::hit_vfx}) {
    ASSERT_TRUE(pool.Has(name)) << name;
    EXPECT_GE(pool.size(name), 15) << name;
  }
}

// The objects taken here are not handed back; they go away with the engine.
TEST_F(GamePlaySceneTest, UnitTemplatesCarryEveryReference) {
  auto& pool = eng::Pool();
  for (int lv = 1; lv <= kMaxUnitLv; ++lv) {
    std::string dn = GameDefine::prefix_dino + std::to_string(lv);
    eng::GameObject* d = pool.Get(dn);
    ASSERT_NE(d, nullptr);
    auto* dino = d->GetComponent<Dinosaur>();
    ExpectUnitReferences(dino, dn);
    auto* de = dino->anim->gameObject().GetComponent<DinoEvent>();
    ASSERT_NE(de, nullptr);
    // The back reference must lead to this very unit. A pointer to the template or to another copy
    // would be non-null and still fail here.
    EXPECT_EQ(de->dinosaur, dino);
    EXPECT_TRUE(dino->anim->HasState(0, "Run"));
    EXPECT_GT(dino->atkRange, 0.5f);
    // The upper bound ties the reach to the field layout: changing the row spacing moves this
    // limit as well.
    EXPECT_LT(dino->atkRange, content::kSlotSpacingZ * 2);

    std::string cn = GameDefine::prefix_character + std::to_string(lv);
    eng::GameObject* c = pool.Get(cn);
    ASSERT_NE(c, nullptr);
    auto* ch = c->GetComponent<Character>();
    ExpectUnitReferences(ch, cn);
    auto* we = ch->anim->gameObject().GetComponent<WeaponEvent>();
    ASSERT_NE(we, nullptr);
    EXPECT_EQ(we->character, ch);
    ASSERT_NE(ch->hook, nullptr);
    EXPECT_TRUE(IsUnder(ch->hook, &ch->anim->transform()));
    // Both heights are world positions, as the hook hangs under the animator and its local
    // position would say nothing about its height above the ground.
    EXPECT_GT(ch->hook->position().y, ch->center->position().y);  // the raised weapon tip

    eng::GameObject* b = pool.Get(GameDefine::prefix_bullet + std::to_string(lv));
    ASSERT_NE(b, nullptr);
    auto* bullet = b->GetComponent<Bullet>();
    ASSERT_NE(bullet, nullptr);
    EXPECT_GT(bullet->colAtk, 0.f);
  }
  // Higher levels are bigger: the aim point rises with the model.
  auto* low = pool.Get("DinoLv1")->GetComponent<Dinosaur>();
  auto* high = pool.Get("DinoLv10")->GetComponent<Dinosaur>();
  // Local positions leave out where the pool placed the two units. Only the lowest and highest
  // levels are compared, not each step between.
  EXPECT_GT(high->center->localPosition().y, low->center->localPosition().y);

  eng::GameObject* coin = pool.Get(GameDefine::drop_money);
  ASSERT_NE(coin, nullptr);
  auto* dm = coin->GetComponent<DropMoney>();
  ASSERT_NE(dm, nullptr);
  EXPECT_NE(dm->money, nullptr);
}

// Nothing here calls Play, so an effect must start by itself once taken. One frame shows that it
// started; the 175 after it bring the total to just under three seconds, when each of its particle
// systems must have stopped.
TEST_F(GamePlaySceneTest, EffectsPlayWhenTakenAndEndWithinThreeSeconds) {
  for (const char* name : {GameDefine::summon_vfx, GameDefine::merge_vfx, GameDefine::hit_vfx}) {
    SCOPED_TRACE(name);
    eng::GameObject* fx = eng::Pool().Get(name, {0, 1, 0});
    ASSERT_NE(fx, nullptr);
    std::vector<eng::ParticleSystem*> systems;
    fx->GetComponentsInChildren(systems);
    ASSERT_FALSE(systems.empty());
    engine_->Step(1.f / 60.f);
    EXPECT_TRUE(systems.front()->isPlaying());
    for (int i = 0; i < 175; ++i) engine_->Step(1.f / 60.f);  // 2.95 s in all
    for (auto* ps : systems) EXPECT_FALSE(ps->isPlaying());
  }
  ASSERT_NE(bm_->confettiEfx, nullptr);
  EXPECT_FALSE(bm_->confettiEfx->isPlaying());  // waits for a win
}

// Slot i stands in row i / 5 and column i % 5, so slot 12 is row 2, column 2. Enemy slot i has the
// same x as ally slot i and the opposite z.
TEST_F(GamePlaySceneTest, AnchorsFormMirroredGridsSeenFromBehindTheAllies) {
  ASSERT_EQ(bm_->liAllyPos.size(), 15u);
  ASSERT_EQ(bm_->liEnemyPos.size(), 15u);
  auto p = [&](int i) { return bm_->liAllyPos[i]->position(); };
  // Slot 1 is the x-neighbour of slot 0, slot 5 its z-neighbour.
  EXPECT_NEAR(p(1).z, p(0).z, 1e-5f);
  EXPECT_GT(std::abs(p(1).x - p(0).x), 1.f);
  EXPECT_NEAR(p(5).x, p(0).x, 1e-5f);
  EXPECT_GT(std::abs(p(5).z - p(0).z), 1.f);
  for (int i = 0; i < 15; ++i) {
    // For slot 12 this compares x with slot 2, the head of its column, and the next line compares
    // z with slot 10, the start of its row.
    EXPECT_NEAR(p(i).x, p(i % 5).x, 1e-5f) << i;  // columns line up
    EXPECT_NEAR(p(i).z, p((i / 5) * 5).z, 1e-5f) << i;
    glm::vec3 e = bm_->liEnemyPos[i]->position();
    EXPECT_NEAR(e.x, p(i).x, 1e-5f) << i;
    EXPECT_NEAR(e.z, -p(i).z, 1e-5f) << i;
  }
  // The third row, where bought units go first, is nearest the camera.
  glm::vec3 cam = bm_->cam->transform().position();
  EXPECT_LT(glm::distance(cam, p(12)), glm::distance(cam, p(7)));
  EXPECT_LT(glm::distance(cam, p(7)), glm::distance(cam, p(2)));
  EXPECT_LT(glm::distance(cam, p(2)), glm::distance(cam, bm_->liEnemyPos[2]->position()));
}

// Each anchor makes a round trip: world to screen, screen to ray, ray to surface. Landing within
// 0.05 of the start shows that the surface lies at the anchors' height, so a press on a slot picks
// that slot.
TEST_F(GamePlaySceneTest, PickSurfaceLiesUnderEverySlotAsTheCameraSeesIt) {
  for (int i = 0; i < 15; ++i) {
    glm::vec3 anchor = bm_->liAllyPos[i]->position();
    glm::vec3 screen = bm_->cam->WorldToScreenPoint(anchor);
    eng::RaycastHit hit;
    // The layer number is shifted into a bit mask, so colliders on other layers cannot block the
    // ray.
    ASSERT_TRUE(eng::Physics::Raycast(bm_->cam->ScreenPointToRay({screen.x, screen.y}),
                                      eng::Physics::kInfinity, 1 << content::kPickLayer, hit))
        << i;
    EXPECT_LT(glm::distance(hit.point, anchor), 0.05f) << i;
  }
  // A lifted unit over the grid still finds the surface under it.
  glm::vec3 lifted = bm_->liAllyPos[0]->position() + glm::vec3(0, 1, 0);
  glm::vec3 from = bm_->cam->transform().position();
  eng::RaycastHit hit;
  EXPECT_TRUE(eng::Physics::Raycast({from, glm::normalize(lifted - from)}, eng::Physics::kInfinity,
                                    1 << content::kPickLayer, hit));
  // A finger far off the grid still has a pick point, so the unit can fly back.
  glm::vec3 enemySide = bm_->liEnemyPos[14]->position();
  // Enemy slot 14 is a corner of the enemies' rearmost row, about as far from the allies' grid as
  // a slot can be.
  EXPECT_TRUE(eng::Physics::Raycast({from, glm::normalize(enemySide - from)},
                                    eng::Physics::kInfinity, 1 << content::kPickLayer, hit));
  // The fight hides the grid, and with it the surface: nothing is picked mid-fight.
  bm_->grid->SetActive(false);
  // This is the same ray that hit before the grid was switched off. No frame runs in between, so
  // the surface must drop out at once.
  EXPECT_FALSE(eng::Physics::Raycast({from, glm::normalize(lifted - from)}, eng::Physics::kInfinity,
                                     1 << content::kPickLayer, hit));
}

TEST_F(GamePlaySceneTest, ControllerReferencesAndTheFirstLevel) {
  EXPECT_NE(bm_->cam, nullptr);
  ASSERT_NE(bm_->camFollow, nullptr);
  EXPECT_NE(bm_->camFollow->ground, nullptr);
  EXPECT_NE(bm_->cube, nullptr);
  ASSERT_NE(bm_->pointSelect, nullptr);
  EXPECT_GT(bm_->pointSelect->position().y, 100.f);  // out of sight until a drag
  ASSERT_NE(bm_->grid, nullptr);
  EXPECT_TRUE(bm_->grid->activeInHierarchy());
  ASSERT_NE(bm_->worldCanvas, nullptr);
  auto* wc = bm_->worldCanvas->gameObject().GetComponent<eng::ui::Canvas>();
  ASSERT_NE(wc, nullptr);
  EXPECT_EQ(wc->renderMode, eng::ui::Canvas::RenderMode::WorldSpace);
  // Spawn pop: from nothing, over 1.2, settling at 1.
  EXPECT_FLOAT_EQ(bm_->curveScale.Evaluate(0.f), 0.f);
  EXPECT_NEAR(bm_->curveScale.Evaluate(0.6f), 1.2f, 1e-4f);
  EXPECT_FLOAT_EQ(bm_->curveScale.Evaluate(1.f), 1.f);
  EXPECT_NE(engine_->FindObjectOfType<BattleEvent>(), nullptr);
  // The scenery was combined into one mesh when the scene started.
  eng::GameObject* env = engine_->Find("Environment");
  ASSERT_NE(env, nullptr);
  auto* filter = env->GetComponent<eng::MeshFilter>();
  ASSERT_TRUE(filter && filter->sharedMesh);
  EXPECT_GT(filter->sharedMesh->vertexCount(), 1000u);
  // Without this count the loop below would pass on an environment with no pieces at all.
  ASSERT_GT(env->transform().childCount(), 10);
  for (eng::Transform* piece : env->transform().children())
    EXPECT_FALSE(piece->gameObject().activeSelf()) << piece->gameObject().name();

  // Level 0 from a fresh install: its preset allies and enemies stand on their anchors.
  ASSERT_NE(RemoteConfig::instance, nullptr);
  EXPECT_GE(RemoteConfig::instance->configLvDesign.liLvData.size(), 60u);
  EXPECT_EQ(bm_->lv, 0);
  const LvData& level = RemoteConfig::instance->configLvDesign.liLvData[0];
  ASSERT_EQ(bm_->liObjAlly.size(), level.liAOData.size());
  ASSERT_EQ(bm_->liObjEnemy.size(), level.liEOData.size());
  for (BattleObj* u : bm_->liObjAlly) {
    // A unit's own slot index and the table of slot occupants must agree.
    EXPECT_EQ(bm_->liAllyPosObj[u->posIndex], u);
    EXPECT_LT(glm::distance(u->transform().position(), bm_->liAllyPos[u->posIndex]->position()),
              1e-4f);
  }
  for (BattleObj* u : bm_->liObjEnemy)
    EXPECT_LT(glm::distance(u->transform().position(), bm_->liEnemyPos[u->posIndex]->position()),
              1e-4f);

  // The two bar pictures: allies green, enemies red, also for a reused unit.
  auto barColor = [](BattleObj* u) {
    // The bar is reached through the concrete type. Anything that is not a Dinosaur is taken to be
    // a Character unchecked, so a third kind of unit would need its own branch.
    if (auto* d = dynamic_cast<Dinosaur*>(u)) return d->hpBar->color;
    return static_cast<Character*>(u)->hpBar->color;
  };
  for (BattleObj* u : bm_->liObjAlly) EXPECT_GT(barColor(u).g, barColor(u).r);
  for (BattleObj* u : bm_->liObjEnemy) EXPECT_GT(barColor(u).r, barColor(u).g);
  bm_->ResetData();  // enemies go back last, so the next ally reuses an enemy's body
  BattleObj* reused = bm_->SpawnBattleObj("DINOSAUR", 0, ObjType::ALLY, 1);
  ASSERT_NE(reused, nullptr);
  engine_->Step(1.f / 60.f);
  EXPECT_GT(barColor(reused).g, barColor(reused).r);
}

}  // namespace

namespace {

TEST_F(GamePlaySceneTest, ConfettiOfAWinFliesInView) {
  ASSERT_NE(bm_->confettiEfx, nullptr);
  ASSERT_TRUE(bm_->confettiEfx->isActiveAndEnabled());  // an idle effect is drawn and stepped
  bm_->confettiEfx->Play();
  const glm::vec3 origin = bm_->confettiEfx->transform().position();
  for (int i = 0; i < 30; ++i) engine_->Step(1.f / 60.f);  // half a second into the burst
  // A reference to the live list, taken after the last step; stepping again could change what it
  // holds.
  const auto& parts = bm_->confettiEfx->particles();
  ASSERT_FALSE(parts.empty());
  EXPECT_GT(parts.front().position.y, origin.y + 0.5f);  // thrown up, not frozen
  glm::vec2 screen = bm_->cam->screenSize();
  int inView = 0;
  for (const auto& p : parts) {
    glm::vec3 s = bm_->cam->WorldToScreenPoint(p.position);
    // A point behind the camera can still project inside the screen rectangle, so depth is tested
    // as well.
    if (s.z > 0 && s.x >= 0 && s.x <= screen.x && s.y >= 0 && s.y <= screen.y) ++inView;
  }
  // Strictly more than half: with 40 or 41 particles the halved count is 20, so at least 21 must
  // be in view.
  EXPECT_GT(inView, static_cast<int>(parts.size()) / 2);
}

}  // namespace
