// BattleEvent: press, drag and release of ally units; moves and merges.
#include "game/battle/battle_event.h"

#include <algorithm>
#include <cmath>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/input/input.h"
#include "engine/physics/physics.h"
#include "engine/render/camera.h"
#include "game/battle/battle_manager.h"
#include "game/battle/battle_obj.h"
#include "game/battle/drop_glide.h"
#include "game/battle/turn_towards.h"
#include "game/progress/global_config.h"
#include "game/progress/remote_config.h"
#include "game/progress/util.h"
#include "game/ui/ui_controller.h"

namespace {
// Turns the pointer into drags of ally units over a grid of slots: a press picks the unit under
// the finger, holding moves it, and a release puts it into a slot, merges it or sends it back.
// GameInput runs each frame and drives the rest. Highlight and release both cast a ray from the
// camera through the unit, not the finger, and give the hit to GetAllyPos, so the highlighted slot
// is the one the drop is judged by. The manager's liAllyPosObj and each unit's posIndex describe
// the same placement and must change together.
const glm::vec3 kHidden(1000.f, 1000.f, 1000.f);

// Pick-surface hit of a ray; false when it hits nothing.
bool CastPick(const eng::Ray& ray, glm::vec3& point) {
  eng::RaycastHit hit;
  // A zero direction counts as a miss and never reaches the raycast. On a miss the point is the
  // origin, a real place on the ground plane's coordinates, so callers must go by the return
  // value.
  if (glm::length(ray.direction) <= 0.f ||
      !eng::Physics::Raycast(ray, eng::Physics::kInfinity, BattleEvent::kPickLayerMask, hit)) {
    point = glm::vec3(0.f);
    return false;
  }
  point = hit.point;
  return true;
}

// Ray from the camera's position towards a world point.
eng::Ray RayFromCamera(const eng::Camera& cam, const glm::vec3& to) {
  eng::Ray r;
  r.origin = cam.transform().position();
  r.direction = battle::SafeNormalize(to - r.origin);
  return r;
}
}  // namespace

void BattleEvent::GameInput() {
  BattleManager* bm = BattleManager::instance;
  if (!bm || !bm->cam) return;
  // Without a finger on the screen nothing below changes anything.
  const bool down = eng::Input::GetMouseButtonDown(), held = eng::Input::GetMouseButton(),
             up = eng::Input::GetMouseButtonUp();
  if (!down && !held && !up) return;
  eng::Camera& cam = *bm->cam;
  glm::vec3 point;
  bool onSurface = CastPick(cam.ScreenPointToRay(eng::Input::position()), point);

  if (down) {
    if (bm->cube) bm->cube->SetPosition(point);
    int allyIndex = onSurface ? GetAllyPos(point) : -1;
    if (allyIndex == -1 || CheckEmptyAllyPos(allyIndex)) {
      currBObj = nullptr;
    } else {
      currBObj = bm->liAllyPosObj[static_cast<size_t>(allyIndex)];
      currBObj->SetBodyMaterial(currBObj->outline);
      float y = RemoteConfig::Get().YSelected;
      float dz = RemoteConfig::Get().ZSelected;
      glm::vec3 p = currBObj->transform().position();
      // Height is set outright while z is shifted from where the unit stood: with ZSelected at 1,
      // a unit at z 4 goes to z 5. The drag then adds only differences, so this offset from the
      // finger lasts until release.
      currBObj->transform().SetPosition({p.x, y, p.z + dz});
    }
    prevMousePos = point;
  }

  // Off the pick surface the finger has no ground point: the unit waits
  // where it is instead of jumping to the origin.
  if (held && currBObj && onSurface) {
    // Moves by the finger's step since the last ground point: from x 1.0 to 1.5 the unit gains
    // 0.5. Since prevMousePos stands still off the surface, the first step after coming back
    // covers the whole gap.
    currBObj->transform().SetPosition(currBObj->transform().position() + (point - prevMousePos));
    prevMousePos = point;
    UpdatePointSelect();
  }

  if (up && currBObj) {
    BattleObj* unit = currBObj;
    // Read before any branch snaps the unit to a slot, because DropGlide needs the point where it
    // was let go.
    const glm::vec3 released = unit->transform().position();
    glm::vec3 pos;
    bool hit = CastPick(RayFromCamera(cam, unit->transform().position()), pos);
    if (bm->cube) bm->cube->SetPosition(pos);
    int allyIndex = hit ? GetAllyPos(pos) : -1;
    const DropKind drop = ClassifyDrop(allyIndex);
    if (drop == DropKind::Free) {
      unit->transform().SetPosition(bm->liAllyPos[static_cast<size_t>(allyIndex)]->position());
      // The old slot is emptied before posIndex is overwritten, as posIndex is the only record
      // here of which slot that was.
      if (unit->posIndex >= 0 && unit->posIndex < static_cast<int>(bm->liAllyPosObj.size()))
        bm->liAllyPosObj[static_cast<size_t>(unit->posIndex)] = nullptr;
      unit->posIndex = allyIndex;
      bm->liAllyPosObj[static_cast<size_t>(allyIndex)] = unit;
      unit->SetBodyMaterial(unit->normal);
      DropGlide::Play(unit, released, false);
      if (GlobalConfig::instance) GlobalConfig::instance->SaveAllyData();
    } else if (drop == DropKind::Merge) {
      UpgradeLv(unit, bm->liAllyPosObj[static_cast<size_t>(allyIndex)]);
    } else {
      // Back onto its own slot; only a refused or off-grid drop shakes.
      if (unit->posIndex >= 0 && unit->posIndex < static_cast<int>(bm->liAllyPos.size()))
        unit->transform().SetPosition(
            bm->liAllyPos[static_cast<size_t>(unit->posIndex)]->position());
      unit->SetBodyMaterial(unit->normal);
      DropGlide::Play(unit, released, drop != DropKind::Own);
    }
    if (bm->pointSelect) bm->pointSelect->SetPosition(kHidden);
  }
}

// A slot's rectangle reaches half the spacing to its neighbours, taken from slots 0 and 1 for x
// and slots 0 and 5 for z, so the anchors must stand in rows of five. With anchors 2 apart in x
// the reach is 1, and a point exactly midway fits both slots and goes to the lower index.
int BattleEvent::GetAllyPos(const glm::vec3& pos) const {
  BattleManager* bm = BattleManager::instance;
  if (!bm || bm->liAllyPos.size() < 6 || !bm->liAllyPos[0] || !bm->liAllyPos[1] ||
      !bm->liAllyPos[5])
    return -1;
  glm::vec3 p0 = bm->liAllyPos[0]->position();
  float xRange = std::abs((bm->liAllyPos[1]->position().x - p0.x) * 0.5f);
  float zRange = std::abs((bm->liAllyPos[5]->position().z - p0.z) * 0.5f);
  for (size_t i = 0; i < bm->liAllyPos.size(); ++i) {
    if (!bm->liAllyPos[i]) continue;
    glm::vec3 a = bm->liAllyPos[i]->position();
    if (std::abs(pos.x - a.x) <= xRange && std::abs(pos.z - a.z) <= zRange)
      return static_cast<int>(i);
  }
  return -1;
}

bool BattleEvent::CheckEmptyAllyPos(int allyIndex) const {
  BattleManager* bm = BattleManager::instance;
  if (!bm || allyIndex < 0 || allyIndex >= static_cast<int>(bm->liAllyPosObj.size())) return false;
  return bm->liAllyPosObj[static_cast<size_t>(allyIndex)] == nullptr;
}

// Needs the same kind and level, and a level below kMaxUnitLv. It does not rule out the held
// unit's own slot; ClassifyDrop does that first.
bool BattleEvent::CheckSameObj(int allyIndex) const {
  BattleManager* bm = BattleManager::instance;
  if (!bm || !currBObj || allyIndex < 0 || allyIndex >= static_cast<int>(bm->liAllyPosObj.size()))
    return false;
  BattleObj* other = bm->liAllyPosObj[static_cast<size_t>(allyIndex)];
  return other && other->detail.charType == currBObj->detail.charType &&
         other->detail.lv == currBObj->detail.lv && currBObj->detail.lv < kMaxUnitLv;
}

DropKind BattleEvent::ClassifyDrop(int allyIndex) const {
  if (!currBObj || allyIndex < 0) return DropKind::None;
  // Must come before the merge test: the held unit still occupies its own slot while dragged, so
  // it would match itself in kind and level.
  if (allyIndex == currBObj->posIndex) return DropKind::Own;
  if (CheckEmptyAllyPos(allyIndex)) return DropKind::Free;
  return CheckSameObj(allyIndex) ? DropKind::Merge : DropKind::Refused;
}

void BattleEvent::UpdatePointSelect() {
  BattleManager* bm = BattleManager::instance;
  if (!bm || !bm->cam || !currBObj || !bm->pointSelect) return;
  glm::vec3 hitPoint;
  bool hit = CastPick(RayFromCamera(*bm->cam, currBObj->transform().position()), hitPoint);
  int index = hit ? GetAllyPos(hitPoint) : -1;
  if (index == -1)
    bm->pointSelect->SetPosition(kHidden);
  else
    bm->pointSelect->SetPosition(bm->liAllyPos[static_cast<size_t>(index)]->position() +
                                 glm::vec3(0, 0.03f, 0));
}

void BattleEvent::UpgradeLv(BattleObj* startObj, BattleObj* endObj) {
  BattleManager* bm = BattleManager::instance;
  if (!bm || !startObj || !endObj) return;
  auto clearSlot = [bm](int i) {
    if (i >= 0 && i < static_cast<int>(bm->liAllyPosObj.size()))
      bm->liAllyPosObj[static_cast<size_t>(i)] = nullptr;
  };
  const int startSlot = startObj->posIndex, endSlot = endObj->posIndex;
  // Both slots are emptied first because SpawnBattleObj refuses a taken slot, and the merged unit
  // goes into endSlot.
  clearSlot(startSlot);
  clearSlot(endSlot);
  const int newLv = std::clamp(startObj->detail.lv + 1, 1, kMaxUnitLv);
  const CharacterType kind = startObj->detail.charType;
  BattleObj* merged = bm->SpawnBattleObj(ToString(kind), endSlot, startObj->detail.type, newLv);
  if (!merged) {
    // No unit to give for the two: keep both where they were.
    eng::LogError("battle", "merge into lv {} failed; both units stay", newLv);
    bm->liAllyPosObj[static_cast<size_t>(startSlot)] = startObj;
    bm->liAllyPosObj[static_cast<size_t>(endSlot)] = endObj;
    startObj->transform().SetPosition(bm->liAllyPos[static_cast<size_t>(startSlot)]->position());
    startObj->SetBodyMaterial(startObj->normal);
    return;
  }
  bm->SpawnEfxMerge(endObj->transform().position() + glm::vec3(0, 0.7f, -0.5f));
  merged->PlayMergeSound();
  merged->DoScale();
  // The two must leave liObjAlly before they go back to the pool, since ResetData returns every
  // unit on that list and would return them a second time.
  for (BattleObj* gone : {startObj, endObj}) {
    auto it = std::find(bm->liObjAlly.begin(), bm->liObjAlly.end(), gone);
    if (it == bm->liObjAlly.end())
      eng::LogError("battle", "Error");
    else
      bm->liObjAlly.erase(it);
  }
  // Cards count from 0 and levels from 1: two units of level 3 make level 4, which is card 3. The
  // unlock is stored even when there is no UI to show the card.
  const int cardIndex = newLv - 1;
  if (!Util::IsUnlock(kind, cardIndex)) {
    Util::SetUnlock(kind, cardIndex);
    if (GlobalConfig::instance && UIController::instance) {
      const auto& cards = kind == CharacterType::DINOSAUR ? GlobalConfig::instance->liDinoCard
                                                          : GlobalConfig::instance->liCharCard;
      if (cardIndex < static_cast<int>(cards.size()))
        UIController::instance->ShowNewCardUI(cards[static_cast<size_t>(cardIndex)]);
    }
  }
  // Returned last: until here their positions and details are still read, and a failed spawn has
  // to be able to put them back.
  eng::Pool().Return(&startObj->gameObject());
  eng::Pool().Return(&endObj->gameObject());
  if (currBObj == startObj) currBObj = nullptr;
}
