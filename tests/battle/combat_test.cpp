// Combat: target choice, bite cycles, projectiles and coin drops.
#include <algorithm>
#include <cmath>
#include <glm/gtc/constants.hpp>

#include "battle_fixture.h"
#include "engine/anim/animator.h"
#include "engine/ui/text.h"
#include "game/battle/bullet.h"
#include "game/battle/character.h"
#include "game/battle/dinosaur.h"
#include "game/battle/drop_money.h"
#include "game/progress/remote_config.h"
#include "game/progress/tutorial.h"
#include "game/ui/ui_controller.h"

using namespace battle_test;

class CombatTest : public BattleFixture {
 protected:
  std::vector<Bullet*> Flying() { return engine->FindObjectsOfType<Bullet>(); }
  void Place(BattleObj* u, glm::vec3 p) { u->transform().SetPosition(p); }
};

TEST_F(CombatTest, NearestLivingOpponentWinsAndTiesGoToListOrder) {
  BattleObj* d = Spawn("DINOSAUR", 2, ObjType::ALLY, 1);       // x 0
  BattleObj* right = Spawn("DINOSAUR", 3, ObjType::ENEMY, 1);  // x 1.5
  BattleObj* left = Spawn("DINOSAUR", 1, ObjType::ENEMY, 1);   // x -1.5, same distance
  BattleObj* far = Spawn("DINOSAUR", 12, ObjType::ENEMY, 1);
  bm->state = G_STATE::BATTLE;
  d->FindTarget();
  EXPECT_EQ(d->target, right);
  right->GetAtk(100000);
  d->FindTarget();
  EXPECT_EQ(d->target, left);
  left->GetAtk(100000);
  d->FindTarget();
  EXPECT_EQ(d->target, far);
  // No candidate: the old target stays (callers test it); after the end nothing changes.
  bm->state = G_STATE::END;
  d->target = nullptr;
  d->FindTarget();
  EXPECT_EQ(d->target, nullptr);
}

TEST_F(CombatTest, DinosaurRunsBitesAndDropsCoins) {
  auto* d = static_cast<Dinosaur*>(Spawn("DINOSAUR", 2, ObjType::ALLY, 1));
  auto* e = static_cast<Dinosaur*>(Spawn("DINOSAUR", 2, ObjType::ENEMY, 1));
  Spawn("DINOSAUR", 12, ObjType::ENEMY, 1);
  int hp = e->hp;
  // Prices a few purchases in: at the first prices a level-1 bite, one hit
  // point, rounds to no coins under the shipped damage-to-coins divisor.
  ui->dinoPrice = ui->charPrice = 1000;
  StartFight();
  Run(0.1f);
  EXPECT_EQ(d->currState, "Run");
  EXPECT_GT(d->transform().position().z, Anchors::Ally(2).z);
  EXPECT_FLOAT_EQ(d->transform().position().y, 0.f);
  Run(1.5f);  // runs across the centre line and bites
  EXPECT_LT(e->hp, hp);
  EXPECT_GT(bm->coinEarn, 0.f);
}

TEST_F(CombatTest, ATargetDyingMidBiteHoldsTheDinosaurUntilTheCycleEnds) {
  auto* d = static_cast<Dinosaur*>(Spawn("DINOSAUR", 2, ObjType::ALLY, 1));
  auto* nearE = static_cast<Dinosaur*>(Spawn("DINOSAUR", 2, ObjType::ENEMY, 1));
  auto* farE = Spawn("DINOSAUR", 14, ObjType::ENEMY, 1);
  Place(nearE, Anchors::Ally(2) + glm::vec3(0, 0, 1));
  StartFight();
  Run(0.04f);
  ASSERT_TRUE(d->isAtk);
  nearE->isDie = true;  // dies without ending the battle
  glm::vec3 held = d->transform().position();
  Run(1.1f);
  EXPECT_TRUE(d->isAtk);
  EXPECT_EQ(d->transform().position(), held);
  EXPECT_EQ(d->target, nearE);
  Run(0.2f);  // cycle over: the next step picks the living enemy
  EXPECT_EQ(d->target, farE);
}

TEST_F(CombatTest, ProjectilesRetargetAndGoBackToTheirPool) {
  auto* w = static_cast<Character*>(Spawn("CHARACTER", 2, ObjType::ALLY, 1));
  BattleObj* a = Spawn("DINOSAUR", 12, ObjType::ENEMY, 1);
  BattleObj* b = Spawn("DINOSAUR", 0, ObjType::ENEMY, 1);
  Spawn("DINOSAUR", 14, ObjType::ENEMY, 1);
  bm->state = G_STATE::BATTLE;
  w->target = a;
  w->SpawnBullet();
  ASSERT_EQ(Flying().size(), 1u);
  Bullet* bullet = Flying()[0];
  EXPECT_EQ(bullet->dmg, w->atkDmg);
  EXPECT_TRUE(bullet->isAlly);
  Frame();
  a->isDie = true;
  Frame();
  // b (slot 0) is nearer the projectile than slot 14.
  EXPECT_EQ(bullet->target, b);
  int hp = static_cast<Dinosaur*>(b)->hp;
  Run(1.f);
  EXPECT_LT(static_cast<Dinosaur*>(b)->hp, hp);
  EXPECT_TRUE(Flying().empty());
  EXPECT_EQ(PoolInUse("BulletLv1"), 0);

  // No living opponent left: back to the pool without a hit.
  w->target = b;
  w->SpawnBullet();
  for (BattleObj* u : bm->liObjEnemy) u->isDie = true;
  Frame();
  EXPECT_TRUE(Flying().empty());
  EXPECT_EQ(PoolInUse("BulletLv1"), 0);
}

TEST_F(CombatTest, AProjectileThatHitsAfterTheEndStillDealsItsDamage) {
  auto* ally = static_cast<Character*>(Spawn("CHARACTER", 2, ObjType::ALLY, 1));
  auto* enemy = static_cast<Character*>(Spawn("CHARACTER", 2, ObjType::ENEMY, 1));
  int shown = 0;
  bm->onShowResult.Subscribe([&](GAME_RESULT) { ++shown; });
  bm->state = G_STATE::BATTLE;
  enemy->target = ally;
  enemy->SpawnBullet();
  enemy->GetAtk(100000);  // the last enemy dies: a win
  ASSERT_EQ(bm->state, G_STATE::END);
  int hp = ally->hp;
  Run(0.6f);
  EXPECT_EQ(ally->hp, hp - enemy->atkDmg);
  ally->GetAtk(100000);  // even a death after the end changes nothing
  EXPECT_EQ(bm->result, GAME_RESULT::WIN);
  Run(2.f);
  EXPECT_EQ(shown, 1);
}

TEST_F(CombatTest, CoinDropsRoundHalvesToEven) {
  ASSERT_NE(ui, nullptr);
  ui->dinoPrice = 120;
  ui->charPrice = 150;
  rc->atkPrice = 20;
  bm->lv = 0;
  struct Case {
    int dmg;
    float amount;
    const char* label;
  } cases[] = {{3, 22, "$22"}, {1, 8, "$8"}, {5, 38, "$38"}, {7, 52, "$52"}, {0, 0, "$0"}};
  for (const Case& c : cases) {
    float before = bm->coinEarn, coinBefore = bm->coin;
    bm->SpawnDropMoney({0, 1, 2}, c.dmg);
    EXPECT_FLOAT_EQ(bm->coinEarn - before, c.amount) << c.dmg;
    EXPECT_FLOAT_EQ(bm->coin - coinBefore, c.amount) << c.dmg;
    std::vector<DropMoney*> labels = engine->FindObjectsOfType<DropMoney>();
    ASSERT_FALSE(labels.empty());
    EXPECT_EQ(labels.back()->money->text, c.label);
  }
  // Labels rise, then go back to their pool by themselves.
  Run(1.2f);
  EXPECT_EQ(PoolInUse("DropMoney"), 0);
}

// Coins come from hits on enemies only: a projectile landing on an ally
// takes its hit points and drops nothing.
TEST_F(CombatTest, OnlyProjectileHitsOnEnemiesDropCoins) {
  ASSERT_NE(ui, nullptr);
  ui->dinoPrice = 120;
  ui->charPrice = 150;
  rc->atkPrice = 20;
  bm->lv = 0;
  auto* ally = static_cast<Character*>(Spawn("CHARACTER", 2, ObjType::ALLY, 1));
  auto* enemy = static_cast<Character*>(Spawn("CHARACTER", 2, ObjType::ENEMY, 1));
  struct Case {
    Character* shooter;
    Character* target;
    bool drops;
  } cases[] = {{enemy, ally, false}, {ally, enemy, true}};
  // Still preparing, so nobody shoots on their own; a fired projectile flies.
  for (const Case& c : cases) {
    c.shooter->atkDmg = 3;
    c.shooter->target = c.target;
    const int hp = c.target->hp;
    const float earned = bm->coinEarn;
    c.shooter->SpawnBullet();
    Run(0.6f);
    ASSERT_EQ(c.target->hp, hp - 3) << "the projectile did not land";
    EXPECT_EQ(bm->coinEarn > earned, c.drops) << (c.drops ? "enemy hit" : "ally hit");
    EXPECT_EQ(PoolInUse("DropMoney") > 0, c.drops);
    if (c.drops) {
      EXPECT_FLOAT_EQ(bm->coinEarn - earned, 22);  // as a drop of 3 damage
    }
  }
}

TEST_F(CombatTest, TutorialBitesOnAlliesTakeAThird) {
  auto* tutObj = eng::GameObject::Create("Tutorial");
  auto* tut = tutObj->AddComponent<Tutorial>();
  tut->tutorialStep = 1;
  auto* ally = static_cast<Dinosaur*>(Spawn("DINOSAUR", 2, ObjType::ALLY, 5));
  // Sturdier than one bite of the ally.
  auto* biter = static_cast<Dinosaur*>(Spawn("DINOSAUR", 2, ObjType::ENEMY, 4));
  ASSERT_GT(biter->hp, ally->atkDmg);
  auto* shooter = static_cast<Character*>(Spawn("CHARACTER", 3, ObjType::ENEMY, 1));
  // Still preparing, so nobody moves on their own; hits work the same.
  biter->atkDmg = 10;
  biter->target = ally;
  int hp = ally->hp;
  biter->CheckAttack();
  EXPECT_EQ(ally->hp, hp - 3);
  float earned = bm->coinEarn;
  EXPECT_EQ(earned, 0.f);  // hits on allies drop nothing

  shooter->atkDmg = 10;
  shooter->target = ally;
  shooter->SpawnBullet();
  Run(0.6f);
  EXPECT_EQ(ally->hp, hp - 13);

  // The player's own bites are not reduced.
  int enemyHp = biter->hp;
  ally->target = biter;
  ally->CheckAttack();
  EXPECT_EQ(biter->hp, enemyHp - ally->atkDmg);
  tut->tutorialStep = 3;
  biter->target = ally;
  hp = ally->hp;
  biter->CheckAttack();
  EXPECT_EQ(ally->hp, hp - 10);
}

TEST_F(CombatTest, AWarriorWithoutOpponentsGoesIdleAndStopsShooting) {
  auto* w = static_cast<Character*>(Spawn("CHARACTER", 2, ObjType::ALLY, 1));
  BattleObj* e = Spawn("DINOSAUR", 2, ObjType::ENEMY, 1);
  Spawn("DINOSAUR", 3, ObjType::ALLY, 1);
  StartFight();
  EXPECT_EQ(w->currState, "Attack");
  Run(0.5f);  // the attack clip's event fires a shot
  EXPECT_FALSE(Flying().empty());
  e->isDie = true;  // gone without ending the battle
  Run(1.f);
  EXPECT_EQ(w->currState, "Idle");
  EXPECT_EQ(w->target, nullptr);
  EXPECT_TRUE(Flying().empty());
}

TEST_F(CombatTest, ModelsTurnAtFiveRadiansASecondTowardsWhereTheTargetIsNow) {
  // A warrior facing +z with its target straight to its right turns 0.1 rad per 0.02 s step.
  auto* w = static_cast<Character*>(Spawn("CHARACTER", 2, ObjType::ALLY, 1));
  BattleObj* side = Spawn("CHARACTER", 4, ObjType::ENEMY, 1);
  Place(side, w->transform().position() + glm::vec3(5, 0, 0));
  bm->state = G_STATE::BATTLE;
  w->target = side;
  auto turned = [&] {
    return std::acos(
        std::clamp(glm::dot(w->anim->transform().forward(), glm::vec3(0, 0, 1)), -1.f, 1.f));
  };
  for (int step = 1; step <= 5; ++step) {
    Frame();
    EXPECT_NEAR(turned(), 0.1f * step, 1e-3f) << "step " << step;
  }
  Run(0.4f);
  EXPECT_NEAR(turned(), glm::half_pi<float>(), 1e-3f);

  // A running dinosaur pitches towards a higher target from where its step left it.
  auto* d = static_cast<Dinosaur*>(Spawn("DINOSAUR", 0, ObjType::ALLY, 1));
  BattleObj* high = Spawn("CHARACTER", 0, ObjType::ENEMY, 1);
  Place(high, d->transform().position() + glm::vec3(0, 1, 5));
  side->isDie = true;  // out of the way without ending the battle
  Run(0.3f);
  ASSERT_EQ(d->target, high);
  ASSERT_EQ(d->currState, "Run");
  glm::vec3 want = glm::normalize(high->transform().position() - d->transform().position());
  EXPECT_NEAR(glm::dot(d->anim->transform().forward(), want), 1.f, 1e-6f);
  EXPECT_FLOAT_EQ(d->transform().position().y, 0.f);
}

TEST_F(CombatTest, ProjectilesInFlightGoBackToTheirPoolWhenTheLevelResets) {
  Spawn("DINOSAUR", 2, ObjType::ALLY, 1);
  auto* shooter = static_cast<Character*>(Spawn("CHARACTER", 12, ObjType::ENEMY, 1));
  bm->state = G_STATE::BATTLE;
  shooter->target = bm->liObjAlly[0];
  shooter->SpawnBullet();
  Frame();
  ASSERT_EQ(PoolInUse("BulletLv1"), 1);
  bm->ReloadLevel();  // the saved formation brings the dinosaur back on its slot
  EXPECT_EQ(PoolInUse("BulletLv1"), 0);
  // Nothing of the old fight lands on the new level's units.
  Run(1.f);
  ASSERT_EQ(bm->liObjAlly.size(), 1u);
  auto* d = static_cast<Dinosaur*>(bm->liObjAlly[0]);
  EXPECT_EQ(d->hp, d->maxHp);
}
