// Units: hit points and the bar, death, hit flash, spawn pop, facing,
// reuse from the pool and the sound switch.
#include <cmath>

#include "battle_fixture.h"
#include "engine/anim/animator.h"
#include "engine/audio/audio_source.h"
#include "engine/physics/collider.h"
#include "engine/prefs/prefs.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particle_system.h"
#include "engine/ui/image.h"
#include "game/battle/character.h"
#include "game/battle/dinosaur.h"
#include "game/progress/global_config.h"

using namespace battle_test;

class UnitTest : public BattleFixture {};

TEST_F(UnitTest, HitsFillTheBarAndDeathRunsOnce) {
  auto* u = static_cast<Dinosaur*>(Spawn("DINOSAUR", 0, ObjType::ALLY, 1));
  const int maxHp = gc->liDinoCard[0].hp;
  ASSERT_EQ(maxHp % 10, 0);  // so that three tenths are whole hit points
  ASSERT_EQ(u->maxHp, maxHp);
  EXPECT_FLOAT_EQ(u->hpBar->fillAmount(), 1.f);
  u->GetAtk(maxHp * 3 / 10);
  EXPECT_FLOAT_EQ(u->hpBar->fillAmount(), 0.7f);
  EXPECT_FALSE(u->isDie);
  u->GetAtk(maxHp);
  EXPECT_EQ(u->hp, 0);
  EXPECT_FLOAT_EQ(u->hpBar->fillAmount(), 0.f);
  EXPECT_TRUE(u->isDie);
  EXPECT_EQ(u->currState, "Die");
  EXPECT_FALSE(u->hpObj->activeSelf());
  EXPECT_TRUE(u->col->isTrigger);
  EXPECT_TRUE(u->explosionEfx->isPlaying());
  // Further hits change nothing but the flash.
  u->currState = "marker";
  u->GetAtk(10);
  EXPECT_EQ(u->hp, 0);
  EXPECT_EQ(u->currState, "marker");
  EXPECT_EQ(u->mesh->sharedMaterial, flash);
}

TEST_F(UnitTest, ZeroMaxHpShowsAnEmptyBarNotNaN) {
  gc->liDinoCard[0].hp = 0;
  auto* u = static_cast<Dinosaur*>(Spawn("DINOSAUR", 0, ObjType::ALLY, 1));
  ASSERT_NE(u, nullptr);
  EXPECT_TRUE(u->isDie);  // a card without hit points dies at once
  EXPECT_FALSE(std::isnan(u->hpBar->fillAmount()));
  EXPECT_FLOAT_EQ(u->hpBar->fillAmount(), 0.f);
}

TEST_F(UnitTest, OverlappingFlashesEndWithTheFirstRoutine) {
  BattleObj* u = Spawn("CHARACTER", 0, ObjType::ALLY, 1);
  u->GetAtk(1);
  EXPECT_EQ(u->mesh->sharedMaterial, flash);
  Run(0.1f);
  u->GetAtk(1);
  Run(0.12f);  // 0.22 s after the first hit
  EXPECT_EQ(u->mesh->sharedMaterial, flash);
  Run(0.06f);  // 0.28 s: the first routine restored the normal look
  EXPECT_EQ(u->mesh->sharedMaterial, normal);
  u->mesh->sharedMaterial = flash;
  Run(0.1f);  // 0.38 s: the second one sets it again
  EXPECT_EQ(u->mesh->sharedMaterial, normal);
}

TEST_F(UnitTest, EnemiesFaceTheAlliesAndTheirBarsTiltToTheCamera) {
  gc->spHpAlly.name = "hp_ally";
  gc->spHpEnemy.name = "hp_enemy";
  auto* e = static_cast<Character*>(Spawn("CHARACTER", 0, ObjType::ENEMY, 1));
  auto* a = static_cast<Character*>(Spawn("CHARACTER", 0, ObjType::ALLY, 1));
  auto near = [](glm::quat q, glm::quat r) {
    return std::abs(std::abs(glm::dot(q, r)) - 1.f) < 1e-5f;
  };
  EXPECT_TRUE(near(e->transform().localRotation(), eng::Euler(0, 180, 0)));
  EXPECT_TRUE(near(e->hpObj->transform().localRotation(), eng::Euler(47.8f, 180, 0)));
  EXPECT_TRUE(near(a->transform().localRotation(), glm::quat(1, 0, 0, 0)));
  EXPECT_TRUE(near(a->hpObj->transform().localRotation(), eng::Euler(47.8f, 0, 0)));
  EXPECT_EQ(e->hpBar->sprite.name, "hp_enemy");
  EXPECT_EQ(a->hpBar->sprite.name, "hp_ally");
}

TEST_F(UnitTest, AUnitThatDiedIsFreshWhenTakenFromThePoolAgain) {
  auto* u = static_cast<Dinosaur*>(Spawn("DINOSAUR", 0, ObjType::ALLY, 2));
  u->GetAtk(100000);  // flashing and dead
  u->DoScale();       // and returned in the middle of its pop
  Frame();
  bm->ResetData();
  eng::Prefs::Get().DeleteKey("AllyData");
  bm->Prepare();
  auto* again = static_cast<Dinosaur*>(Spawn("DINOSAUR", 0, ObjType::ALLY, 2));
  ASSERT_EQ(again, u);  // the same pooled object
  EXPECT_FALSE(again->isDie);
  EXPECT_EQ(again->hp, again->maxHp);
  EXPECT_EQ(again->mesh->sharedMaterial, normal);
  EXPECT_TRUE(again->hpObj->activeSelf());
  EXPECT_EQ(again->transform().localScale(), glm::vec3(1.f));
}

TEST_F(UnitTest, SpawnPopFollowsTheCurveAndEndsAtFullSize) {
  BattleObj* u = Spawn("DINOSAUR", 12, ObjType::ALLY, 1);
  u->DoScale();
  float peak = 0;
  for (int i = 0; i < 20; ++i) {
    peak = std::max(peak, u->transform().localScale().x);
    Frame(0.02f);
  }
  EXPECT_GT(peak, 1.05f);  // the overshoot of the curve
  EXPECT_EQ(u->transform().localScale(), glm::vec3(1.f));
}

TEST_F(UnitTest, TheSoundSwitchSilencesUnits) {
  BattleObj* u = Spawn("DINOSAUR", 0, ObjType::ALLY, 1);
  gc->isTurnOnSound = false;
  u->PlaySpawnSound();
  u->PlayAtkSound();
  EXPECT_EQ(u->audioSource->playsStarted(), 0);
  gc->isTurnOnSound = true;
  u->PlayMergeSound();
  EXPECT_EQ(u->audioSource->playsStarted(), 1);
}
