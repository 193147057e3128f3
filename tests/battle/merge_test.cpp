// Drag, drop and merge: the merge rule, drops through the camera as a
// finger makes them (move, back, merge), pick rectangles and the lift.
#include <algorithm>

#include "battle_fixture.h"
#include "content/units/unit_models.h"
#include "engine/audio/audio_source.h"
#include "engine/input/input.h"
#include "engine/physics/capsule_collider.h"
#include "engine/physics/collider.h"
#include "engine/prefs/prefs.h"
#include "engine/render/camera.h"
#include "engine/render/mesh_filter.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particle_system.h"
#include "game/battle/battle_event.h"
#include "game/progress/remote_config.h"
#include "game/progress/util.h"

using namespace battle_test;

// Plays drags as a finger makes them and checks what the drop did to the formation. World points
// go through the camera to screen points, and these are fed to the input one per frame, so
// picking, lifting, the highlight and the drop all run as in play. A drop can move the unit, send
// it back or merge it; each outcome is read from the slot table liAllyPosObj, the list liObjAlly,
// the pools and the saved AllyData string, which have to agree. Some tests call the input's own
// methods directly to check one rule alone.
class MergeTest : public BattleFixture {
 protected:
  glm::vec2 Screen(const glm::vec3& world) { return glm::vec2(cam->WorldToScreenPoint(world)); }
  // Press on one world point, move over ~0.3 s to another, release.
  void Drag(const glm::vec3& from, const glm::vec3& to) {
    // Both ends are projected once, before the press, so the finger's path is fixed on screen
    // whatever the unit does meanwhile.
    glm::vec2 a = Screen(from), b = Screen(to);
    eng::Input::FeedDown(a);
    Frame();
    for (int i = 1; i <= 15; ++i) {
      eng::Input::FeedMove(glm::mix(a, b, i / 15.f));
      Frame();
    }
    eng::Input::FeedUp(b);
    Frame();
  }
  std::string Saved() { return eng::Prefs::Get().GetString("AllyData", ""); }
};

TEST_F(MergeTest, MergeRule) {
  struct Case {
    const char* heldKind;
    int heldLv;
    const char* otherKind;  // nullptr: empty slot
    int otherLv;
    bool merges;
  } cases[] = {
      {"DINOSAUR", 3, "DINOSAUR", 3, true},   {"DINOSAUR", 3, "CHARACTER", 3, false},
      {"DINOSAUR", 3, "DINOSAUR", 4, false},  {"DINOSAUR", 10, "DINOSAUR", 10, false},
      {"CHARACTER", 9, "CHARACTER", 9, true}, {"CHARACTER", 1, nullptr, 0, false},
  };
  for (const Case& c : cases) {
    eng::Prefs::Get().DeleteKey("AllyData");  // no saved formation comes back
    bm->ResetData();
    bm->Prepare();
    // Stands in for a press: CheckSameObj compares the unit held in currBObj with the one on the
    // given slot. Kind and level must both match, and level 10 is refused even with an equal
    // partner, while 9 still merges.
    input->currBObj = Spawn(c.heldKind, 0, ObjType::ALLY, c.heldLv);
    if (c.otherKind) Spawn(c.otherKind, 1, ObjType::ALLY, c.otherLv);
    EXPECT_EQ(input->CheckSameObj(1), c.merges)
        << c.heldKind << c.heldLv << " on " << (c.otherKind ? c.otherKind : "empty");
  }
}

TEST_F(MergeTest, DropOnAFreeSlotMovesAndSaves) {
  BattleObj* u = Spawn("DINOSAUR", 12, ObjType::ALLY, 2);
  Drag(Anchors::Ally(12), Anchors::Ally(6));
  EXPECT_EQ(u->posIndex, 6);
  EXPECT_EQ(bm->liAllyPosObj[6], u);
  EXPECT_EQ(bm->liAllyPosObj[12], nullptr);
  EXPECT_EQ(u->transform().position(), Anchors::Ally(6));
  EXPECT_EQ(u->mesh->sharedMaterial, normal);
  EXPECT_EQ(Saved(), R"({"liAOData":[{"type":"DINOSAUR","lv":2,"posIndex":6}]})");
  // With no drag going on the highlight is parked far outside the field.
  EXPECT_EQ(bm->pointSelect->position(), glm::vec3(1000.f));
}

TEST_F(MergeTest, DropsThatGoBackLeaveTheFormationAlone) {
  BattleObj* u = Spawn("DINOSAUR", 12, ObjType::ALLY, 3);
  Spawn("CHARACTER", 11, ObjType::ALLY, 3);
  Spawn("DINOSAUR", 13, ObjType::ALLY, 4);
  // Written after the spawns, so any save made by a drop would overwrite the marker and show up,
  // even one that stored the same formation.
  eng::Prefs::Get().SetString("AllyData", "marker");
  struct Case {
    const char* what;
    glm::vec3 to;
  } cases[] = {{"own slot", Anchors::Ally(12)},
               {"other kind", Anchors::Ally(11)},
               {"other level", Anchors::Ally(13)},
               {"off the grid", {0.f, 0.f, 6.f}}};
  for (const Case& c : cases) {
    // Each round relies on the one before having put the unit back on slot 12, where the next
    // press looks for it.
    Drag(Anchors::Ally(12), c.to);
    EXPECT_EQ(u->posIndex, 12) << c.what;
    EXPECT_EQ(bm->liAllyPosObj[12], u) << c.what;
    // Exactly back on the anchor: the lift is undone.
    EXPECT_EQ(u->transform().position(), Anchors::Ally(12)) << c.what;
    EXPECT_EQ(u->mesh->sharedMaterial, normal) << c.what;
    EXPECT_EQ(Saved(), "marker") << c.what;
  }
}

TEST_F(MergeTest, EqualUnitsMergeIntoTheNextLevelOnTheTarget) {
  BattleObj* a = Spawn("DINOSAUR", 12, ObjType::ALLY, 3);
  BattleObj* b = Spawn("DINOSAUR", 7, ObjType::ALLY, 3);
  int efxBefore = PoolInUse("merge_vfx");
  Drag(Anchors::Ally(12), Anchors::Ally(7));
  BattleObj* merged = bm->liAllyPosObj[7];
  ASSERT_NE(merged, nullptr);
  EXPECT_EQ(merged->detail.lv, 4);
  EXPECT_EQ(merged->detail.charType, CharacterType::DINOSAUR);
  EXPECT_EQ(bm->liAllyPosObj[12], nullptr);
  EXPECT_FALSE(a->gameObject().activeSelf());
  EXPECT_FALSE(b->gameObject().activeSelf());
  // Both level-3 units are back in their pool, not merely hidden, and so can be handed out again.
  EXPECT_EQ(PoolInUse("DinoLv3"), 0);
  ASSERT_EQ(bm->liObjAlly.size(), 1u);
  EXPECT_EQ(bm->liObjAlly[0], merged);
  EXPECT_EQ(PoolInUse("merge_vfx"), efxBefore + 1);
  EXPECT_EQ(merged->audioSource->playsStarted(), 1);
  EXPECT_EQ(Saved(), R"({"liAOData":[{"type":"DINOSAUR","lv":4,"posIndex":7}]})");
}

// The merge's glow reads as a merge without hiding what was made: at no
// frame do bright particles in front of the merged unit cover more than a
// small share of its body on screen (a grid of points over its rectangle).
TEST_F(MergeTest, TheMergeFlashLeavesTheMergedUnitInSight) {
  Spawn("DINOSAUR", 12, ObjType::ALLY, 3);
  Spawn("DINOSAUR", 7, ObjType::ALLY, 3);
  Drag(Anchors::Ally(12), Anchors::Ally(7));
  BattleObj* merged = bm->liAllyPosObj[7];
  ASSERT_NE(merged, nullptr);
  // The body on screen: the box around every part of its model.
  auto* model = merged->gameObject().GetComponentInChildren<content::PartMaterials>();
  ASSERT_TRUE(model && model->body);
  std::vector<eng::MeshRenderer*> parts = model->parts;
  // The body is kept apart from the other parts, so it is added to this local copy of the list.
  parts.push_back(model->body);
  const glm::vec3 view = cam->transform().forward();
  const glm::vec3 right = cam->transform().right();
  // Limits start inside out, so the first corner replaces both of them.
  glm::vec2 lo(1e9f), hi(-1e9f);
  glm::vec3 sum(0);
  int corners = 0;
  for (eng::MeshRenderer* part : parts) {
    auto* filter = part->gameObject().GetComponent<eng::MeshFilter>();
    if (!filter || !filter->sharedMesh) continue;
    const eng::Bounds& box = filter->sharedMesh->bounds;
    const glm::mat4 m = part->transform().localToWorldMatrix();
    // The three low bits of k choose the sign on each axis: k = 5, binary 101, is the corner at
    // +x, -y, +z. The eight values visit each corner once.
    for (int k = 0; k < 8; ++k) {
      const glm::vec3 c =
          box.center + box.extents * glm::vec3(k & 1 ? 1 : -1, k & 2 ? 1 : -1, k & 4 ? 1 : -1);
      const glm::vec3 w(m * glm::vec4(c, 1));
      lo = glm::min(lo, Screen(w));
      hi = glm::max(hi, Screen(w));
      sum += w;
      ++corners;
    }
  }
  ASSERT_GT(corners, 0);
  const glm::vec3 unit = sum / static_cast<float>(corners);
  std::vector<glm::vec2> points;
  // 40 x 40 = 1600 points at the centres of equal cells. The first sits at 0.5 / 40 = 0.0125 of
  // the width, so none lies on the rectangle's border.
  for (int i = 0; i < 40; ++i)
    for (int j = 0; j < 40; ++j)
      points.push_back(glm::mix(lo, hi, glm::vec2((i + 0.5f) / 40, (j + 0.5f) / 40)));
  int seen = 0;
  size_t worst = 0;
  float worstAt = 0;
  for (float t = 0; t < 1.5f; t += 0.02f) {
    Frame();
    // Fresh for each frame, and one flag per point, so overlapping particles count a point only
    // once.
    std::vector<bool> covered(points.size(), false);
    for (eng::ParticleSystem* ps : engine->FindObjectsOfType<eng::ParticleSystem>()) {
      // The particle systems may sit on children of the effect, so the name is looked for all the
      // way up the parents.
      bool ofMerge = false;
      for (eng::Transform* p = &ps->transform(); p && !ofMerge; p = p->parent())
        ofMerge = p->gameObject().name() == "merge_vfx";
      if (!ofMerge) continue;
      for (const eng::Particle& p : ps->particles()) {
        // Counted before the filters below: without any particle the coverage would be zero and
        // the test would pass without having checked a flash.
        ++seen;
        const float age = std::clamp(p.age / p.lifetime, 0.f, 1.f);
        // Drawn size and opacity, as the renderer draws a particle.
        const float width = p.size * (1.f + (ps->endSizeScale - 1.f) * age);
        // Full until fadeStart, then linear down to 0 at the end of life. With fadeStart 0.6 and
        // age 0.8 it is 1 - 0.2 / 0.4 = 0.5, so a colour alpha of 0.4 draws at 0.2 and falls under
        // the 0.25 cut. A fadeStart of 1 means no fade and must skip the division by zero.
        const float fade =
            ps->fadeStart < 1.f
                ? 1.f - std::clamp((age - ps->fadeStart) / (1.f - ps->fadeStart), 0.f, 1.f)
                : 1.f;
        // Behind the unit's middle its body hides it; a faint glow hides nothing.
        if (glm::dot(p.position - unit, view) >= 0 || p.color.a * fade <= 0.25f) continue;
        const glm::vec2 c = Screen(p.position);
        // Half the width is measured by projecting a second point, moved sideways along the
        // camera's right, so perspective is included. The particle then counts as a full square of
        // twice this side, with no allowance for transparent corners.
        const float half = glm::length(Screen(p.position + right * (width * 0.5f)) - c);
        for (size_t i = 0; i < points.size(); ++i)
          if (std::abs(points[i].x - c.x) <= half && std::abs(points[i].y - c.y) <= half)
            covered[i] = true;
      }
    }
    const size_t n = static_cast<size_t>(std::count(covered.begin(), covered.end(), true));
    // Keeps the worst single frame, not a sum over time. At 1600 points the limit below lets 160
    // through and fails at 161.
    if (n > worst) {
      worst = n;
      worstAt = t;
    }
  }
  EXPECT_GT(seen, 0);
  // A tenth of the body at most, at the worst frame.
  EXPECT_LE(worst * 10, points.size()) << "at " << worstAt << " s the flash covers " << worst
                                       << " of " << points.size() << " points of the merged unit";
}

TEST_F(MergeTest, AFirstMergeToALevelUnlocksItsCardOnce) {
  // Cards are counted from 0 and unit levels from 1: index 4 is the card of the level-5 unit this
  // merge makes.
  EXPECT_FALSE(Util::IsUnlock(CharacterType::CHARACTER, 4));
  BattleObj* a = Spawn("CHARACTER", 0, ObjType::ALLY, 4);
  BattleObj* b = Spawn("CHARACTER", 1, ObjType::ALLY, 4);
  input->UpgradeLv(a, b);
  EXPECT_TRUE(Util::IsUnlock(CharacterType::CHARACTER, 4));
  EXPECT_EQ(bm->liAllyPosObj[1]->detail.lv, 5);
  // A unit that is not in the ally list is still returned, with an error line.
  LogCapture log;
  BattleObj* c = Spawn("CHARACTER", 2, ObjType::ALLY, 4);
  BattleObj* d = Spawn("CHARACTER", 3, ObjType::ALLY, 4);
  // Taken out by hand, so the merge finds no entry to remove for c. It must still give the unit
  // back to its pool.
  bm->liObjAlly.erase(std::find(bm->liObjAlly.begin(), bm->liObjAlly.end(), c));
  input->UpgradeLv(c, d);
  EXPECT_TRUE(log.Has("Error"));
  EXPECT_FALSE(c->gameObject().activeSelf());
  EXPECT_EQ(PoolInUse("CharacterLv4"), 0);
}

TEST_F(MergeTest, PickRectanglesShareEdgesWithTheLowerSlot) {
  // A point on a shared edge lies in two rectangles, and at a corner in four; the lowest slot
  // number wins, so the corner of 2, 3, 7 and 8 gives 2. Outside every rectangle the answer is -1.
  const glm::vec3 a2 = Anchors::Ally(2), a3 = Anchors::Ally(3), a7 = Anchors::Ally(7);
  const float edgeX = (a2.x + a3.x) * 0.5f, edgeZ = (a2.z + a7.z) * 0.5f;
  struct Case {
    glm::vec3 p;
    int slot;
  } cases[] = {
      {a7, 7},
      {{edgeX, 0.f, a2.z}, 2},                        // edge between slots 2 and 3
      {{edgeX, 0.f, edgeZ}, 2},                       // corner of 2, 3, 7, 8
      {{edgeX + 0.01f, 5.f, a2.z}, 3},                // height is ignored
      {{Anchors::Ally(4).x + 0.76f, 0.f, a2.z}, -1},  // past the last column
      {{0.f, 0.f, 0.f}, -1},
  };
  for (const Case& c : cases) EXPECT_EQ(input->GetAllyPos(c.p), c.slot) << c.p.x << "," << c.p.z;
}

TEST_F(MergeTest, PressLiftsTheUnitWithTheOutline) {
  BattleObj* u = Spawn("DINOSAUR", 7, ObjType::ALLY, 1);
  eng::Input::FeedDown(Screen(Anchors::Ally(7)));
  Frame();
  EXPECT_EQ(input->currBObj, u);
  // Up to the lift height and shifted along z, as the scene sets them.
  glm::vec3 p = u->transform().position();
  EXPECT_FLOAT_EQ(p.y, rc->YSelected);
  EXPECT_NEAR(p.x, Anchors::Ally(7).x, 1e-4f);
  EXPECT_NEAR(p.z, Anchors::Ally(7).z + rc->ZSelected, 1e-4f);
  EXPECT_EQ(u->mesh->sharedMaterial, outline);
  eng::Input::FeedUp(Screen(Anchors::Ally(7)));
  // This frame handles the release; without it the first unit would still be held when the next
  // press arrives.
  Frame();
  // A press on an empty slot picks nothing.
  eng::Input::FeedDown(Screen(Anchors::Ally(8)));
  Frame();
  EXPECT_EQ(input->currBObj, nullptr);
  eng::Input::FeedUp(Screen(Anchors::Ally(8)));
  Frame();
}

TEST_F(MergeTest, AFingerOffThePickSurfaceHoldsTheUnitWhereItIs) {
  BattleObj* u = Spawn("DINOSAUR", 12, ObjType::ALLY, 2);
  glm::vec2 a = Screen(Anchors::Ally(12)), b = Screen(Anchors::Ally(6));
  glm::vec2 sky = Screen({0.f, 12.f, 30.f});  // above the field: no ground point
  eng::Input::FeedDown(a);
  Frame();
  for (int i = 1; i <= 10; ++i) {
    eng::Input::FeedMove(glm::mix(a, b, i / 10.f));
    Frame();
  }
  // Taken while the finger is still on the surface, as the position the unit must keep, to the
  // last bit, in the frames that follow.
  const glm::vec3 held = u->transform().position();
  const glm::vec3 highlight = bm->pointSelect->position();
  EXPECT_EQ(highlight, Anchors::Ally(6) + glm::vec3(0, 0.03f, 0));
  eng::Input::FeedMove(sky);
  for (int i = 0; i < 5; ++i) {
    Frame();
    EXPECT_EQ(u->transform().position(), held);
  }
  // Released off the surface: the slot under the unit still counts.
  eng::Input::FeedUp(sky);
  Frame();
  // The drop goes by the held unit, not by the finger, which has no ground point to offer here.
  EXPECT_EQ(u->posIndex, 6);
  EXPECT_EQ(u->transform().position(), Anchors::Ally(6));
}

// Leaves out the pool that level-3 dinosaurs come from, so merging two of level 2 finds nothing to
// spawn. All the other pools stay.
class MergeWithoutTemplateTest : public MergeTest {
 protected:
  bool WantPool(const std::string& name) const override { return name != "DinoLv3"; }
};

TEST_F(MergeWithoutTemplateTest, AMergeWithNoUnitToGiveKeepsBothUnits) {
  BattleObj* a = Spawn("DINOSAUR", 12, ObjType::ALLY, 2);
  BattleObj* b = Spawn("DINOSAUR", 7, ObjType::ALLY, 2);
  const std::string saved = Saved();
  LogCapture log;
  Drag(Anchors::Ally(12), Anchors::Ally(7));
  // The merge may give up the two old units only once the new one is there. When it fails, the
  // dragged unit goes back to slot 12 with its normal material, as after any refused drop.
  EXPECT_TRUE(log.Has("merge into lv 3 failed"));
  EXPECT_EQ(bm->liAllyPosObj[12], a);
  EXPECT_EQ(bm->liAllyPosObj[7], b);
  EXPECT_EQ(a->posIndex, 12);
  EXPECT_EQ(a->transform().position(), Anchors::Ally(12));
  EXPECT_EQ(a->mesh->sharedMaterial, normal);
  // Compares order as well as content: neither unit was removed and added again.
  EXPECT_EQ(bm->liObjAlly, (std::vector<BattleObj*>{a, b}));
  EXPECT_EQ(PoolInUse("DinoLv2"), 2);
  EXPECT_EQ(Saved(), saved);
}
