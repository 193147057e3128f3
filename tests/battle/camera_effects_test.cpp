// Camera framing for screen shapes, the fight glide and reset, pooled effects.
#include "battle_fixture.h"
#include "engine/audio/audio_source.h"
#include "engine/physics/collider.h"
#include "engine/prefs/prefs.h"
#include "game/battle/cam_follow.h"

using namespace battle_test;

// Moves the battle camera and spawns effects through the battle manager, then checks positions and
// pool counts after a set time. The camera's originPos is the shared reference for the framing,
// the glide and the reset. Run lets game time pass, so a timed check depends on the sum of the Run
// calls before it.
class CameraEffectsTest : public BattleFixture {};

TEST_F(CameraEffectsTest, FramingMovesBackOnlyOnTallerScreens) {
  struct Case {
    int w, h;
    float factor;
  } cases[] = {
      {1080, 1920, 1.f}, {1080, 2340, 1.21875f}, {1536, 2048, 1.f}, {2048, 1536, 1.f}, {0, 0, 1.f}};
  const glm::vec3 ground = camFollow->ground->position();
  const glm::vec3 start = camFollow->originPos;
  for (const Case& c : cases) {
    // Every case starts again from the same spot, or the shift for the tall screen would carry
    // over into the next one. 16:9 is the reference: at equal width 2340 / 1920 gives 1.21875,
    // while squatter screens and a 0 x 0 size keep the distance.
    camFollow->transform().SetPosition(start);
    camFollow->UpdateCamPosByScreenRatio(c.w, c.h);
    float d0 = glm::distance(start, ground);
    float d1 = glm::distance(camFollow->transform().position(), ground);
    EXPECT_NEAR(d1 / d0, c.factor, 1e-4f) << c.w << "x" << c.h;
    // Along the same line: the view direction does not change.
    glm::vec3 dir0 = glm::normalize(start - ground),
              dir1 = glm::normalize(camFollow->transform().position() - ground);
    EXPECT_NEAR(glm::dot(dir0, dir1), 1.f, 1e-5f);
  }
}

TEST_F(CameraEffectsTest, FightGlideIsUndoneByTheNextLevel) {
  glm::vec3 origin = camFollow->originPos;
  camFollow->transform().SetPosition(origin);
  camFollow->StartGame();
  Run(1.1f);
  glm::vec3 up = camFollow->transform().up();
  EXPECT_NEAR(glm::distance(camFollow->transform().position(), origin + 2.f * up), 0.f, 1e-3f);
  bm->ReloadLevel();
  EXPECT_EQ(camFollow->transform().position(), origin);
  // A glide still running when the level resets does not carry on.
  camFollow->StartGame();
  Run(0.3f);
  camFollow->ResetPos();
  Run(1.f);
  EXPECT_EQ(camFollow->transform().position(), origin);
}

TEST_F(CameraEffectsTest, EffectsGoBackToTheirPoolsAfter3s) {
  bm->SpawnEfxMerge({0, 1, 0});
  Run(1.f);
  bm->SpawnEfxMerge({1, 1, 0});
  bm->SpawnEfxSummon({0, 1, 0});
  bm->SpawnHitEfx({0, 1, 0});
  EXPECT_EQ(PoolInUse("merge_vfx"), 2);
  Run(2.1f);
  // 3.1 s have passed since the first merge effect, so it is back; the second one and the summon
  // effect are only 2.1 s old.
  EXPECT_EQ(PoolInUse("merge_vfx"), 1);
  EXPECT_EQ(PoolInUse("summon_vfx"), 1);
  Run(1.f);
  EXPECT_EQ(PoolInUse("merge_vfx"), 0);
  EXPECT_EQ(PoolInUse("summon_vfx"), 0);
  EXPECT_EQ(PoolInUse("HitEfx"), 0);
}

TEST_F(CameraEffectsTest, BoughtUnitsPopWithASummonEffect) {
  bm->SpawnRandomDino(bm->GetRandomPosIndex(), 1);
  bm->SpawnRandomCharacter(bm->GetRandomPosIndex(), 1);
  EXPECT_EQ(bm->liObjAlly.size(), 2u);
  EXPECT_EQ(PoolInUse("summon_vfx"), 2);
  EXPECT_EQ(bm->liObjAlly[0]->audioSource->playsStarted(), 1);
}
