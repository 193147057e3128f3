// The boss's size, crown, aura and entrance.
#include "game/battle/boss_look.h"

#include <algorithm>
#include <cmath>

#include "engine/core/engine.h"
#include "engine/render/particle_system.h"
#include "game/battle/battle_manager.h"
#include "game/battle/battle_obj.h"
#include "game/progress/remote_config.h"

namespace content {

namespace {
constexpr float kDropSeconds = 0.55f;
constexpr float kSettleSeconds = 0.35f;
}  // namespace

bool BossLook::IsLevelBoss(const BattleObj& unit) {
  if (unit.detail.type != ObjType::ENEMY) return false;
  BattleManager* bm = BattleManager::instance;
  if (!bm) return false;
  const auto& levels = RemoteConfig::Get().configLvDesign.liLvData;
  if (bm->lv < 0 || bm->lv >= static_cast<int>(levels.size())) return false;
  const LvData& level = levels[static_cast<size_t>(bm->lv)];
  if (level.lvInfo != 2) return false;
  // The strict comparison lets the first of equally strong records win: levels 3, 5, 5 in slots 1,
  // 4, 7 make slot 4 the boss. Matching slot as well as level keeps the crown to that one
  // position.
  int best = -1, slot = -1;
  for (const BObjData& e : level.liEOData)
    if (e.lv > best) {
      best = e.lv;
      slot = e.posIndex;
    }
  return unit.detail.lv == best && unit.detail.posIndex == slot;
}

void BossLook::Awake() {
  // Remembered once, so that Apply scales from the original position and repeated boss spawns do
  // not push the bar higher each time.
  if (hpObj) barPos_ = hpObj->localPosition();
}

void BossLook::OnEnable() {
  // The decision reads unit->detail, which belongs to the new spawn, so enabling only marks it as
  // due and LateUpdate makes it.
  pending_ = true;
}

void BossLook::Apply(bool boss) {
  boss_ = boss;
  t_ = 0;
  if (model) {
    model->SetLocalScale(glm::vec3(modelScale * (boss ? scaleUp : 1.f)));
    model->SetLocalPosition({0, boss ? dropHeight : 0.f, 0});
  }
  if (hpObj) hpObj->SetLocalPosition(boss ? barPos_ * scaleUp : barPos_);
  if (crown) crown->SetActive(boss);
  if (aura) aura->SetActive(boss);
}

void BossLook::LateUpdate() {
  // A unit that was a boss in its previous life also goes through Apply, with false, to shed the
  // crown, aura and size.
  if (pending_ && unit) {
    pending_ = false;
    // Every pooled unit asks once per spawn; only bosses pay for more.
    if (IsLevelBoss(*unit) || boss_) Apply(IsLevelBoss(*unit));
  }
  if (!boss_) return;
  const float dt = eng::Engine::current().time().deltaTime;
  t_ += dt;
  if (aura) {
    float pulse = 1.f + 0.06f * std::sin(t_ * 4.f);
    aura->transform().SetLocalScale(glm::vec3(pulse, 1, pulse));
    aura->transform().SetLocalEulerAngles({0, t_ * 40.f, 0});
  }
  // The extra dt lets one frame past 0.9 s through. With steps of 0.02 s, t_ = 0.91 still runs
  // with k held at 1, which leaves the model at its exact boss size. The aura above keeps turning
  // afterwards.
  if (!model || t_ > kDropSeconds + kSettleSeconds + dt) return;
  if (t_ < kDropSeconds) {
    float k = t_ / kDropSeconds;  // falls with gravity's ease-in
    // Halfway through the drop k is 0.5, so the model is still at 6 * 0.75 = 4.5.
    model->SetLocalPosition({0, dropHeight * (1.f - k * k), 0});
  } else {
    // Lands: a squash that springs back, and a burst of dust.
    float k = std::min((t_ - kDropSeconds) / kSettleSeconds, 1.f);
    // The height is nonzero only on the first landing frame, since the next line clears it, so the
    // dust plays once.
    if (model->localPosition().y != 0.f && dust) dust->Play();
    model->SetLocalPosition(glm::vec3(0));
    // Zero at both ends of the settle. At k = 0.5 it is 0.11, making the model 11% wider and 11%
    // lower.
    float squash = 0.22f * std::sin(k * 3.14159f) * (1.f - k);
    float s = modelScale * scaleUp;
    model->SetLocalScale({s * (1 + squash), s * (1 - squash), s * (1 + squash)});
  }
}

}  // namespace content
