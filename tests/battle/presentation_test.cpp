// The motion and looks around the rules, on the shipped scene: a refused
// drop puts the unit on its slot at once and eases only its model back with
// a shake; the slot highlight tells merge, free and refused targets apart;
// each side wears its own colours; the boss of a boss level stands out and
// a pooled unit drops the boss look on the next level.
#include <set>

#include "battle_fixture.h"
#include "engine/input/input.h"
#include "engine/prefs/prefs.h"
#include "engine/render/camera.h"
#include "engine/render/mesh_filter.h"
#include "engine/render/mesh_renderer.h"
#include "engine/ui/text.h"
#include "game/battle/battle_event.h"
#include "game/battle/boss_look.h"
#include "game/battle/drop_glide.h"
#include "game/battle/drop_money.h"
#include "game/battle/slot_highlight.h"
#include "game/battle/team_look.h"
#include "game/progress/remote_config.h"
#include "game/progress/util.h"

using namespace battle_test;

class PresentationTest : public BattleFixture {
 protected:
  glm::vec2 Screen(const glm::vec3& world) { return glm::vec2(cam->WorldToScreenPoint(world)); }
  void Formation(const std::vector<std::tuple<const char*, int, int>>& units) {
    bm->ResetData();
    eng::Prefs::Get().DeleteKey("AllyData");
    bm->Prepare();
    for (auto& [kind, slot, lv] : units) Spawn(kind, slot, ObjType::ALLY, lv);
  }
  // Finger from a slot to another, held there; returns what the highlight shows.
  DropKind HoldOver(int from, int to) {
    const glm::vec2 a = Screen(Anchors::Ally(from)), b = Screen(Anchors::Ally(to));
    eng::Input::FeedDown(a);
    Frame();
    for (int i = 1; i <= 4; ++i) {
      eng::Input::FeedMove(glm::mix(a, b, i / 4.f));
      Frame();
    }
    return bm->pointSelect->gameObject().GetComponent<content::SlotHighlight>()->shown();
  }
  void Release(int to) {
    eng::Input::FeedUp(Screen(Anchors::Ally(to)));
    Frame();
  }
  eng::Transform* Model(BattleObj* u) { return u->transform().Find("model"); }
};

// The highlight and the release share one decision: what the highlight
// showed is what the drop then does.
TEST_F(PresentationTest, HighlightTellsWhatADropWouldDo) {
  struct Case {
    const char* what;
    int to;
    int targetLv;  // 0: the target slot is empty
    const char* targetKind;
    DropKind shown;
  };
  const Case cases[] = {
      {"equal unit: merge", 8, 2, "DINOSAUR", DropKind::Merge},
      {"free slot", 8, 0, "", DropKind::Free},
      {"other level", 8, 3, "DINOSAUR", DropKind::Refused},
      {"other kind", 8, 2, "CHARACTER", DropKind::Refused},
      {"own slot", 6, 0, "", DropKind::Own},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    if (c.targetLv)
      Formation({{"DINOSAUR", 6, 2}, {c.targetKind, c.to, c.targetLv}});
    else
      Formation({{"DINOSAUR", 6, 2}});
    BattleObj* held = bm->liAllyPosObj[6];
    BattleObj* target = bm->liAllyPosObj[static_cast<size_t>(c.to)];
    EXPECT_EQ(HoldOver(6, c.to), c.shown);
    const glm::vec4 tint =
        bm->pointSelect->gameObject().GetComponent<content::SlotHighlight>()->material->color;
    EXPECT_EQ(tint, content::SlotHighlight::Tint(c.shown));
    Release(c.to);
    BattleObj* landed = bm->liAllyPosObj[static_cast<size_t>(c.to)];
    switch (c.shown) {
      case DropKind::Merge:
        ASSERT_TRUE(landed);
        EXPECT_TRUE(landed != held && landed != target);
        EXPECT_EQ(landed->detail.lv, 3);
        EXPECT_EQ(bm->liAllyPosObj[6], nullptr);
        break;
      case DropKind::Free:
        EXPECT_EQ(landed, held);
        EXPECT_EQ(bm->liAllyPosObj[6], nullptr);
        break;
      default:
        EXPECT_EQ(bm->liAllyPosObj[6], held);
        EXPECT_EQ(held->posIndex, 6);
        EXPECT_EQ(landed, target);
    }
  }
  EXPECT_NE(content::SlotHighlight::Tint(DropKind::Merge),
            content::SlotHighlight::Tint(DropKind::Refused));
  EXPECT_NE(content::SlotHighlight::Tint(DropKind::Free),
            content::SlotHighlight::Tint(DropKind::Refused));
}

TEST_F(PresentationTest, RefusedDropLandsAtOnceAndOnlyTheModelGlidesBack) {
  Formation({{"DINOSAUR", 6, 2}, {"DINOSAUR", 8, 3}});
  BattleObj* u = bm->liAllyPosObj[6];
  HoldOver(6, 8);
  Release(8);
  // The rule: back on its own anchor in the frame of the release.
  EXPECT_EQ(u->transform().position(), Anchors::Ally(6));
  EXPECT_EQ(u->posIndex, 6);
  // The look: the model still starts out near the finger and glides home.
  const float start = glm::length(Model(u)->localPosition());
  EXPECT_GT(start, 0.5f);
  Run(0.1f);
  const float mid = glm::length(Model(u)->localPosition());
  EXPECT_LT(mid, start);
  EXPECT_TRUE(u->gameObject().GetComponent<DropGlide>()->running());
  Run(0.6f);
  EXPECT_EQ(Model(u)->localPosition(), glm::vec3(0));
  EXPECT_FALSE(u->gameObject().GetComponent<DropGlide>()->running());
}

TEST_F(PresentationTest, EachSideWearsItsOwnColours) {
  Formation({{"DINOSAUR", 6, 3}, {"CHARACTER", 7, 3}});
  BattleObj* allyDino = bm->liAllyPosObj[6];
  BattleObj* allyWarrior = bm->liAllyPosObj[7];
  BattleObj* enemyDino = Spawn("DINOSAUR", 2, ObjType::ENEMY, 3);
  BattleObj* enemyWarrior = Spawn("CHARACTER", 12, ObjType::ENEMY, 3);
  Frame();
  for (auto [ally, enemy] :
       {std::pair{allyDino, enemyDino}, std::pair{allyWarrior, enemyWarrior}}) {
    auto* a = Model(ally)->gameObject().GetComponent<content::TeamLook>();
    auto* e = Model(enemy)->gameObject().GetComponent<content::TeamLook>();
    ASSERT_TRUE(a && e);
    EXPECT_FALSE(a->showsEnemy());
    EXPECT_TRUE(e->showsEnemy());
    // Same renderers and part count, other body mesh: no extra draws.
    ASSERT_EQ(a->parts.size(), e->parts.size());
    EXPECT_NE(ally->mesh->gameObject().GetComponent<eng::MeshFilter>()->sharedMesh,
              enemy->mesh->gameObject().GetComponent<eng::MeshFilter>()->sharedMesh);
  }
}

// Shipped levels 9 (index 8, a plain level) and 10 (index 9, a boss level).
TEST_F(PresentationTest, TheBossOfABossLevelStandsOutAndOnlyThere) {
  rc->LvDesign.clear();
  rc->LoadConfigLvDesign();  // the shipped level document
  ASSERT_GE(rc->configLvDesign.liLvData.size(), 10u);
  ASSERT_EQ(rc->configLvDesign.liLvData[9].lvInfo, 2);
  eng::Prefs::Get().SetInt("lv", 9);
  bm->ResetData();
  bm->Prepare();
  Frame();
  int bosses = 0;
  BattleObj* boss = nullptr;
  for (BattleObj* e : bm->liObjEnemy) {
    auto* look = e->gameObject().GetComponent<content::BossLook>();
    ASSERT_TRUE(look);
    if (look->isBoss()) {
      ++bosses;
      boss = e;
    }
  }
  ASSERT_EQ(bosses, 1);
  for (BattleObj* e : bm->liObjEnemy) EXPECT_LE(e->detail.lv, boss->detail.lv);
  auto* look = boss->gameObject().GetComponent<content::BossLook>();
  EXPECT_TRUE(look->crown->activeSelf());
  EXPECT_TRUE(look->aura->activeSelf());
  // The entrance drops the model from above onto the unit, which stays on its slot.
  EXPECT_GT(Model(boss)->localPosition().y, 1.f);
  EXPECT_EQ(boss->transform().position(), Anchors::Enemy(boss->posIndex));
  Run(1.5f);
  EXPECT_EQ(Model(boss)->localPosition(), glm::vec3(0));
  EXPECT_NEAR(Model(boss)->localScale().x, look->modelScale * look->scaleUp, 1e-4f);

  // A plain level: the same pooled units come back without the boss look.
  eng::Prefs::Get().SetInt("lv", 8);
  bm->ResetData();
  bm->Prepare();
  Frame();
  for (BattleObj* e : bm->liObjEnemy) {
    auto* l = e->gameObject().GetComponent<content::BossLook>();
    EXPECT_FALSE(l->isBoss());
    EXPECT_FALSE(l->crown && l->crown->activeSelf());
    EXPECT_NEAR(Model(e)->localScale().x, l->modelScale, 1e-4f);
  }
}

// Hits close together stack their labels over each other instead of one pile
// (the top of a stack of four stands under 3.5 field units over the hit);
// every label is drawn nearer the camera than any unit, at the place on screen
// its point in the field has.
TEST_F(PresentationTest, CoinLabelsOfNearbyHitsStaggerInFrontOfTheUnits) {
  Formation({{"DINOSAUR", 2, 5}, {"CHARACTER", 7, 5}});
  BattleObj* enemy = Spawn("DINOSAUR", 2, ObjType::ENEMY, 5);
  BattleObj* far = Spawn("CHARACTER", 14, ObjType::ENEMY, 5);
  const glm::vec3 hit = enemy->transform().position() + glm::vec3(0, 1, 0);
  // Each hit after the last one's label stopped taking more.
  for (int i = 0; i < 4; ++i) {
    bm->SpawnDropMoney(hit, 3);
    Frame(0.05f);
    Frame(0.12f);
  }
  bm->SpawnDropMoney(far->transform().position() + glm::vec3(0, 1, 0), 3);
  Frame();
  Frame();

  std::vector<DropMoney*> near, other;
  for (DropMoney* d : engine->FindObjectsOfType<DropMoney>()) {
    if (d->lane() < 0) continue;
    (glm::distance(d->fieldPosition(), hit) < 3.5f ? near : other).push_back(d);
  }
  ASSERT_EQ(near.size(), 4u);
  ASSERT_EQ(other.size(), 1u);
  EXPECT_EQ(other[0]->lane(), 0) << "a lone label keeps the first lane";
  std::set<int> lanes;
  for (DropMoney* d : near) lanes.insert(d->lane());
  EXPECT_EQ(lanes.size(), 4u) << "labels of one spot share a lane";
  for (size_t i = 0; i < near.size(); ++i)
    for (size_t j = i + 1; j < near.size(); ++j)
      EXPECT_GT(glm::distance(Screen(near[i]->fieldPosition()), Screen(near[j]->fieldPosition())),
                20.f)
          << "two labels on top of each other on a 1080 x 1920 screen";

  const glm::vec3 eye = cam->transform().position();
  float nearestUnit = 1e9f;
  for (BattleObj* u : bm->liObjAlly)
    nearestUnit = std::min(nearestUnit, glm::distance(u->transform().position(), eye));
  for (DropMoney* d : near) {
    const glm::vec3 drawn = d->transform().position();
    EXPECT_LT(glm::distance(drawn, eye) + 2.f, nearestUnit) << "a unit may stand in front of it";
    EXPECT_LT(glm::distance(Screen(drawn), Screen(d->fieldPosition())), 1.f);
  }

  // Once they are gone, the spot's next label takes the first lane again.
  Run(1.2f);
  EXPECT_EQ(PoolInUse("DropMoney"), 0);
  bm->SpawnDropMoney(hit, 3);
  Frame();
  Frame();
  std::vector<DropMoney*> again;
  for (DropMoney* d : engine->FindObjectsOfType<DropMoney>())
    if (d->lane() >= 0) again.push_back(d);
  ASSERT_EQ(again.size(), 1u);
  EXPECT_EQ(again[0]->lane(), 0);
}

// A burst of hits on one spot rises as one label with their total, and a
// hit elsewhere keeps its own.
TEST_F(PresentationTest, CoinLabelsOfABurstJoinIntoOneTotal) {
  Formation({{"DINOSAUR", 2, 5}});
  BattleObj* enemy = Spawn("DINOSAUR", 2, ObjType::ENEMY, 5);
  BattleObj* far = Spawn("CHARACTER", 14, ObjType::ENEMY, 5);
  const glm::vec3 hit = enemy->transform().position() + glm::vec3(0, 1, 0);
  const float before = bm->coinEarn;
  bm->SpawnDropMoney(hit, 3);
  Frame();
  Frame();
  const float one = bm->coinEarn - before;
  ASSERT_GT(one, 0);
  for (int i = 0; i < 5; ++i) {
    bm->SpawnDropMoney(hit + glm::vec3(0.2f * i, 0, 0), 3);
    Frame(0.02f);
  }
  bm->SpawnDropMoney(far->transform().position() + glm::vec3(0, 1, 0), 3);
  Frame();
  Frame();
  std::vector<DropMoney*> labels;
  for (DropMoney* d : engine->FindObjectsOfType<DropMoney>())
    if (d->lane() >= 0) labels.push_back(d);
  ASSERT_EQ(labels.size(), 2u) << "one total for the burst, one for the far hit";
  DropMoney* burst = glm::distance(labels[0]->fieldPosition(), hit) < 2.5f ? labels[0] : labels[1];
  EXPECT_FLOAT_EQ(burst->amount(), one * 6);
  EXPECT_EQ(burst->money->text, "$" + Util::ConvertNumber(one * 6));
  EXPECT_FLOAT_EQ(bm->coinEarn - before, one * 7) << "every hit still pays";
}

// A spot whose stack is full: the next label adds to the youngest in its way,
// and nothing of the hits' coins is lost from the labels.
TEST_F(PresentationTest, CoinLabelsOfAFullStackAddToTheYoungestInTheirWay) {
  Formation({{"DINOSAUR", 2, 5}});
  BattleObj* enemy = Spawn("DINOSAUR", 2, ObjType::ENEMY, 5);
  const glm::vec3 hit = enemy->transform().position() + glm::vec3(0, 1, 0);
  const float before = bm->coinEarn;
  // In one frame: none has a place yet to join, all look for one at once.
  for (int i = 0; i < 6; ++i) bm->SpawnDropMoney(hit, 3);
  Frame();
  Frame();
  std::vector<DropMoney*> labels;
  float shown = 0;
  for (DropMoney* d : engine->FindObjectsOfType<DropMoney>())
    if (d->lane() >= 0) labels.push_back(d), shown += d->amount();
  ASSERT_FALSE(labels.empty());
  EXPECT_EQ(static_cast<int>(labels.size()), labels[0]->lanes) << "one stack, full";
  EXPECT_FLOAT_EQ(shown, bm->coinEarn - before);
}
